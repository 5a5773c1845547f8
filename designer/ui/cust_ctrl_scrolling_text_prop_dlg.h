#pragma once
// The properties of a scrollable text of a Custom screen: plain text or HTML, whether the text
// comes from a file (named per language) or is typed here (per language, or imported from a
// file), and its states. The file box and Browse are on while the text comes from a file; the
// text box and Import while it is typed.
#include "designer/ui/cust_ctrl_prop_dlg.h"

class wxButton;

class CCustCtrlScrollingTextPropDlg : public CCustCtrlPropDlg {
public:
    CCustCtrlScrollingTextPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control, CVYXScreenCustom& screen);

    // Import of a chosen file: its text into the text box and the language shown; on failure the
    // reason in a message box, and nothing changes. True when the text was taken.
    bool ImportFile(const std::string& path);

    wxButton* GetBrowseButton() const { return m_pBrowse; }
    wxButton* GetImportButton() const { return m_pImport; }
    wxRadioButton* GetSpecifyRadio(int index) const { return m_aSpecify.at(static_cast<size_t>(index)); }

protected:
    void UpdateEnabling() override;

private:
    wxSizer* MakeSourceGroup();
    // The open-file dialog over the filter of the text type chosen; empty when cancelled.
    std::string ChooseFile(const wxString& title);
    void OnBrowse();
    void OnImport();

    std::vector<wxRadioButton*> m_aHtml;
    std::vector<wxRadioButton*> m_aSpecify;
    wxTextCtrl* m_pFile = nullptr;
    wxTextCtrl* m_pText = nullptr;
    wxButton* m_pBrowse = nullptr;
    wxButton* m_pImport = nullptr;
};
