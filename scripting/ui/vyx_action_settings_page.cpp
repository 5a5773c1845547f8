/*
 * Shows one action's arguments in a grid under a help link, and checks the grid when the sheet
 * stores the page. The link and F1 both end in OnHelp, which hands the action's name to the
 * setup's link callback. The page keeps a raw pointer to the action, so the action must outlive
 * it.
 */
#include "scripting/ui/vyx_action_settings_page.h"

#include "foundation/notifier.h"
#include "project/vyx_action.h"
#include "scripting/ui/action_argument_grid.h"

#include <wx/hyperlink.h>
#include <wx/sizer.h>

CVYXActionSettingsPage::CVYXActionSettingsPage(wxWindow* parent, CVYXAction* action,
                                               const CActionTemplate* definition, const SActionPageSetup& setup)
    : wxPanel(parent), m_pAction(action), m_Setup(setup)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* link = new wxHyperlinkCtrl(this, 1598, "Click here to learn more about this action.", "",
                                     wxDefaultPosition, wxDefaultSize, wxHL_ALIGN_LEFT | wxNO_BORDER);
    link->SetFont(link->GetFont().Bold());
    link->Bind(wxEVT_HYPERLINK, [this](wxHyperlinkEvent&) { OnHelp(); });
    column->Add(link, 0, wxALL, 8);
    auto* grid = new CActionArgumentGrid;
    // m_pGrid is set only once Create succeeds; after a failure it stays null and the page shows
    // just the link.
    if (grid->Create(this, CActionArgumentGrid::kGridId, m_pAction, definition, m_Setup.m_pControls, m_Setup.m_pSource)) {
        m_pGrid = grid;
        column->Add(m_pGrid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    } else {
        delete grid;
        Notifier().Show("Creation Error", "Action grid could not be created.");
    }
    SetSizer(column);
    // The hook sees keys before the focused child does. Keys other than plain F1 must be skipped,
    // or typing in the grid would stop.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_F1 && !event.HasAnyModifiers())
            OnHelp();
        else
            event.Skip();
    });
}

bool CVYXActionSettingsPage::TransferDataFromWindow()
{
    std::string message;
    // With no grid there is nothing to check, so OK passes.
    if (!m_pGrid || m_pGrid->Validate(message, m_pAction))
        return true;
    Notifier().Show("Data Validation Error", message);
    return false;
}

void CVYXActionSettingsPage::OnHelp()
{
    if (m_Setup.m_Link)
        m_Setup.m_Link(m_pAction->m_strName);
}
