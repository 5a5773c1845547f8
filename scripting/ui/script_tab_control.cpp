#include "scripting/ui/script_tab_control.h"

#include "shell/main_frame_command_ids.h"

#include <memory>
#include <wx/menu.h>

using namespace MainFrameCommand;

CScriptTabControl::CScriptTabControl(wxWindow* parent)
    : wxAuiNotebook(parent, 535, wxDefaultPosition, wxDefaultSize,
                    wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS | wxCLIP_CHILDREN)
{
    SetName("Scripts");
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &CScriptTabControl::OnChanging, this);
    Bind(wxEVT_AUINOTEBOOK_TAB_RIGHT_UP, &CScriptTabControl::OnTabRightUp, this);
}

wxMenu* CScriptTabControl::CreateTabMenu()
{
    auto* menu = new wxMenu;
    menu->Append(kScriptNew, "&New");
    menu->Append(kScriptRemove, "&Remove");
    menu->Append(kScriptRename, "Re&name...");
    menu->Append(kScriptDuplicate, "&Duplicate");
    menu->Append(kScriptOrganize, "&Organize...");
    return menu;
}

void CScriptTabControl::OnChanging(wxAuiNotebookEvent& event)
{
    if (m_SwitchQuery && m_SwitchQuery(event.GetOldSelection(), event.GetSelection()))
        event.Veto();
    else
        event.Skip();
}

void CScriptTabControl::OnTabRightUp(wxAuiNotebookEvent& event)
{
    const int page = event.GetSelection();
    if (page == wxNOT_FOUND)
        return;
    SetSelection(static_cast<size_t>(page));
    if (GetSelection() != page)
        return; // the switch was refused
    std::unique_ptr<wxMenu> menu(CreateTabMenu());
    const int chosen = GetPopupMenuSelectionFromUser(*menu);
    if (chosen != wxID_NONE && m_RunCommand)
        m_RunCommand(chosen);
}
