#pragma once
// Edit > Preferences: a tree of page names at the left, a caption bar with the shown page's name,
// and one page at a time beneath it, with OK, Cancel and Help. Pages are made the first time they
// are shown. Choosing a page in the tree shows it and makes it the start page, which the caller
// reads back after OK to open the dialog there next time. Escape does not close the dialog.
#include <string>
#include <vector>
#include <wx/dialog.h>
#include <wx/treebase.h>

class CPrefsCaptionBar;
class CSAPrefsSubDlg;
class wxPanel;
class wxTreeCtrl;

class CPreferencesDlg : public wxDialog {
public:
    explicit CPreferencesDlg(wxWindow* parent);

    // Appends a page under parentPage (null: at the top); refused once the tree is built.
    bool AddPage(CSAPrefsSubDlg& page, const wxString& caption, CSAPrefsSubDlg* parentPage = nullptr);
    void SetConstantText(const wxString& text);
    void SetStartPage(int index) { m_nStartPage = index; }
    int GetStartPage() const { return m_nStartPage; }
    int GetCurrentPage() const { return m_nCurrentPage; }

    // Builds the tree and shows the start page (page 0 when that fails). ShowModal does it first.
    void BuildTree();
    int ShowModal() override;
    // Shows the page (made on first display), puts its name in the caption bar and selects its
    // tree item; false for an index outside the list.
    bool ShowPage(int index);
    bool ShowPage(const CSAPrefsSubDlg& page);

    // OK: every made page's controls read and checked in order; the first that fails is shown
    // and the dialog stays. Then every made page's OnOK and the dialog ends with wxID_OK.
    void PressOK();
    void PressCancel();

    wxTreeCtrl* GetTree() const { return m_pTree; }
    CPrefsCaptionBar* GetCaptionBar() const { return m_pCaption; }
    CSAPrefsSubDlg* GetPage(int index) const;
    std::string GetCurrentHelpTopic() const;

private:
    struct SPageEntry {
        CSAPrefsSubDlg* m_pPage;
        CSAPrefsSubDlg* m_pParent;
        wxString m_strCaption;
        wxTreeItemId m_Item;
    };

    void OnSelChanging(wxTreeEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void End(int code);

    std::vector<SPageEntry> m_aPages;
    int m_nStartPage = 0;
    int m_nCurrentPage = -1;
    bool m_bBuilt = false;
    wxTreeCtrl* m_pTree = nullptr;
    CPrefsCaptionBar* m_pCaption = nullptr;
    wxPanel* m_pPageArea = nullptr;
};
