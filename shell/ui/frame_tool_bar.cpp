#include "shell/ui/frame_tool_bar.h"

#include <optional>
#include <wx/utils.h>

namespace {

std::optional<wxVisualAttributes>& SharedAttributes()
{
    static std::optional<wxVisualAttributes> attributes;
    return attributes;
}

} // namespace

CFrameToolBar::CFrameToolBar(wxWindow* parent, long style)
    : wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style)
{
    Bind(wxEVT_SYS_COLOUR_CHANGED, [](wxSysColourChangedEvent& event) {
        SharedAttributes().reset();
        event.Skip();
    });
}

void CFrameToolBar::TipToolUnderPointer()
{
    const wxPoint at = ScreenToClient(wxGetMousePosition());
    m_tipItem = GetClientRect().Contains(at) ? FindToolByPositionWithPacking(at.x, at.y) : nullptr;
    if (m_tipItem && !m_tipItem->GetShortHelp().empty())
        SetToolTip(m_tipItem->GetShortHelp());
    else
        UnsetToolTip();
}

wxVisualAttributes CFrameToolBar::GetDefaultAttributes() const
{
    std::optional<wxVisualAttributes>& attributes = SharedAttributes();
    if (!attributes)
        attributes = wxAuiToolBar::GetDefaultAttributes();
    return *attributes;
}

void CFrameToolBar::UpdateWindowUI(long flags)
{
    // A hidden bar asks no command of its tools: the frame falls idle after every key and pointer
    // move. The bar updates them when it is shown again.
    if ((flags & wxUPDATE_UI_FROMIDLE) && !IsShown())
        return;
    wxAuiToolBar::UpdateWindowUI(flags);
}
