/*
 * Edits the list of global include scripts on top of the shared record-list editor, which holds
 * the list, the history and the clipboard. Changes made here end in Append or Edited, the base's
 * steps that follow a change. Before a removal the page can ask which required files would vanish,
 * and IsEnabled decides which commands apply to the selection.
 */
#include "settings/include_list_editor.h"

#include "platform/ansi_text.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<size_t>& rows, size_t row)
{
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

SRecordClipboardForm<CGlobalIncludeLuaFile> IncludeFileClipboardForm()
{
    SRecordClipboardForm<CGlobalIncludeLuaFile> form;
    form.m_pszRoot = CIncludeListEditor::kClipboardRoot;
    form.m_pszElement = "GlobalIncludeScriptFile";
    form.m_pfnWrite = [](const CGlobalIncludeLuaFile& file, CXmlDocument& doc) { return file.SaveXML(doc); };
    return form;
}

} // namespace

CIncludeListEditor::CIncludeListEditor(std::vector<std::unique_ptr<CGlobalIncludeLuaFile>>& list,
                                       CObjectListModel& model)
    : CRecordListEditor(list, model, EHistory::FromOpening, IncludeFileClipboardForm())
{
}

std::string CIncludeListEditor::StartFolder(const std::string& programFolder, const std::string& lastScriptFolder)
{
    if (!lastScriptFolder.empty())
        return lastScriptFolder;
    // Trailing separators are dropped so the join has exactly one: "C:\App\" becomes "C:\App" and
    // then "C:\App\Includes\Scripts".
    std::string folder = programFolder;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder + "\\Includes\\Scripts";
}

size_t CIncludeListEditor::Add(const std::string& filename)
{
    auto file = std::make_unique<CGlobalIncludeLuaFile>();
    file->m_strFilename = filename;
    return Append(std::move(file));
}

bool CIncludeListEditor::Edit(size_t row, const std::string& filename)
{
    CGlobalIncludeLuaFile* file = GetAt(row);
    if (!file)
        return false;
    // Only the name changes; a required script stays required under its new name. Edited must
    // follow the change, so that the snapshot holds it.
    file->m_strFilename = filename;
    Edited();
    return true;
}

std::vector<std::string> CIncludeListEditor::RequiredFilesRemoved(const std::vector<size_t>& selectedRows) const
{
    std::vector<std::string> files;
    for (size_t row : selectedRows) {
        const CGlobalIncludeLuaFile* file = GetAt(row);
        // Rows outside the list and scripts that are not required need no question.
        if (!file || !file->m_nRequired)
            continue;
        const auto sameFile = [file](const std::string& name) { return AnsiEqualNoCase(name, file->m_strFilename); };
        if (std::any_of(files.begin(), files.end(), sameFile))
            continue;
        // Looks for a row outside the selection that names the same file, required or not. If rows
        // 0 and 2 both name a.lua and row 0 is required, removing row 0 alone asks nothing, while
        // removing both asks once.
        bool kept = false;
        for (size_t other = 0; other < GetCount() && !kept; ++other)
            kept = !Contains(selectedRows, other) && sameFile(GetAt(other)->m_strFilename);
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

bool CIncludeListEditor::IsEnabled(ECommand command, const std::vector<size_t>& selectedRows) const
{
    const size_t count = selectedRows.size();
    // Moving needs exactly one selected row and a second row to trade places with. The test also
    // guards the front() calls below against an empty selection.
    const bool oneOfMany = count == 1 && GetCount() > 1;
    switch (command) {
    case ECommand::Add: return true;
    case ECommand::Edit: return count == 1;
    case ECommand::Remove:
    case ECommand::Cut:
    case ECommand::Copy: return count > 0;
    case ECommand::MoveUp: return oneOfMany && selectedRows.front() > 0;
    case ECommand::MoveDown: return oneOfMany && selectedRows.front() + 1 < GetCount();
    case ECommand::Paste: return CanPaste();
    case ECommand::SelectAll: return count < GetCount();
    case ECommand::Undo: return CanUndo();
    case ECommand::Redo: return CanRedo();
    }
    return false;
}
