/*
 * Remembers each script's starting text and compares it with the editor's present text when a
 * dialog is cancelled. The editors are not owned: an entry holds a plain pointer, which must stay
 * valid while the entry is in the list.
 */
#include "scripting/script_change_list.h"

#include "foundation/notifier.h"
#include "foundation/preferences.h"

#include <algorithm>

CScriptChangeData::CScriptChangeData(std::string startingText, const IScriptEditorText* editor)
    : m_strStartingText(std::move(startingText)), m_pEditor(editor)
{
}

bool CScriptChangeData::IsChanged() const
{
    // An entry without an editor counts as unchanged.
    if (!m_pEditor)
        return false;
    const std::optional<std::string> text = m_pEditor->GetEditorText();
    return text && *text != m_strStartingText;
}

void CScriptChangeList::Add(std::string startingText, const IScriptEditorText* editor)
{
    m_aEntries.emplace_back(std::move(startingText), editor);
}

bool CScriptChangeList::IsAnyChanged() const
{
    return std::any_of(m_aEntries.begin(), m_aEntries.end(),
                       [](const CScriptChangeData& entry) { return entry.IsChanged(); });
}

bool CScriptChangeList::ConfirmCancel(const CPreferences& preferences) const
{
    // With the preference off, no editor text is read.
    if (!preferences.m_bConfirmScriptCancel || !IsAnyChanged())
        return false;
    // Any answer but Yes keeps the dialog open.
    return Notifier().Ask("Confirm", kConfirmText, NotifyAnswer::No) != NotifyAnswer::Yes;
}
