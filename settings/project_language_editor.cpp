/*
 * Edits the project's language list in place and keeps one language as the default. Changes go
 * through the shared record-list base, which also holds the undo history. Add can bring in a
 * second default and an empty list has none, so CheckLeave must be asked before the page closes.
 */
#include "settings/project_language_editor.h"

#include <algorithm>

CProjectLanguageEditor::CProjectLanguageEditor(std::vector<std::unique_ptr<CVYXLanguageMap>>& list,
                                               CObjectListModel& model)
    : CRecordListEditor(list, model, EHistory::FromOpening)
{
}

size_t CProjectLanguageEditor::Add(const CVYXLanguageMap& module)
{
    auto language = std::make_unique<CVYXLanguageMap>();
    // The list owns this copy, so later edits do not reach the module passed in.
    CVYXLanguageMap::CopyLanguage(&module, language.get());
    return Append(std::move(language));
}

bool CProjectLanguageEditor::CanRemove(const std::vector<size_t>& selectedRows) const
{
    // Rows without a language do not block removal, and an empty selection passes.
    return std::none_of(selectedRows.begin(), selectedRows.end(), [this](size_t row) {
        const CVYXLanguageMap* language = GetAt(row);
        return language && language->m_bDefault;
    });
}

size_t CProjectLanguageEditor::Remove(const std::vector<size_t>& selectedRows, int* newSelection)
{
    if (!CanRemove(selectedRows))
        return 0;
    return CRecordListEditor::Remove(selectedRows, newSelection);
}

CProjectLanguageEditor::ESetDefault CProjectLanguageEditor::SetDefault(const std::vector<size_t>& selectedRows)
{
    if (selectedRows.size() != 1)
        return ESetDefault::Nothing;
    CVYXLanguageMap* chosen = GetAt(selectedRows.front());
    if (!chosen || chosen->m_bDefault)
        return ESetDefault::Nothing;
    if (chosen->m_strMsgFile.empty())
        return ESetDefault::NoMessageFile;
    // Clearing comes before setting, because the loop also covers the chosen language.
    for (auto& language : GetList())
        language->m_bDefault = 0;
    chosen->m_bDefault = 1;
    // Called once after both changes, so they count as one edit.
    Edited();
    return ESetDefault::Done;
}

std::string CProjectLanguageEditor::CheckLeave() const
{
    const List& list = GetList();
    if (list.empty())
        return kNoLanguageMessage;
    // Counts the flags instead of stopping at the first, so two defaults are refused just like
    // none.
    const auto defaults = std::count_if(list.begin(), list.end(),
                                        [](const auto& language) { return language->m_bDefault != 0; });
    return defaults == 1 ? std::string() : std::string(kOneDefaultMessage);
}

bool CProjectLanguageEditor::IsEnabled(ECommand command, const std::vector<size_t>& selectedRows) const
{
    const size_t count = selectedRows.size();
    switch (command) {
    case ECommand::Add: return true;
    // Stays enabled for the default language too; the refusal comes from CanRemove.
    case ECommand::Remove: return count > 0;
    case ECommand::SetDefault: {
        const CVYXLanguageMap* language = count == 1 ? GetAt(selectedRows.front()) : nullptr;
        return language && !language->m_bDefault && !language->m_strMsgFile.empty();
    }
    // Enabled while some row is unselected; with an empty list 0 < 0 keeps it off.
    case ECommand::SelectAll: return count < GetCount();
    case ECommand::Undo: return CanUndo();
    case ECommand::Redo: return CanRedo();
    }
    return false;
}
