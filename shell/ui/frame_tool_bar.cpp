#include "shell/ui/frame_tool_bar.h"

#include <optional>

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

wxVisualAttributes CFrameToolBar::GetDefaultAttributes() const
{
    std::optional<wxVisualAttributes>& attributes = SharedAttributes();
    if (!attributes)
        attributes = wxAuiToolBar::GetDefaultAttributes();
    return *attributes;
}
