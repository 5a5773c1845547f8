#pragma once
// "Import Ravolin 1.0 Project": asks for the version-1.0 client project, the server file with its
// password, and the new project file. It edits a copy of the choice; OK runs the checks of
// CLegacyImportChoiceCheck in their order and closes only when all pass, the output path then
// completed. The Browse buttons remember their folders in section "Defaults" of the profile.
#include "import_v1/legacy_import_browse_folders.h"
#include "import_v1/legacy_import_choice_check.h"

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxTextCtrl;

class CImportLegacyProjectDlg : public wxDialog {
public:
    // projectsFolder: where the output Browse starts while no folder is remembered.
    CImportLegacyProjectDlg(wxWindow* parent, const CLegacyImportChoice& choice,
                            std::string projectsFolder);

    const CLegacyImportChoice& GetChoice() const { return m_Choice; }

    wxTextCtrl* GetClientProjectBox() const { return m_pClientProject; }
    wxTextCtrl* GetServerFileBox() const { return m_pServerFile; }
    wxCheckBox* GetPasswordProtectedBox() const { return m_pPasswordProtected; }
    wxTextCtrl* GetPasswordBox() const { return m_pPassword; }
    wxTextCtrl* GetOutputProjectBox() const { return m_pOutputProject; }

    // The OK button: checks the fields and closes with wxID_OK when they pass; otherwise shows
    // the check's message and puts the focus on its box. False while the dialog stays open.
    bool OnOK();

private:
    void CreateControls();
    wxButton* AddFileRow(wxWindow* box, wxSizer* sizer, const wxString& label, wxTextCtrl*& text,
                         const wxString& button);
    // Moves the copy into the controls, and the controls into the copy; false when a typed
    // character has no place in the code page (the person is told which).
    void ToControls();
    bool FromControls();
    void OnPasswordProtected();
    void OnBrowseClientProject();
    void OnBrowseServerFile();
    void OnBrowseOutputProject();
    // One file dialog, started in the Browse button's remembered folder; the chosen path (its
    // folder remembered), or empty when cancelled.
    std::string BrowseFile(CLegacyImportBrowseFolders::EBrowse browse, const wxString& filter,
                           long style);
    wxTextCtrl* BoxOf(CLegacyImportChoiceCheck::EField field) const;

    CLegacyImportChoice m_Choice;
    std::string m_strProjectsFolder;
    wxTextCtrl* m_pClientProject = nullptr;
    wxTextCtrl* m_pServerFile = nullptr;
    wxCheckBox* m_pPasswordProtected = nullptr;
    wxTextCtrl* m_pPassword = nullptr;
    wxTextCtrl* m_pOutputProject = nullptr;
};
