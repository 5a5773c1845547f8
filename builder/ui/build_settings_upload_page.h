#pragma once
// The "Upload" page of the build settings: the project's upload locations with a check box each
// (the location takes part in publishing), added by kind, edited, removed, cut, copied, pasted,
// undone and redone. It works on the list it is given at once; the list control's history holds
// the undo states. The keys of the frame's Edit commands work in the list as the frame's
// shortcut table says, so a changed shortcut works here too; Insert adds and Enter edits.
#include "builder/ui/build_settings_page.h"
#include "builder/upload_location_list_editor.h"

#include <functional>
#include <memory>
#include <wx/dialog.h>

class CDesignDoc;
class CDropDownButton;
class CUploadLocationListCtrl;
class IFrameCommands;
class wxButton;
class wxMenu;

class CBuildSettingsUploadPage : public CBuildSettingsPage {
public:
    // Menu and command ids of the page.
    enum : int {
        kAddFtp = wxID_HIGHEST + 400, kAddSftp, kAddFileCopy, kUndo, kRedo, kCut, kCopy, kPaste, kDelete,
        kSelectAll, kAdd, kProperties,
    };

    // doc: the project whose locations' tests run for it (null for none); commands: those of the
    // frame the page is shown for, whose shortcuts the list's keys follow; heading: the text above
    // the list (the publish wizard's upload page has its own).
    CBuildSettingsUploadPage(wxWindow* parent, std::vector<std::unique_ptr<CUploadLocation>>& locations,
                             const CDesignDoc* doc, IFrameCommands& commands,
                             const wxString& heading = "Automatic &upload locations:");

    // Stores the check boxes into the locations' enabled flags.
    bool OnKillActive() override;

    // The commands, as the buttons, the menu and the keys run them.
    void RunCommand(int command);
    bool IsCommandEnabled(int command) const;
    // Adds a location of the method through its editor; false when the editor was cancelled.
    bool AddLocation(int32_t method);
    bool EditSelected();
    // The Add menu below the Add button's right edge.
    void ShowAddMenu();
    std::unique_ptr<wxMenu> CreateContextMenu() const;
    // The rows again from the list, with their check boxes (the wizard shows the page again).
    void ReloadRows();
    // The command that the key runs in the list; 0 for none.
    int CommandOfKey(int keyCode, int modifiers) const;

    CUploadLocationListCtrl* GetList() const { return m_pList; }
    CUploadLocationListEditor& GetEditor() { return *m_pEditor; }
    wxButton* GetEditButton() const { return m_pEdit; }
    wxButton* GetRemoveButton() const { return m_pRemove; }

    // Set by tests: runs each editor sheet in place of ShowModal (the answer is its result).
    std::function<int(wxDialog& sheet)> m_runSheet;

private:
    void CreateControls(const wxString& heading);
    void UpdateButtons();
    void Paste();
    void SelectRow(long row);
    // adding: a new location's sheet shows the upload picture on its tab; an edited one shows none.
    bool RunEditor(CUploadLocation& location, bool adding);
    void OnListKey(wxKeyEvent& event);

    std::vector<std::unique_ptr<CUploadLocation>>& m_locations;
    const CDesignDoc* m_pDoc;
    IFrameCommands& m_Commands;
    CUploadLocationListCtrl* m_pList = nullptr;
    std::unique_ptr<CUploadLocationListEditor> m_pEditor;
    CDropDownButton* m_pAdd = nullptr;
    wxButton* m_pRemove = nullptr;
    wxButton* m_pEdit = nullptr;
};
