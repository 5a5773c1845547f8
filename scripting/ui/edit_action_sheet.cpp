/*
 * Shows one action settings page that edits the sheet's own copy of the action, so the caller's
 * object stays untouched; the call's text is built from that copy when asked for.
 */
#include "scripting/ui/edit_action_sheet.h"

#include "foundation/ui/ansi_wx_text.h"
#include "scripting/ui/vyx_action_settings_page.h"

#include <wx/bookctrl.h>

CEditActionSheet::CEditActionSheet(wxWindow* parent, const CVYXAction& action, const CActionTemplate* definition,
                                   const SActionPageSetup& setup)
    : CQMResizePropSheet(parent, "Action Properties: " + AnsiToWx(action.m_strName), 560, 420),
      m_Action(action), m_pDefinition(definition)
{
    m_strPlacementKey = "ActionProps";
    // The page works through a pointer to m_Action, a member that lives as long as the sheet.
    m_pPage = new CVYXActionSettingsPage(GetBookCtrl(), &m_Action, definition, setup);
    GetBookCtrl()->AddPage(m_pPage, "Settings");
    CreateButtons(wxOK | wxCANCEL | wxHELP);
    // Help shows the action's own page, as the page's link and F1 do.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_pPage->OnHelp(); }, wxID_HELP);
    // Makes validation and data transfer reach controls nested in the book's page.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    LayoutDialog();
    InitPlacement();
}

std::string CEditActionSheet::GetCallText() const
{
    return m_Action.GetScriptTextForTemplate(m_pDefinition);
}
