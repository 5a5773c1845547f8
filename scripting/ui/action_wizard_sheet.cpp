/*
 * Joins the two wizard pages over one call: both receive the address of m_Action, so what the
 * first page chooses is what the second edits and what GetInsertText turns into script.
 */
#include "scripting/ui/action_wizard_sheet.h"

#include "scripting/ui/act_wiz_select_action_page.h"
#include "scripting/ui/act_wiz_settings_page.h"

#include <wx/bookctrl.h>

CActionWizardSheet::CActionWizardSheet(wxWindow* parent, const SActionPageSetup& setup)
    : CQMResizePropSheet(parent, "Action Properties: ", SWizardMode{}, 720, 480)
{
    m_strPlacementKey = "ActionProps";
    // The pages are children of the book control, since it is the window that shows them.
    m_pSelect = new CActWizSelectActionPage(GetBookCtrl(), &m_Action, setup);
    m_pSettings = new CActWizSettingsPage(GetBookCtrl(), &m_Action, setup);
    GetBookCtrl()->AddPage(m_pSelect, "New Action Wizard - Select Action");
    GetBookCtrl()->AddPage(m_pSettings, "New Action Wizard - Action Settings");
    CreateWizardButtons();
    LayoutDialog();
    InitPlacement();
}

std::string CActionWizardSheet::GetInsertText() const
{
    return m_Action.GetScriptText() + ";";
}
