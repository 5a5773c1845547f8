#pragma once
// The base of the property dialogs of a Custom screen's controls. A dialog edits a copy of the
// control's values and its texts in the screen's message tables, one language at a time: the
// language chosen below the boxes. Choosing another language stores the boxes' texts under the
// old one first; OK stores them under the one shown. The values reach the control only through
// Apply, which the caller runs after OK; texts already stored stay in the tables, so a caller
// that cancels gives the screen back from its own copy.
//
// A kind's dialog lays out its boxes with the Add... helpers, which bind each box to a value or
// a text row, and then calls Finish.
#include "designer/cust_ctrl_props_model.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/dialog.h>

class CDesignDoc;
class CLanguageCombo;
class CQMEdit;
class CVYXCtrlBase;
class CVYXLanguageMap;
class CVYXScreenCustom;
class wxCheckBox;
class wxRadioButton;
class wxSizer;
class wxTextCtrl;

class CCustCtrlPropDlg : public wxDialog {
public:
    ~CCustCtrlPropDlg() override;

    // The values into the control (after OK).
    void Apply();

    // The values and the texts of the language shown into the boxes.
    bool TransferDataToWindow() override;
    // The boxes into the values and the texts under the language shown; false, after saying
    // why, when a box holds what cannot be kept (a character without a place, a Lines entry
    // that is no whole number).
    bool TransferDataFromWindow() override;

    const SCustCtrlValues& GetValues() const { return m_values; }
    CLanguageCombo* GetLanguageCombo() const { return m_pLanguage; }
    // The box of a text row, in the order of CCustCtrlPropsModel::TextIDs.
    wxTextCtrl* GetTextBox(size_t row) const { return m_aTextBoxes.at(row); }
    const std::string& GetHelpTopic() const { return m_strHelpTopic; }

protected:
    CCustCtrlPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control, CVYXScreenCustom& screen);

    // The box of text row `row`, under a label when one is given.
    wxTextCtrl* AddTextRow(wxWindow* parent, wxSizer* sizer, const wxString& label, size_t row, bool bMultiLine);
    wxTextCtrl* AddVariableBox(wxWindow* parent, wxSizer* sizer, const wxString& label);
    wxCheckBox* AddCheck(wxWindow* parent, wxSizer* sizer, const wxString& label, bool SCustCtrlValues::*member);
    // The row of checks under a kind's boxes: "Visible" and, beside it, the kind's second check.
    void AddVisibleRow(wxSizer* body, const wxString& label = "&Enabled",
                       bool SCustCtrlValues::*member = &SCustCtrlValues::m_bEnabled);
    // One radio per label; the value is the index of the radio on.
    std::vector<wxRadioButton*> AddRadios(wxWindow* parent, wxSizer* sizer, const std::vector<wxString>& labels,
                                          int SCustCtrlValues::*member, int orientation);
    // Further boxes of a kind: its loader and its reader (false refuses the values).
    void BindExtra(std::function<void(const SCustCtrlValues&)> load, std::function<bool(SCustCtrlValues&)> read);
    // The language row, the separator, OK, Cancel and Help under the body; sizes and places the
    // dialog and loads the boxes.
    void Finish(wxSizer* body);
    // A kind's enabling after its values were loaded or a radio was clicked.
    virtual void UpdateEnabling() {}

    CDesignDoc& m_doc;
    CVYXCtrlBase& m_control;
    CVYXScreenCustom& m_screen;
    SCustCtrlValues m_values;

private:
    bool ReadValues(SCustCtrlValues& values);
    bool ReadTexts(std::vector<std::string>& texts);
    bool StoreIn(const CVYXLanguageMap* language);
    void LoadTexts(const CVYXLanguageMap* language);
    void Attach(wxTextCtrl* box);

    std::vector<std::string> m_aTextIDs;
    std::vector<wxTextCtrl*> m_aTextBoxes;
    std::vector<std::function<void(const SCustCtrlValues&)>> m_aLoaders;
    std::vector<std::function<bool(SCustCtrlValues&)>> m_aReaders;
    std::vector<std::unique_ptr<CQMEdit>> m_aEdits;
    CLanguageCombo* m_pLanguage = nullptr;
    std::string m_strHelpTopic;
};
