#pragma once
// What the five item properties dialogs (Button, Check Box, Combo Box, Edit Field, Radio Button)
// share: a copy of the item's record that OK updates, text boxes whose texts live in the screen's
// message tables under the item's message ids, the dialog's own language selector (a language
// switch stores the texts under the old language and shows the new one's), the language row,
// OK, Cancel and Help, and the refusal of a typed value.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <wx/dialog.h>

class CDesignDoc;
class CItemPropTexts;
class CLanguageCombo;
class CQMEdit;
class CVYXLanguageMap;
class CVYXScreenBase;
class wxSizer;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

class CItemPropDlg : public wxDialog {
public:
    ~CItemPropDlg() override;

    CLanguageCombo* GetLanguageCombo() const { return m_pLanguage; }
    int32_t GetNumber() const { return m_nNumber; }
    // OK as its button does: the fields are checked and read, the texts stored in the language
    // chosen, and the dialog ends with wxID_OK; false (after saying why) keeps it open.
    bool PressOk();

    // The fields and the texts of the chosen language into the controls (also when shown).
    bool TransferDataToWindow() override;
    // The fields, then the texts; false when a value is refused.
    bool TransferDataFromWindow() override;

protected:
    // parent: the opener; no text is exchanged without a screen. The language choice lists
    // doc's languages.
    CItemPropDlg(wxWindow* parent, CDesignDoc& doc, const wxString& title, std::string helpTopic,
                 CVYXScreenBase* screen, int32_t number);

    static wxStaticBoxSizer* Group(wxWindow* parent, const wxString& title);
    // A label over a text box (AddTextBox) stretching across; the label comes first, so that its
    // mnemonic reaches the box, and names the box for screen readers. A multi-line box also
    // grows downwards. labelOut receives the label.
    wxTextCtrl* AddLabelledText(wxSizer* to, wxWindow* parent, const wxString& label,
                                const std::string& pattern, bool multiLine = false,
                                wxStaticText** labelOut = nullptr);
    // The same over a box of the record's own (AddEditBox).
    wxTextCtrl* AddLabelledEdit(wxSizer* to, wxWindow* parent, const wxString& label);
    // The sizer of a group's content, inside its border.
    static void AddToGroup(wxStaticBoxSizer* group, wxSizer* content, int proportion = 0);
    // A box whose text is the item's message under the pattern formed with the number + 1.
    // multiLine: Return makes a new line and the box grows both ways.
    wxTextCtrl* AddTextBox(wxWindow* parent, const std::string& pattern, bool multiLine = false);
    // A box of the record's own (a variable name), with the same context menu.
    wxTextCtrl* AddEditBox(wxWindow* parent, long style = 0);
    // body above the language row, the line and the buttons; the dialog takes its fitted size as
    // its smallest and opens centred on its opener.
    void Finish(wxSizer* body);

    // The width of the boxes made from here on.
    void SetTextBoxWidth(int width) { m_nTextWidth = width; }

    // The record's fields into the controls.
    virtual void ShowFields() = 0;
    // The controls into the record's fields; false, after Refuse, keeps the dialog open with the
    // record as it was.
    virtual bool ReadFields() = 0;

    // A typed text as Windows-1252; false after saying which character cannot be kept.
    bool ReadTyped(wxTextCtrl* box, std::string* text);
    // Shows "Notice" with the message and gives the box the focus with its text selected.
    void Refuse(wxWindow* box, const std::string& message);

private:
    static wxStaticText* AddLabel(wxSizer* to, wxWindow* parent, const wxString& label);
    static void AddUnderLabel(wxSizer* to, wxStaticText* label, wxWindow* box, int proportion);
    bool StoreTexts(const CVYXLanguageMap* language);
    void LoadTexts(const CVYXLanguageMap* language);
    wxSizer* MakeLanguageRow();
    wxSizer* MakeButtonRow();

    CDesignDoc& m_doc;
    std::string m_strHelpTopic;
    CVYXScreenBase* m_pScreen;
    int32_t m_nNumber;
    std::vector<std::string> m_aPatterns;
    std::vector<wxTextCtrl*> m_aTextBoxes; // one per pattern
    std::unique_ptr<CItemPropTexts> m_pTexts;
    std::vector<std::unique_ptr<CQMEdit>> m_aEdits;
    CLanguageCombo* m_pLanguage = nullptr;
    int m_nTextWidth = 340;
};
