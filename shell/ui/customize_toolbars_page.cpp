#include "shell/ui/customize_toolbars_page.h"

#include "foundation/ui/ansi_wx_text.h"
#include "shell/main_frame_command_table.h"

#include <wx/aui/aui.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

wxString PaneNameOf(int index)
{
    return "Toolbar" + AnsiToWx(CMainFrameCommandTable::GetToolbars()[index].m_strName);
}

} // namespace

CCustomizeToolbarsPage::CCustomizeToolbarsPage(wxWindow* parent, wxAuiManager& manager)
    : wxPanel(parent, wxID_ANY), m_Manager(manager)
{
    SetName("Toolbars");
    wxArrayString names;
    for (const CMainFrameToolbar& toolbar : CMainFrameCommandTable::GetToolbars())
        names.Add(AnsiToWx(toolbar.m_strName));
    m_pList = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(220, 240), names);
    m_pList->SetName("Toolbars");
    for (unsigned i = 0; i < names.size(); ++i) {
        const wxAuiPaneInfo& pane = m_Manager.GetPane(PaneNameOf(static_cast<int>(i)));
        m_pList->Check(i, pane.IsOk() && pane.IsShown());
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, "Tool&bars:"), 0, wxLEFT | wxRIGHT | wxTOP, 12);
    sizer->Add(m_pList, 1, wxEXPAND | wxALL, 12);
    SetSizer(sizer);
    m_pList->Bind(wxEVT_CHECKLISTBOX, &CCustomizeToolbarsPage::OnToggled, this);
}

void CCustomizeToolbarsPage::ShowToolbar(int index, bool show)
{
    if (index < 0 || static_cast<unsigned>(index) >= m_pList->GetCount())
        return;
    m_pList->Check(index, show);
    wxAuiPaneInfo& pane = m_Manager.GetPane(PaneNameOf(index));
    if (!pane.IsOk())
        return;
    pane.Show(show);
    m_Manager.Update();
}

void CCustomizeToolbarsPage::OnToggled(wxCommandEvent& event)
{
    const int index = event.GetInt();
    ShowToolbar(index, m_pList->IsChecked(index));
}
