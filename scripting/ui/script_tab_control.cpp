/*
 * Extends the wxAuiNotebook tab bar with a veto on switching and a command menu on its tabs. Both
 * decisions lie with the owner, through two callbacks: m_SwitchQuery is asked in OnChanging, and
 * m_RunCommand receives what was chosen in OnTabRightUp. A right click selects its tab first, so
 * the command meets the clicked script.
 */
#include "scripting/ui/script_tab_control.h"

#include "foundation/ui/bitmap_strip.h"
#include "foundation/ui/wx_command_id.h"
#include "foundation/main_frame_command_ids.h"

#include <algorithm>
#include <memory>
#include <wx/menu.h>

using namespace MainFrameCommand;

CScriptTabControl::CScriptTabControl(wxWindow* parent)
    : wxAuiNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                    wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS | wxCLIP_CHILDREN),
      m_aPictures(CBitmapStrip::Load("script_tabs.png", wxColour(0xCC, 0xCC, 0xCC)))
{
    SetName("Scripts");
    Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &CScriptTabControl::OnChanging, this);
    Bind(wxEVT_AUINOTEBOOK_TAB_RIGHT_UP, &CScriptTabControl::OnTabRightUp, this);
}

wxMenu* CScriptTabControl::CreateTabMenu()
{
    auto* menu = new wxMenu;
    menu->Append(WxIdOfCommand(kScriptNew), "&New");
    menu->Append(WxIdOfCommand(kScriptRemove), "&Remove");
    menu->Append(WxIdOfCommand(kScriptRename), "Re&name...");
    menu->Append(WxIdOfCommand(kScriptDuplicate), "&Duplicate");
    menu->Append(WxIdOfCommand(kScriptOrganize), "&Organize...");
    return menu;
}

wxVisualAttributes CScriptTabControl::GetDefaultAttributes() const
{
    return m_DefaultAttributes.Get([this] { return wxAuiNotebook::GetDefaultAttributes(); });
}

void CScriptTabControl::InsertScriptPage(size_t index, wxWindow* editor, const wxString& caption)
{
    // Inserted with its picture: each change of a tab measures the tab row again.
    const size_t picture = std::min<size_t>(index, 2);
    // Places 0 and 1 take their own picture and later ones share picture 2, so index 5 uses 2. If
    // the strip has too few pictures, the tab gets an empty bitmap.
    InsertPage(index, editor, caption, false, picture < m_aPictures.size() ? m_aPictures[picture] : wxBitmap());
}

void CScriptTabControl::OnChanging(wxAuiNotebookEvent& event)
{
    // With no query set, the switch goes ahead.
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
    // SetSelection sends the changing event, so OnChanging may refuse it; the selection is
    // therefore read back before the menu opens.
    SetSelection(static_cast<size_t>(page));
    if (GetSelection() != page)
        return; // the switch was refused
    std::unique_ptr<wxMenu> menu(CreateTabMenu());
    const int chosen = GetPopupMenuSelectionFromUser(*menu);
    // Undoes the WxIdOfCommand mapping from CreateTabMenu.
    if (chosen != wxID_NONE && m_RunCommand)
        m_RunCommand(CommandOfWxId(chosen));
}
