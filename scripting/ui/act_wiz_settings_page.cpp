/*
 * Lays out the picture, step text and link in the constructor but leaves the grid to OnSetActive,
 * because the grid needs the definition that matches the action's name at that moment. The page
 * and the grid hold plain pointers to one call owned elsewhere, which must outlive both. Rebuild
 * fills the rows from that call, and ValidateGrid has them written back.
 */
#include "scripting/ui/act_wiz_settings_page.h"

#include "foundation/notifier.h"
#include "project/action_template_list.h"
#include "project/vyx_action.h"
#include "scripting/ui/action_argument_grid.h"
#include "scripting/ui/wizard_image_strip.h"
#include "foundation/ui/qm_resize_prop_sheet.h"

#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CActWizSettingsPage::CActWizSettingsPage(wxWindow* parent, CVYXAction* action, const SActionPageSetup& setup)
    : wxPanel(parent), m_pAction(action), m_Setup(setup)
{
    m_pColumn = new wxBoxSizer(wxVERTICAL);
    auto* step = new wxStaticText(this, 1818, "Step &3 - Customize the action.  Click Finish to create the action "
                                              "or Back to choose a different action.");
    step->Wrap(380);
    m_pColumn->Add(step, 0, wxEXPAND | wxBOTTOM, 6);
    auto* link = new wxHyperlinkCtrl(this, 1598, "Click here to learn more about this action.", "",
                                     wxDefaultPosition, wxDefaultSize, wxHL_ALIGN_LEFT | wxNO_BORDER);
    link->SetFont(link->GetFont().Bold());
    link->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { OnHelp(); });
    m_pColumn->Add(link, 0, wxTOP, 6);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new CWizardImageStrip(this, m_Setup.m_strImagePath), 0, wxEXPAND | wxRIGHT, 10);
    row->Add(m_pColumn, 1, wxEXPAND | wxALL, 8);
    SetSizer(row);
}

bool CActWizSettingsPage::CreateGrid()
{
    // Set before the attempt, so a failure is reported once and not again at each showing of the
    // page.
    m_bTriedGrid = true;
    const CActionTemplate* definition =
        m_Setup.m_pCatalogue ? m_Setup.m_pCatalogue->FindByName(m_pAction->m_strName) : nullptr;
    auto* grid = new CActionArgumentGrid;
    if (!grid->Create(this, CActionArgumentGrid::kGridId, m_pAction, definition, m_Setup.m_pControls, m_Setup.m_pSource)) {
        delete grid;
        Notifier().Show("Creation Error", "Action grid could not be created.");
        return false;
    }
    m_pGrid = grid;
    // Position 1 puts the grid between the step text (0) and the link, which moves to 2. Its
    // proportion of 1 gives it the column's spare height.
    m_pColumn->Insert(1, m_pGrid, 1, wxEXPAND);
    Layout();
    return true;
}

void CActWizSettingsPage::OnSetActive()
{
    if (CQMResizePropSheet* sheet = dynamic_cast<CQMResizePropSheet*>(wxGetTopLevelParent(this)))
        sheet->SetWizardButtons(CWizardSequence::kBack | CWizardSequence::kFinish);
    if (!m_pGrid) {
        if (!m_bTriedGrid)
            CreateGrid();
        return;
    }
    // The new definition must be set before Rebuild, which makes the rows from it.
    m_pGrid->SetTemplate(m_Setup.m_pCatalogue ? m_Setup.m_pCatalogue->FindByName(m_pAction->m_strName) : nullptr);
    m_pGrid->Rebuild();
}

bool CActWizSettingsPage::ValidateGrid()
{
    std::string message;
    // Without a grid there is nothing to refuse, so the page lets the wizard go on.
    if (!m_pGrid || m_pGrid->Validate(message, m_pAction))
        return true;
    Notifier().Show("Data Validation Error", message);
    return false;
}

bool CActWizSettingsPage::OnWizardBack()
{
    // Called for its effects, the write-back and the message; the result is dropped on purpose.
    ValidateGrid();
    return true;
}

bool CActWizSettingsPage::OnWizardFinish()
{
    return ValidateGrid();
}

void CActWizSettingsPage::OnHelp()
{
    if (m_Setup.m_Link)
        m_Setup.m_Link(m_pAction->m_strName);
}
