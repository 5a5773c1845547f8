/*
 * Lists the main frame's toolbars and keeps each check box in step with a pane of the
 * wxAuiManager. A place in the list is the same index as in GetToolbars, and PaneNameOf turns it
 * into the pane's name. Ticking a box goes through OnToggled to ShowToolbar, while Reset All works
 * on the CToolbarLayout and reports each toolbar it changed.
 */
#include "shell/ui/customize_toolbars_page.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/main_frame_command_table.h"
#include "foundation/ui/tab_order.h"
#include "shell/toolbar_layout.h"

#include <wx/aui/aui.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The index is not checked here, so callers must pass a place within GetToolbars. The result has
// to equal the name under which the pane was added to the manager, or the lookup finds nothing.
wxString PaneNameOf(int index)
{
    return "Toolbar" + AnsiToWx(CMainFrameCommandTable::GetToolbars()[index].m_strName);
}

} // namespace

CCustomizeToolbarsPage::CCustomizeToolbarsPage(wxWindow* parent, wxAuiManager& manager, CToolbarLayout& layout,
                                               std::function<void(size_t)> toolbarChanged,
                                               std::function<void(size_t)> toolbarShowing)
    : wxPanel(parent, wxID_ANY), m_Manager(manager), m_Layout(layout), m_ToolbarChanged(std::move(toolbarChanged)),
      m_ToolbarShowing(std::move(toolbarShowing))
{
    SetName("Toolbars");
    wxArrayString names;
    for (const CMainFrameToolbar& toolbar : CMainFrameCommandTable::GetToolbars())
        names.Add(AnsiToWx(toolbar.m_strName));
    m_pList = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(220, 240), names);
    m_pList->SetName("Toolbars");
    for (unsigned i = 0; i < names.size(); ++i) {
        const wxAuiPaneInfo& pane = m_Manager.GetPane(PaneNameOf(static_cast<int>(i)));
        // GetPane gives a pane that is not IsOk for an unknown name; such a toolbar stays
        // unticked.
        m_pList->Check(i, pane.IsOk() && pane.IsShown());
    }
    m_pResetAll = new wxButton(this, wxID_ANY, "Reset &All");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(CTabOrder::LabelFor(m_pList, "Tool&bars:"), 0, wxLEFT | wxRIGHT | wxTOP, 12);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_pList, 1, wxEXPAND);
    row->Add(m_pResetAll, 0, wxLEFT, 8);
    sizer->Add(row, 1, wxEXPAND | wxALL, 12);
    SetSizer(sizer);
    m_pList->Bind(wxEVT_CHECKLISTBOX, &CCustomizeToolbarsPage::OnToggled, this);
    m_pResetAll->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ResetAll(); });
}

void CCustomizeToolbarsPage::ShowToolbar(int index, bool show)
{
    if (index < 0 || static_cast<unsigned>(index) >= m_pList->GetCount())
        return;
    // Check sends no event, so a call from code does not come back through OnToggled. After a
    // click it only repeats the state the box already has.
    m_pList->Check(index, show);
    wxAuiPaneInfo& pane = m_Manager.GetPane(PaneNameOf(index));
    if (!pane.IsOk())
        return;
    // Must run before the pane is shown, and is not called when hiding.
    if (show && m_ToolbarShowing)
        m_ToolbarShowing(static_cast<size_t>(index));
    pane.Show(show);
    // Show only sets the pane's flag; Update lays the frame out again and makes the change
    // visible.
    m_Manager.Update();
}

void CCustomizeToolbarsPage::OnToggled(wxCommandEvent& event)
{
    const int index = event.GetInt();
    ShowToolbar(index, m_pList->IsChecked(index));
}

void CCustomizeToolbarsPage::ResetAll()
{
    for (size_t i = 0; i < m_Layout.GetCount(); ++i) {
        // Toolbars already at their defaults are skipped, so m_ToolbarChanged runs only for those
        // that were really reset.
        if (m_Layout.IsDefault(i))
            continue;
        m_Layout.Reset(i);
        if (m_ToolbarChanged)
            m_ToolbarChanged(i);
    }
}
