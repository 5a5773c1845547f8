#include "builder/upload_location_list_editor.h"

#include "platform/ansi_text.h"
#include "foundation/clipboard.h"
#include "foundation/unique_name_generator.h"
#include "foundation/paste_all_or_nothing.h"
#include "foundation/xml_clipboard.h"
#include "foundation/xml_document.h"
#include "project/rv_build_data.h"
#include "foundation/object_list_model.h"

#include <algorithm>

namespace {

constexpr char kLocationElement[] = "UploadLocation";

// The editor's fields: everything but the method, the account and the upload history.
void CopyEditorFields(const CUploadLocation& from, CUploadLocation& to)
{
    to.m_strID = from.m_strID;
    to.m_strLocation = from.m_strLocation;
    to.m_nTimeout = from.m_nTimeout;
    to.m_nPort = from.m_nPort;
    to.m_strUsername = from.m_strUsername;
    to.m_strPassword = from.m_strPassword;
    to.m_bUsePassiveMode = from.m_bUsePassiveMode;
}

} // namespace

CUploadLocationListEditor::CUploadLocationListEditor(std::vector<std::unique_ptr<CUploadLocation>>& list,
                                                     CObjectListModel& model)
    : m_list(list), m_model(model)
{
    m_model.Bind(m_list);
}

std::vector<std::string> CUploadLocationListEditor::Names() const
{
    std::vector<std::string> names;
    names.reserve(m_list.size());
    for (const auto& location : m_list)
        names.push_back(location->m_strID);
    return names;
}

CUploadLocation CUploadLocationListEditor::NewLocation(int32_t method) const
{
    CUploadLocation location;
    location.m_nUploadMethod = method;
    location.m_strID = CRVBuildData::GetUniqueUploadLocationName(Names());
    location.m_nPort = method == CUploadLocation::MethodSFTP ? 22 : 21;
    location.m_bUpload = 1;
    return location;
}

size_t CUploadLocationListEditor::Add(const CUploadLocation& location)
{
    m_list.push_back(std::make_unique<CUploadLocation>(location));
    m_model.SaveCheckpoint();
    return m_list.size() - 1;
}

bool CUploadLocationListEditor::CanEdit(const CUploadLocation* location)
{
    return location && location->m_nUploadMethod >= CUploadLocation::MethodFTP &&
           location->m_nUploadMethod <= CUploadLocation::MethodCopy;
}

bool CUploadLocationListEditor::Edit(size_t row, const CUploadLocation& edited)
{
    CUploadLocation* location = GetAt(row);
    if (!CanEdit(location))
        return false;
    CopyEditorFields(edited, *location);
    m_model.SaveCheckpoint();
    return true;
}

size_t CUploadLocationListEditor::Remove(const std::vector<size_t>& selectedRows, int* newSelection)
{
    const size_t removed = m_model.RemoveRows(selectedRows, newSelection);
    m_model.SaveCheckpoint();
    return removed;
}

// The selected rows in list order into doc; false when none was written.
bool CUploadLocationListEditor::WriteRows(const std::vector<size_t>& selectedRows, CXmlDocument& doc) const
{
    doc.AddElement(kClipboardRoot);
    bool written = false;
    std::vector<size_t> rows = selectedRows;
    std::sort(rows.begin(), rows.end());
    for (size_t row : rows)
        if (const CUploadLocation* location = GetAt(row))
            written = location->SaveXML(doc, false) || written;
    return written;
}

std::string CUploadLocationListEditor::CopyText(const std::vector<size_t>& selectedRows) const
{
    CXmlDocument doc;
    return WriteRows(selectedRows, doc) ? doc.GetDocumentText() : std::string();
}

bool CUploadLocationListEditor::Copy(const std::vector<size_t>& selectedRows) const
{
    CXmlDocument doc;
    return WriteRows(selectedRows, doc) && CopyXmlToClipboard(doc);
}

size_t CUploadLocationListEditor::Cut(const std::vector<size_t>& selectedRows, int* newSelection)
{
    if (!Copy(selectedRows))
        return 0;
    return Remove(selectedRows, newSelection);
}

bool CUploadLocationListEditor::CanPaste()
{
    return ClipboardMayHoldRecords();
}

size_t CUploadLocationListEditor::Paste()
{
    const std::optional<std::string> records = GetClipboardXmlRecords(kClipboardRoot);
    return records ? PasteText(*records) : 0;
}

size_t CUploadLocationListEditor::PasteText(const std::string& text)
{
    return PasteAllOrNothing(m_list, [&] { return PasteRecords(text); });
}

size_t CUploadLocationListEditor::PasteRecords(const std::string& text)
{
    CXmlDocument doc;
    if (!doc.SetDocumentText(text) || !doc.FindElement(kClipboardRoot))
        return 0;
    const CUniqueNameGenerator namer(" ", "", 1);
    std::vector<std::string> taken = Names();
    size_t added = 0;
    while (doc.FindChildElement(kLocationElement)) {
        auto location = std::make_unique<CUploadLocation>();
        if (!location->LoadXML(doc))
            continue;
        location->m_strPassword.clear();
        location->m_strID = namer.MakeUniqueName(location->m_strID, taken);
        taken.push_back(location->m_strID);
        m_list.push_back(std::move(location));
        ++added;
    }
    m_model.SaveCheckpoint();
    return added;
}

bool CUploadLocationListEditor::CanUndo() const
{
    return m_model.GetUndoCount() > 1;
}

bool CUploadLocationListEditor::CanRedo() const
{
    return m_model.GetRedoCount() > 0;
}

bool CUploadLocationListEditor::Undo()
{
    return CanUndo() && m_model.Undo();
}

bool CUploadLocationListEditor::Redo()
{
    return CanRedo() && m_model.Redo();
}

bool CUploadLocationListEditor::IsEnabled(ECommand command, size_t selectedCount) const
{
    switch (command) {
    case ECommand::Add: return true;
    case ECommand::Edit: return selectedCount == 1;
    case ECommand::Remove:
    case ECommand::Cut:
    case ECommand::Copy: return selectedCount > 0;
    case ECommand::Paste: return CanPaste();
    case ECommand::SelectAll: return selectedCount < m_list.size();
    case ECommand::Undo: return CanUndo();
    case ECommand::Redo: return CanRedo();
    }
    return false;
}

CUploadLocationListEditor::ENameCheck CUploadLocationListEditor::CheckName(const std::string& name,
                                                                          const std::string& entryName) const
{
    if (name.empty())
        return ENameCheck::Empty;
    if (AnsiEqualNoCase(name, entryName))
        return ENameCheck::Ok;
    const std::vector<std::string> names = Names();
    return std::find(names.begin(), names.end(), name) != names.end() ? ENameCheck::Taken : ENameCheck::Ok;
}
