#pragma once
// A page of the Preferences dialog: a panel made the first time it is shown, with a help topic,
// data exchange between its controls and the fields of the shared copy of the preferences, and a
// check before OK (none of the pages refuses). Pages that are never shown are neither read nor
// checked, so their fields keep what the caller put in.
//
// Escape does nothing on a page (the dialog does not close by it); F1 shows the page's topic.
#include <functional>
#include <string>
#include <vector>
#include <wx/panel.h>

class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSizer;
class wxSpinCtrl;
class wxTextCtrl;
class CPreferences;

class CSAPrefsSubDlg : public wxPanel {
public:
    CSAPrefsSubDlg(CPreferences& prefs, std::string helpTopic);

    // Makes the window and its controls under parent and fills them; false when it cannot.
    bool CreatePage(wxWindow* parent);
    bool IsCreated() const { return m_bCreated; }
    const std::string& GetHelpTopic() const { return m_strHelpTopic; }

    // The fields into the controls, and back (false keeps the dialog open on this page).
    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    // The check before OK; pages accept by default.
    virtual bool OnValidate() { return true; }
    virtual void OnOK() {}
    virtual void OnCancel() {}

protected:
    virtual void CreateControls() = 0;
    // What follows a transfer into the controls (enabling rules).
    virtual void UpdateEnabling() {}

    // Controls bound to fields, moved by the transfers in the order made.
    wxCheckBox* BindCheck(wxWindow* parent, const wxString& label, int& field);
    wxTextCtrl* BindText(wxWindow* parent, std::string& field, const wxString& name);
    // A path as the system names it (UTF-8 bytes), not a Windows-1252 text.
    wxTextCtrl* BindPath(wxWindow* parent, std::string& field, const wxString& name);
    wxSpinCtrl* BindSpin(wxWindow* parent, int& field, int min, int max, const wxString& name);
    wxChoice* BindChoice(wxWindow* parent, const wxArrayString& items, int& field, const wxString& name);
    // Radio buttons of one group; the field is the index of the chosen one.
    std::vector<wxRadioButton*> BindRadios(wxWindow* parent, const std::vector<wxString>& labels, int& field);
    // A small button with the open-folder picture and the tooltip "Browse your system for a file".
    wxButton* MakeBrowseButton(wxWindow* parent, std::function<void()> onClick);
    // A label and a control on one row of a two-column grid, the control widening; the label's
    // Alt letter takes the keyboard to the control.
    static void AddRow(wxSizer* grid, const wxString& label, wxWindow* control, wxWindow* button = nullptr);
    // The open-file dialog for a file that must exist; on OK the path replaces the field and the
    // controls show it (their other edits are kept).
    void BrowseFile(std::string& field, const wxString& filter, const wxString& defaultExtension = {});
    // The folder picker "Select Folder", in the same way.
    void BrowseFolder(std::string& field);
    // A check box's click: the controls into the fields, then the enabling rules.
    void EnableOnClick(wxCheckBox* check);

    CPreferences& m_Prefs;

private:
    struct SBinding {
        std::function<void()> m_ToWindow;
        std::function<bool()> m_FromWindow;
    };

    std::string m_strHelpTopic;
    bool m_bCreated = false;
    std::vector<SBinding> m_aBindings;
};
