#pragma once
// The common part of the wizard's pages: a page names itself by its identity, asks the wizard's
// navigator for the page before and after it, and moves its answers between its controls and
// the answers record through bindings made with the Add helpers below (a group box with its
// intro, then labelled rows).
#include "settings/project_wizard_answers.h"
#include "settings/project_wizard_navigator.h"
#include "settings/project_wizard_sheet.h"
#include "foundation/ui/qm_edit.h"

#include <memory>
#include <string>
#include <vector>
#include <wx/artprov.h>
#include <wx/wizard.h>

class CProjectWizardDlg;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxFlexGridSizer;
class wxRadioButton;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

class CProjectWizardPage : public wxWizardPage {
public:
    CProjectWizardPage(CProjectWizardDlg* wizard, int page);

    int GetPageId() const { return m_nPage; }
    // The last page of the history; null on the first page.
    wxWizardPage* GetPrev() const override;
    // The page Next would go to, from the answers alone; null on the summary (Finish).
    wxWizardPage* GetNext() const override;

    // Texts, ticks and choices into the answers (a character that cannot be stored is refused
    // with a message); the whole-number boxes stay for Next, which checks them.
    bool TransferDataFromWindow() override;
    // The answers into the controls.
    bool TransferDataToWindow() override;
    // The whole-number boxes as typed, by answer key.
    WizardNumberTexts GetNumberTexts() const;
    // Back: what can be taken without a message; a number box only when it parses.
    void TakeForBack();
    // Browse: the page's texts are taken first; a chosen folder replaces the box's text.
    void BrowseForFolder(wxTextCtrl* box);
    // Puts the focus on the box of the answer key; false when the page has none.
    bool FocusField(const std::string& field);
    // After every showing, once the answers are in the controls.
    virtual void OnShown() {}

protected:
    using A = CProjectWizardAnswers;

    CProjectWizardAnswers& Answers() const;
    CProjectWizardSheet& Sheet() const;
    CProjectWizardDlg* Wizard() const { return m_pWizard; }

    // A group box with its intro text; the following rows go into it. Returns the box.
    wxStaticBox* AddGroup(const wxString& title, const wxString& intro = wxEmptyString, int proportion = 0);
    // A line of text in the group.
    wxStaticText* AddNote(const wxString& text, int indent = 0);
    wxTextCtrl* AddText(const wxString& label, std::string A::* answer, const std::string& field,
                        wxButton* button = nullptr, long style = 0);
    // A text box whose label stands above it, across the group.
    wxTextCtrl* AddWideText(const wxString& label, std::string A::* answer, const std::string& field,
                            wxButton* button = nullptr);
    wxTextCtrl* AddNumber(const wxString& label, int32_t A::* answer, const std::string& field,
                          wxWindow* after = nullptr);
    wxCheckBox* AddCheck(const wxString& label, int32_t A::* answer);
    // A check box in the label column with a whole-number box beside it.
    wxCheckBox* AddFlagNumber(const wxString& label, int32_t A::* flag, wxTextCtrl** box, int32_t A::* number,
                              const std::string& field);
    std::vector<wxRadioButton*> AddRadios(const std::vector<wxString>& labels, int32_t A::* answer);
    wxChoice* AddChoice(const wxString& label, const std::vector<wxString>& items, int32_t A::* answer);
    // A button of the group with a stock picture and a tooltip.
    wxButton* MakeButton(const wxString& label, const wxArtID& art, const wxString& tooltip);
    // The window that the group's controls are children of.
    wxWindow* GroupWindow() const;
    wxSizer* GroupSizer() const;
    // The page's column of groups, for controls outside a group.
    wxSizer* Column() const { return m_pColumn; }
    // The label made by the last Add call with a label.
    wxStaticText* LastLabel() const { return m_pLastLabel; }
    // Sets the group box's title.
    void SetGroupTitle(const wxString& title);

private:
    struct STextBinding {
        wxTextCtrl* box;
        std::string A::* answer;
        std::string field;
        std::unique_ptr<CQMEdit> edit;
    };
    struct SNumberBinding {
        wxTextCtrl* box;
        int32_t A::* answer;
        std::string field;
    };
    struct SFlagBinding {
        wxCheckBox* box;
        int32_t A::* answer;
    };
    struct SRadioBinding {
        std::vector<wxRadioButton*> buttons;
        int32_t A::* answer;
    };
    struct SChoiceBinding {
        wxChoice* choice;
        int32_t A::* answer;
    };

    void TakeChoices();
    wxTextCtrl* MakeNumber(const wxString& name, int32_t A::* answer, const std::string& field);
    wxFlexGridSizer* Grid();
    wxStaticText* AddLabel(const wxString& label);

    CProjectWizardDlg* m_pWizard;
    int m_nPage;
    wxSizer* m_pColumn = nullptr;
    wxStaticBox* m_pGroupBox = nullptr;
    wxStaticBoxSizer* m_pGroup = nullptr;
    wxFlexGridSizer* m_pGrid = nullptr;
    wxStaticText* m_pLastLabel = nullptr;
    std::vector<STextBinding> m_aTexts;
    std::vector<SNumberBinding> m_aNumbers;
    std::vector<SFlagBinding> m_aFlags;
    std::vector<SRadioBinding> m_aRadios;
    std::vector<SChoiceBinding> m_aChoices;
};
