#pragma once
// Which entries of the edit box's context menu are shown and enabled, from the box's state.
struct CQMEditState {
    bool m_bReadOnly = false;
    bool m_bCanUndo = false;
    bool m_bClipboardHasText = false;
    bool m_bHasSelection = false;
    bool m_bSelectionCoversAll = false; // also true for an empty box
    bool m_bSpellingLoaded = false;
    bool m_bVariableAllowed = true;
    bool m_bFilePathAllowed = true;
    bool m_bFolderPathAllowed = true;
};

struct CQMEditMenu {
    bool m_bUndo = false;
    bool m_bCut = false;
    bool m_bCopy = false;
    bool m_bPaste = false;
    bool m_bDelete = false;
    bool m_bSelectAll = false;
    // Shown (not merely enabled):
    bool m_bSpelling = false;
    bool m_bInsertVariable = false;
    bool m_bInsertFilePath = false;
    bool m_bInsertFolderPath = false;

    // The Insert submenu and its separator go when all three entries are gone.
    bool HasInsertMenu() const { return m_bInsertVariable || m_bInsertFilePath || m_bInsertFolderPath; }

    static CQMEditMenu For(const CQMEditState& state);
};
