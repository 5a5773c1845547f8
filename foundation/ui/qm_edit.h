#pragma once
// The text box of the dialogs and pages: completion (CPathAutoComplete), a context menu with the
// edit commands and an Insert submenu (Variable, File Path, Folder Path) that puts a value at
// the caret, also on Ctrl+B, Ctrl+I and Ctrl+D, and Ctrl+A to select all. Read-only boxes offer
// no insertions. With a main dictionary the menu also checks the spelling of the whole text.
// Variable names and spelling come from the sources installed by scope (variable_name_source.h,
// edit_spelling.h).
#include "foundation/edit_spelling.h"
#include "foundation/qm_edit_menu_rule.h"
#include "foundation/ui/path_auto_complete.h"

#include <memory>
#include <string>
#include <vector>
#include <wx/defs.h>

class wxMenu;

class CQMEdit : public CPathAutoComplete {
public:
    // The menu's command ids (wx menus take ids below 0x7FFF).
    enum : int {
        kUndo = wxID_HIGHEST + 1, kCut, kCopy, kPaste, kDelete, kSelectAll, kInsertVariable,
        kInsertFilePath, kInsertFolderPath, kCheckSpelling,
    };

    ~CQMEdit() override;

    // The first attaching also sets the spelling up, when it is wanted.
    bool Attach(wxWindow* box) override;

    // The context menu for the box's present state (shown entries, enabled states).
    wxMenu* CreateContextMenu() const;
    CQMEditState GetState() const;

    // Insertions; each replaces the selection, and does nothing in a read-only box or when its
    // flag is off. A cancelled dialog changes nothing.
    void InsertVariable();
    void InsertFilePath();
    void InsertFolderPath();
    // Checks the whole text with the spelling dialog: a finished check puts the corrected text in
    // the box (only the misspelt words change); a cancelled one changes nothing.
    void CheckSpelling();

    bool m_bFilePathAllowed = true;
    bool m_bFolderPathAllowed = true;
    bool m_bVariableAllowed = true;
    // Before attaching: spelling wanted. After: spelling available (a main dictionary opened).
    // Clearing it later removes the menu entry and the saving of the spelling state at the end.
    bool m_bSpelling = true;
    // Filled from the installed variable source on first use when empty, then kept.
    std::vector<std::string> m_aVariableNames;

protected:
    // A chosen file or folder path as it goes into the box.
    virtual wxString PrepareInsertedPath(const wxString& path) const { return path; }
    // After an insertion or a finished spelling check changed the text.
    virtual void OnTextReplaced() {}

private:
    void OnContextMenu(wxContextMenuEvent& event);
    void OnCtrlKey(wxKeyEvent& event);
    void OnCommand(wxCommandEvent& event);
    void ReplaceSelection(const wxString& text);
    bool IsReadOnly() const;
    void SetUpSpelling();
    void OnBoxDestroyed(wxWindowDestroyEvent& event);
    // Writes the dictionaries and options back into the preferences (once).
    void CloseSpelling();

    std::unique_ptr<IEditSpelling> m_pSpelling;
    bool m_bInitialised = false;
};
