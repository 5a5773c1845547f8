#pragma once
// The "Settings" page of a fixed-layout screen kind, built from the kind's table: text boxes for
// the screen's messages in the language chosen below, check boxes, radio pairs and value boxes
// for the screen's fields and its fixed controls' flags, the table's enable rules, and, on the
// scrolling-text and license-agreement pages, Browse for the text file and Import of a file into
// the text box. Texts go straight between the boxes and the screen's message tables.
#include "designer/screen_settings_exchange.h"
#include "foundation/ui/screen_props_page_factory.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <wx/panel.h>

class CDesignDoc;
class CLanguageCombo;
class CQMEdit;
class CVYXScreenBase;
class wxCheckBox;
class wxRadioButton;
class wxSizer;
class wxStaticBoxSizer;
class wxTextCtrl;

class CScreenPropsSettingsPage : public wxPanel {
public:
    // Asks for a file to open with the filter ("label|patterns|..."); empty when cancelled.
    using FileChooser = std::function<wxString(wxWindow* parent, const wxString& filter)>;

    // screen: null exchanges nothing.
    CScreenPropsSettingsPage(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase* screen,
                             const SScreenSettingsTable& table);
    ~CScreenPropsSettingsPage() override;

    // The sheet's page for the context's screen, from the table of its kind; no page for a kind
    // without one.
    static CScreenPropsPageFactory::SPage Make(wxWindow* book, const CScreenPropsPageFactory::SContext& context);

    // The page came on top: the document's current language is chosen and the controls loaded.
    void OnSetActive();
    // The controls into the screen in the language shown; false when a typed character cannot
    // be kept (the author was told).
    bool StoreControls();
    void LoadControls();
    std::string GetHelpTopic() const { return m_exchange.GetTable().m_pszHelpTopic; }

    // Tests answer the open-file dialog; an empty chooser restores the dialog.
    void SetFileChooser(FileChooser chooser);

    // The page's control of a table id (boxes, check boxes, radio buttons, labels, buttons).
    wxWindow* GetControl(int32_t nID) const { return FindWindow(nID); }
    wxTextCtrl* GetTextBox(int32_t nID) const;
    CLanguageCombo* GetLanguageCombo() const { return m_pLanguage; }

private:
    void MakeGroups(wxSizer* top);
    wxStaticBoxSizer* MakeGroup(const SScreenSettingsGroup& group);
    wxWindow* MakeField(wxWindow* box, const SScreenSettingsField& field, wxSizer* row, int labelWidth);
    wxTextCtrl* MakeTextBox(wxWindow* box, const SScreenSettingsField& field);
    wxWindow* MakeButton(wxWindow* box, const SScreenSettingsField& field);
    wxSizer* MakeLanguageRow(CDesignDoc& doc);

    bool ReadControls(SScreenSettingsValues& values);
    void WriteControls(bool bTexts);
    bool StoreIn(const CVYXLanguageMap* language);
    void LoadIn(const CVYXLanguageMap* language);
    void ApplyRules();
    void OnRadio(int32_t nID);
    void OnBrowse();
    void OnImport();
    bool IsHtmlChosen() const;
    wxString ChooseFile(bool bHtmlFirst);

    CScreenSettingsExchange m_exchange;
    SScreenSettingsValues m_values;
    std::vector<std::unique_ptr<CQMEdit>> m_aEdits;
    std::map<int32_t, wxTextCtrl*> m_aTextBoxes;
    std::map<int32_t, wxCheckBox*> m_aChecks;
    std::map<int32_t, std::pair<wxRadioButton*, wxRadioButton*>> m_aRadios;
    CLanguageCombo* m_pLanguage = nullptr;
    FileChooser m_ChooseFile;
    CDesignDoc& m_doc;
};
