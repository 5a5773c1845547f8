/*
 * Stacks check boxes, each tied through BindCheck to its field of the preferences, so the page has
 * no transfer code of its own.
 */
#include "shell/ui/prefs_script_editor_page.h"

#include "foundation/preferences.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

void CPrefsScriptEditorPage::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(BindCheck(this, "&Automatic syntax checking", m_Prefs.m_bAutoSyntaxCheck), 0, wxBOTTOM, 6);
    sizer->Add(BindCheck(this, "&Double-click opens action's properties dialog", m_Prefs.m_bDoubleClickEditsAction),
               0, wxBOTTOM, 6);
    sizer->Add(BindCheck(this, "&Confirm cancel when scripts are modified", m_Prefs.m_bConfirmScriptCancel), 0,
               wxBOTTOM, 6);
    // The last box has no border below it, as no control follows.
    sizer->Add(BindCheck(this, "&Show controls actions in Action Wizard on main scripts",
                         m_Prefs.m_bShowDialogActionsOnMainScripts));
    SetSizer(sizer);
}
