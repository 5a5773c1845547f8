#pragma once
// The editing steps every record list page shares, over the owner's list through the list
// control's model so that rows and records stay in step: append, a change made in place, remove,
// move, copy, cut and paste as XML text, undo and redo. Every step that changes the list takes one
// snapshot; a remove or move that changes nothing takes none. A record kind's editor derives from
// it and adds only what its kind needs: its new records, its checks, its commands' enabled state.
//
// History: from the opening (the opening state is the first snapshot, so undo goes back to it and
// never past it) or from the first change (no snapshot on opening, so the first change cannot be
// undone, only from the second on).
//
// Clipboard, for kinds given a form: the form's root holding one element per selected record, in
// list order. A paste appends the records it can read, each after the form's scrub and, where the
// form names a member, with that name made unique among the list's (ignoring case); it takes a
// snapshot when the text held the root. A text that does not parse or lacks the root changes
// nothing and takes none. A form that names a secret member (a password) writes records without it,
// so that it never reaches the system clipboard in the clear; the program keeps the secrets of the
// records it copied last, and a paste of those records in the program gets them back.
#include "foundation/clipboard.h"
#include "foundation/object_list_model.h"
#include "foundation/paste_all_or_nothing.h"
#include "foundation/unique_name_generator.h"
#include "foundation/xml_clipboard.h"
#include "foundation/xml_document.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// How one record kind goes to the clipboard and comes back from it.
template <class T> struct SRecordClipboardForm {
    const char* m_pszRoot = "";
    const char* m_pszElement = ""; // one record under the root
    // Writes a copied record as a child element of the current one.
    bool (*m_pfnWrite)(const T& record, CXmlDocument& doc) = nullptr;
    // What a pasted record loses before it joins the list; nothing when null.
    void (*m_pfnScrub)(T& record) = nullptr;
    // The name a pasted record keeps apart from the list's; none when null.
    std::string T::*m_pName = nullptr;
    // The secret m_pfnWrite leaves out, kept in the program for a paste of the copied records.
    std::string T::*m_pSecret = nullptr;
};

template <class T> class CRecordListEditor {
public:
    using List = std::vector<std::unique_ptr<T>>;
    enum class EHistory { FromOpening, FromFirstChange };

    List& GetList() { return m_list; }
    const List& GetList() const { return m_list; }
    T* GetAt(size_t row) const { return row < m_list.size() ? m_list[row].get() : nullptr; }
    size_t GetCount() const { return m_list.size(); }

    // Appends the record and takes a snapshot; its row.
    size_t Append(std::unique_ptr<T> record);
    // A record was changed in place: takes a snapshot.
    void Edited() { m_model.SaveCheckpoint(); }
    // Removes the selected rows' records; a snapshot when any went. How many went; *newSelection
    // as CObjectListModel::RemoveRows gives it.
    size_t Remove(const std::vector<size_t>& selectedRows, int* newSelection);
    // With exactly one row selected and a neighbour there: swaps them, takes a snapshot and
    // returns the moved record's row; -1 otherwise.
    int MoveUp(const std::vector<size_t>& selectedRows) { return Moved(m_model.MoveUp(selectedRows)); }
    int MoveDown(const std::vector<size_t>& selectedRows) { return Moved(m_model.MoveDown(selectedRows)); }

    // The clipboard text of the selected rows' records in list order; empty without a selection.
    std::string CopyText(const std::vector<size_t>& selectedRows) const;
    // Puts CopyText on the clipboard; false, the clipboard untouched, when nothing was written.
    bool Copy(const std::vector<size_t>& selectedRows) const;
    // Copy, then Remove; 0, nothing removed, when the copy failed.
    size_t Cut(const std::vector<size_t>& selectedRows, int* newSelection);
    // Offered from the clipboard's formats; its text is read by the paste alone.
    static bool CanPaste() { return ClipboardMayHoldRecords(); }
    // How many records were appended; nullopt when the text lacked the root (or its start came
    // too late on the clipboard). Out of memory part way, the list is as before, with a message:
    // nullopt.
    std::optional<size_t> Paste();
    std::optional<size_t> PasteText(const std::string& text);

    bool CanUndo() const { return m_model.GetUndoCount() > 1; }
    bool CanRedo() const { return m_model.GetRedoCount() > 0; }
    // Restores the previous or the undone state; false when nothing changed.
    bool Undo() { return CanUndo() && m_model.Undo(); }
    bool Redo() { return CanRedo() && m_model.Redo(); }

protected:
    // Binds the model to the list (neither owned); from the opening, the model's history starts
    // anew with the opening snapshot.
    CRecordListEditor(List& list, CObjectListModel& model, EHistory history, SRecordClipboardForm<T> form = {});

    // The form's name of each record, in list order; empty without one.
    std::vector<std::string> Names() const;

private:
    int Moved(int row);
    bool WriteRows(const std::vector<size_t>& selectedRows, CXmlDocument& doc) const;
    std::optional<size_t> PasteRecords(const std::string& text);
    void Adopt(T& record, std::vector<std::string>& taken) const;
    // The record as the form writes it, alone under the root.
    std::string FormOf(const T& record) const;
    // Each record copied last, as the form writes it, and its secret.
    struct SCopiedSecret {
        std::string form;
        std::string secret;
    };
    static std::vector<SCopiedSecret>& CopiedSecrets();
    void KeepSecrets(const std::vector<size_t>& selectedRows) const;
    void RestoreSecret(T& record) const;

    List& m_list;
    CObjectListModel& m_model;
    SRecordClipboardForm<T> m_form;
};

template <class T>
CRecordListEditor<T>::CRecordListEditor(List& list, CObjectListModel& model, EHistory history,
                                        SRecordClipboardForm<T> form)
    : m_list(list), m_model(model), m_form(form)
{
    m_model.Bind(m_list);
    if (history == EHistory::FromFirstChange)
        return;
    m_model.ClearUndo();
    m_model.ClearRedo();
    m_model.SaveCheckpoint();
}

template <class T> std::vector<std::string> CRecordListEditor<T>::Names() const
{
    std::vector<std::string> names;
    if (!m_form.m_pName)
        return names;
    names.reserve(m_list.size());
    for (const auto& record : m_list)
        names.push_back((*record).*m_form.m_pName);
    return names;
}

template <class T> size_t CRecordListEditor<T>::Append(std::unique_ptr<T> record)
{
    m_list.push_back(std::move(record));
    m_model.SaveCheckpoint();
    return m_list.size() - 1;
}

template <class T> size_t CRecordListEditor<T>::Remove(const std::vector<size_t>& selectedRows, int* newSelection)
{
    const size_t removed = m_model.RemoveRows(selectedRows, newSelection);
    if (removed > 0)
        m_model.SaveCheckpoint();
    return removed;
}

template <class T> int CRecordListEditor<T>::Moved(int row)
{
    if (row >= 0)
        m_model.SaveCheckpoint();
    return row;
}

// The selected rows in list order into doc; false when none was written.
template <class T>
bool CRecordListEditor<T>::WriteRows(const std::vector<size_t>& selectedRows, CXmlDocument& doc) const
{
    doc.AddElement(m_form.m_pszRoot);
    bool written = false;
    std::vector<size_t> rows = selectedRows;
    std::sort(rows.begin(), rows.end());
    for (size_t row : rows)
        if (const T* record = GetAt(row))
            written = m_form.m_pfnWrite(*record, doc) || written;
    return written;
}

template <class T> std::string CRecordListEditor<T>::CopyText(const std::vector<size_t>& selectedRows) const
{
    CXmlDocument doc;
    return WriteRows(selectedRows, doc) ? doc.GetDocumentText() : std::string();
}

template <class T> bool CRecordListEditor<T>::Copy(const std::vector<size_t>& selectedRows) const
{
    CXmlDocument doc;
    if (!WriteRows(selectedRows, doc) || !CopyXmlToClipboard(doc))
        return false;
    KeepSecrets(selectedRows);
    return true;
}

template <class T> std::string CRecordListEditor<T>::FormOf(const T& record) const
{
    CXmlDocument doc;
    doc.AddElement(m_form.m_pszRoot);
    return m_form.m_pfnWrite(record, doc) ? doc.GetDocumentText() : std::string();
}

template <class T> auto CRecordListEditor<T>::CopiedSecrets() -> std::vector<SCopiedSecret>&
{
    static std::vector<SCopiedSecret> s_copied;
    return s_copied;
}

template <class T> void CRecordListEditor<T>::KeepSecrets(const std::vector<size_t>& selectedRows) const
{
    std::vector<SCopiedSecret>& copied = CopiedSecrets();
    copied.clear();
    if (!m_form.m_pSecret)
        return;
    for (size_t row : selectedRows)
        if (const T* record = GetAt(row))
            copied.push_back({FormOf(*record), (*record).*m_form.m_pSecret});
}

// A record read from the clipboard as the program copied it gets the secret it had.
template <class T> void CRecordListEditor<T>::RestoreSecret(T& record) const
{
    if (!m_form.m_pSecret)
        return;
    const std::vector<SCopiedSecret>& copied = CopiedSecrets();
    const std::string form = FormOf(record);
    const auto found = std::find_if(copied.begin(), copied.end(), [&](const SCopiedSecret& each) { return each.form == form; });
    if (found != copied.end())
        record.*m_form.m_pSecret = found->secret;
}

template <class T> size_t CRecordListEditor<T>::Cut(const std::vector<size_t>& selectedRows, int* newSelection)
{
    if (!Copy(selectedRows))
        return 0;
    return Remove(selectedRows, newSelection);
}

template <class T> std::optional<size_t> CRecordListEditor<T>::Paste()
{
    const std::optional<std::string> records = GetClipboardXmlRecords(m_form.m_pszRoot);
    if (!records)
        return std::nullopt;
    return PasteText(*records);
}

template <class T> std::optional<size_t> CRecordListEditor<T>::PasteText(const std::string& text)
{
    return PasteAllOrNothing(m_list, [&] { return PasteRecords(text); });
}

template <class T> std::optional<size_t> CRecordListEditor<T>::PasteRecords(const std::string& text)
{
    CXmlDocument doc;
    if (!doc.SetDocumentText(text) || !doc.FindElement(m_form.m_pszRoot))
        return std::nullopt;
    std::vector<std::string> taken = Names();
    size_t added = 0;
    while (doc.FindChildElement(m_form.m_pszElement)) {
        auto record = std::make_unique<T>();
        if (!record->LoadXML(doc))
            continue;
        Adopt(*record, taken);
        m_list.push_back(std::move(record));
        ++added;
    }
    m_model.SaveCheckpoint();
    return added;
}

// Scrubbed, and named apart from the names taken, which then include its own.
template <class T> void CRecordListEditor<T>::Adopt(T& record, std::vector<std::string>& taken) const
{
    if (m_form.m_pfnScrub)
        m_form.m_pfnScrub(record);
    RestoreSecret(record);
    if (!m_form.m_pName)
        return;
    std::string& name = record.*m_form.m_pName;
    name = CUniqueNameGenerator(" ", "", 1).MakeUniqueName(name, taken);
    taken.push_back(name);
}
