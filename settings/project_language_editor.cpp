#include "settings/project_language_editor.h"

#include "foundation/object_list_model.h"

#include <algorithm>

CProjectLanguageEditor::CProjectLanguageEditor(std::vector<std::unique_ptr<CVYXLanguageMap>>& list,
                                               CObjectListModel& model)
    : m_list(list), m_model(model)
{
    m_model.Bind(m_list);
    m_model.ClearUndo();
    m_model.ClearRedo();
    m_model.SaveCheckpoint();
}

size_t CProjectLanguageEditor::Add(const CVYXLanguageMap& module)
{
    auto language = std::make_unique<CVYXLanguageMap>();
    CVYXLanguageMap::CopyLanguage(&module, language.get());
    m_list.push_back(std::move(language));
    m_model.SaveCheckpoint();
    return m_list.size() - 1;
}

bool CProjectLanguageEditor::CanRemove(const std::vector<size_t>& selectedRows) const
{
    return std::none_of(selectedRows.begin(), selectedRows.end(), [this](size_t row) {
        const CVYXLanguageMap* language = GetAt(row);
        return language && language->m_bDefault;
    });
}

size_t CProjectLanguageEditor::Remove(const std::vector<size_t>& selectedRows, int* newSelection)
{
    if (!CanRemove(selectedRows))
        return 0;
    const size_t removed = m_model.RemoveRows(selectedRows, newSelection);
    if (removed > 0)
        m_model.SaveCheckpoint();
    return removed;
}

CProjectLanguageEditor::ESetDefault CProjectLanguageEditor::SetDefault(const std::vector<size_t>& selectedRows)
{
    if (selectedRows.size() != 1)
        return ESetDefault::Nothing;
    CVYXLanguageMap* chosen = selectedRows.front() < m_list.size() ? m_list[selectedRows.front()].get() : nullptr;
    if (!chosen || chosen->m_bDefault)
        return ESetDefault::Nothing;
    if (chosen->m_strMsgFile.empty())
        return ESetDefault::NoMessageFile;
    for (auto& language : m_list)
        language->m_bDefault = 0;
    chosen->m_bDefault = 1;
    m_model.SaveCheckpoint();
    return ESetDefault::Done;
}

std::string CProjectLanguageEditor::CheckLeave() const
{
    if (m_list.empty())
        return kNoLanguageMessage;
    const auto defaults = std::count_if(m_list.begin(), m_list.end(),
                                        [](const auto& language) { return language->m_bDefault != 0; });
    return defaults == 1 ? std::string() : std::string(kOneDefaultMessage);
}

bool CProjectLanguageEditor::CanUndo() const
{
    return m_model.GetUndoCount() > 1;
}

bool CProjectLanguageEditor::CanRedo() const
{
    return m_model.GetRedoCount() > 0;
}

bool CProjectLanguageEditor::Undo()
{
    return CanUndo() && m_model.Undo();
}

bool CProjectLanguageEditor::Redo()
{
    return CanRedo() && m_model.Redo();
}

bool CProjectLanguageEditor::IsEnabled(ECommand command, const std::vector<size_t>& selectedRows) const
{
    const size_t count = selectedRows.size();
    switch (command) {
    case ECommand::Add: return true;
    case ECommand::Remove: return count > 0;
    case ECommand::SetDefault: {
        const CVYXLanguageMap* language = count == 1 ? GetAt(selectedRows.front()) : nullptr;
        return language && !language->m_bDefault && !language->m_strMsgFile.empty();
    }
    case ECommand::SelectAll: return count < m_list.size();
    case ECommand::Undo: return CanUndo();
    case ECommand::Redo: return CanRedo();
    }
    return false;
}
