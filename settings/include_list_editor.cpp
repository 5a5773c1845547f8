#include "settings/include_list_editor.h"

#include "platform/ansi_text.h"
#include "foundation/clipboard.h"
#include "foundation/paste_all_or_nothing.h"
#include "foundation/xml_clipboard.h"
#include "foundation/xml_document.h"
#include "foundation/object_list_model.h"

#include <algorithm>

namespace {

constexpr char kFileElement[] = "GlobalIncludeScriptFile";

bool Contains(const std::vector<size_t>& rows, size_t row)
{
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

} // namespace

CIncludeListEditor::CIncludeListEditor(std::vector<std::unique_ptr<CGlobalIncludeLuaFile>>& list,
                                       CObjectListModel& model)
    : m_list(list), m_model(model)
{
    m_model.Bind(m_list);
    m_model.ClearUndo();
    m_model.ClearRedo();
    m_model.SaveCheckpoint();
}

std::string CIncludeListEditor::StartFolder(const std::string& programFolder, const std::string& lastScriptFolder)
{
    if (!lastScriptFolder.empty())
        return lastScriptFolder;
    std::string folder = programFolder;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder + "\\Includes\\Scripts";
}

size_t CIncludeListEditor::Add(const std::string& filename)
{
    auto file = std::make_unique<CGlobalIncludeLuaFile>();
    file->m_strFilename = filename;
    m_list.push_back(std::move(file));
    m_model.SaveCheckpoint();
    return m_list.size() - 1;
}

bool CIncludeListEditor::Edit(size_t row, const std::string& filename)
{
    CGlobalIncludeLuaFile* file = GetAt(row);
    if (!file)
        return false;
    file->m_strFilename = filename;
    m_model.SaveCheckpoint();
    return true;
}

std::vector<std::string> CIncludeListEditor::RequiredFilesRemoved(const std::vector<size_t>& selectedRows) const
{
    std::vector<std::string> files;
    for (size_t row : selectedRows) {
        const CGlobalIncludeLuaFile* file = GetAt(row);
        if (!file || !file->m_nRequired)
            continue;
        const auto sameFile = [file](const std::string& name) { return AnsiEqualNoCase(name, file->m_strFilename); };
        if (std::any_of(files.begin(), files.end(), sameFile))
            continue;
        bool kept = false;
        for (size_t other = 0; other < m_list.size() && !kept; ++other)
            kept = !Contains(selectedRows, other) && sameFile(m_list[other]->m_strFilename);
        if (!kept)
            files.push_back(file->m_strFilename);
    }
    return files;
}

std::string CIncludeListEditor::RemoveRequiredQuestion(const std::string& filename)
{
    return "The file '" + filename +
           "'\r\nis an automatically included file which should usually not be removed from your project.\r\n"
           "Removing this file may cause your setup to not function properly.\r\n\r\n"
           "Are you sure that you want to remove it from your project?";
}

size_t CIncludeListEditor::Remove(const std::vector<size_t>& selectedRows, int* newSelection)
{
    const size_t removed = m_model.RemoveRows(selectedRows, newSelection);
    m_model.SaveCheckpoint();
    return removed;
}

int CIncludeListEditor::Moved(int row)
{
    if (row >= 0)
        m_model.SaveCheckpoint();
    return row;
}

int CIncludeListEditor::MoveUp(const std::vector<size_t>& selectedRows)
{
    return Moved(m_model.MoveUp(selectedRows));
}

int CIncludeListEditor::MoveDown(const std::vector<size_t>& selectedRows)
{
    return Moved(m_model.MoveDown(selectedRows));
}

// The selected rows in list order into doc; false when none was written.
bool CIncludeListEditor::WriteRows(const std::vector<size_t>& selectedRows, CXmlDocument& doc) const
{
    doc.AddElement(kClipboardRoot);
    bool written = false;
    std::vector<size_t> rows = selectedRows;
    std::sort(rows.begin(), rows.end());
    for (size_t row : rows)
        if (const CGlobalIncludeLuaFile* file = GetAt(row))
            written = file->SaveXML(doc) || written;
    return written;
}

std::string CIncludeListEditor::CopyText(const std::vector<size_t>& selectedRows) const
{
    CXmlDocument doc;
    return WriteRows(selectedRows, doc) ? doc.GetDocumentText() : std::string();
}

bool CIncludeListEditor::Copy(const std::vector<size_t>& selectedRows) const
{
    CXmlDocument doc;
    return WriteRows(selectedRows, doc) && CopyXmlToClipboard(doc);
}

bool CIncludeListEditor::CanPaste()
{
    return ClipboardMayHoldRecords();
}

std::optional<size_t> CIncludeListEditor::Paste()
{
    const std::optional<std::string> records = GetClipboardXmlRecords(kClipboardRoot);
    if (!records)
        return std::nullopt;
    return PasteText(*records);
}

std::optional<size_t> CIncludeListEditor::PasteText(const std::string& text)
{
    return PasteAllOrNothing(m_list, [&] { return PasteRecords(text); });
}

std::optional<size_t> CIncludeListEditor::PasteRecords(const std::string& text)
{
    CXmlDocument doc;
    if (!doc.SetDocumentText(text) || !doc.FindElement(kClipboardRoot))
        return std::nullopt;
    size_t added = 0;
    while (doc.FindChildElement(kFileElement)) {
        auto file = std::make_unique<CGlobalIncludeLuaFile>();
        if (!file->LoadXML(doc))
            continue;
        m_list.push_back(std::move(file));
        ++added;
    }
    m_model.SaveCheckpoint();
    return added;
}

bool CIncludeListEditor::CanUndo() const
{
    return m_model.GetUndoCount() > 1;
}

bool CIncludeListEditor::CanRedo() const
{
    return m_model.GetRedoCount() > 0;
}

bool CIncludeListEditor::Undo()
{
    return CanUndo() && m_model.Undo();
}

bool CIncludeListEditor::Redo()
{
    return CanRedo() && m_model.Redo();
}

bool CIncludeListEditor::IsEnabled(ECommand command, const std::vector<size_t>& selectedRows) const
{
    const size_t count = selectedRows.size();
    const bool oneOfMany = count == 1 && m_list.size() > 1;
    switch (command) {
    case ECommand::Add: return true;
    case ECommand::Edit: return count == 1;
    case ECommand::Remove:
    case ECommand::Cut:
    case ECommand::Copy: return count > 0;
    case ECommand::MoveUp: return oneOfMany && selectedRows.front() > 0;
    case ECommand::MoveDown: return oneOfMany && selectedRows.front() + 1 < m_list.size();
    case ECommand::Paste: return CanPaste();
    case ECommand::SelectAll: return count < m_list.size();
    case ECommand::Undo: return CanUndo();
    case ECommand::Redo: return CanRedo();
    }
    return false;
}
