/*
 * Derives the context menu from the edit box's state alone, so it has to be worked out anew when
 * that state changes. Entries that would change the text also need a writable box.
 */
#include "foundation/qm_edit_menu_rule.h"

CQMEditMenu CQMEditMenu::For(const CQMEditState& state)
{
    CQMEditMenu menu;
    const bool writable = !state.m_bReadOnly;
    menu.m_bUndo = state.m_bCanUndo && writable;
    menu.m_bPaste = state.m_bClipboardHasText && writable;
    menu.m_bCopy = state.m_bHasSelection;
    menu.m_bCut = state.m_bHasSelection && writable;
    menu.m_bDelete = menu.m_bCut;
    menu.m_bSelectAll = !state.m_bSelectionCoversAll;
    menu.m_bSpelling = state.m_bSpellingLoaded;
    menu.m_bInsertVariable = state.m_bVariableAllowed && writable;
    menu.m_bInsertFilePath = state.m_bFilePathAllowed && writable;
    menu.m_bInsertFolderPath = state.m_bFolderPathAllowed && writable;
    return menu;
}
