/*
 * Lets the user pick the project's languages and the default among them. The two lists are not
 * bound through the base page; a model built over the answers' languages holds the ticks and the
 * default, and the controls mirror it. A click goes to SetTicked or ChooseDefault, which update
 * the model, and a change of ticks rebuilds the default list. Until the first showing there is no
 * model, and both calls do nothing.
 */
#include "settings/ui/project_wizard_languages.h"

#include "foundation/ui/ansi_wx_text.h"
#include "project/design_doc.h"
#include "settings/project_wizard_language_model.h"
#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CProjectWizardLanguages::CProjectWizardLanguages(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageLanguages)
{
    Column()->Add(new wxStaticText(this, wxID_ANY, "What &languages do you want your update to support?"), 0,
                  wxBOTTOM, 4);
    m_pLanguages = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 200));
    m_pLanguages->SetName("What languages do you want your update to support?");
    Column()->Add(m_pLanguages, 1, wxEXPAND | wxBOTTOM, 4);
    Column()->Add(new wxStaticText(this, wxID_ANY, "* - Indicates languages that have language files installed"), 0,
                  wxBOTTOM, 12);
    Column()->Add(new wxStaticText(this, wxID_ANY, "Which language should be used by &default?"), 0, wxBOTTOM, 4);
    m_pDefault = new wxChoice(this, wxID_ANY);
    m_pDefault->SetName("Which language should be used by default?");
    Column()->Add(m_pDefault, 0, wxEXPAND);
    m_pLanguages->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& event) {
        const int row = event.GetInt();
        SetTicked(row, m_pLanguages->IsChecked(static_cast<unsigned>(row)));
    });
    m_pDefault->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ChooseDefault(m_pDefault->GetSelection()); });
}

// Defined here because the header only declares the model class, and deleting it needs the full
// type.
CProjectWizardLanguages::~CProjectWizardLanguages() = default;

// The model is made at the first showing, over the copies the driver put into the answers.
bool CProjectWizardLanguages::TransferDataToWindow()
{
    // Later showings keep the rows and ticks as they are and refresh just the default list.
    if (!m_pModel) {
        m_pModel = std::make_unique<CProjectWizardLanguageModel>(Wizard()->GetDocument().GetLanguageMapList(),
                                                                 Answers().m_aLanguages);
        for (const auto& entry : m_pModel->GetEntries()) {
            // Rows are appended in the model's order, so a row number is also the model's index;
            // sorting the list box would break SetTicked.
            const int row = m_pLanguages->Append(AnsiToWx(entry.text));
            m_pLanguages->Check(static_cast<unsigned>(row), entry.ticked);
        }
    }
    FillDefaults();
    return true;
}

void CProjectWizardLanguages::SetTicked(int row, bool ticked)
{
    if (!m_pModel || row < 0 || row >= static_cast<int>(m_pLanguages->GetCount()))
        return;
    // Repeats what a click has already done but is needed for callers from code. Check raises no
    // event, so the handler is not entered again.
    m_pLanguages->Check(static_cast<unsigned>(row), ticked);
    m_pModel->SetTicked(static_cast<size_t>(row), ticked);
    FillDefaults();
}

void CProjectWizardLanguages::ChooseDefault(int index)
{
    // A choice without a selection reports -1, which is ignored here.
    if (!m_pModel || index < 0)
        return;
    m_pModel->ChooseDefault(static_cast<size_t>(index));
    m_pDefault->SetSelection(index);
}

void CProjectWizardLanguages::FillDefaults()
{
    // Emptying the list also drops its selection, so the model's default is selected again once
    // the names are back.
    m_pDefault->Clear();
    if (!m_pModel)
        return;
    for (const std::string& name : m_pModel->GetDefaultNames())
        m_pDefault->Append(AnsiToWx(name));
    m_pDefault->SetSelection(m_pModel->GetDefaultIndex());
}
