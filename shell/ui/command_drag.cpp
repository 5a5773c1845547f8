#include "shell/ui/command_drag.h"

#include <utility>
#include <wx/cursor.h>
#include <wx/window.h>

namespace {

// The one drag that runs; a person has one pointer.
struct SRunningDrag {
    wxWindow* m_pSource = nullptr;
    CCommandDrag::Drop m_Drop;
};

SRunningDrag& Running()
{
    static SRunningDrag drag;
    return drag;
}

void OnLeftUp(wxMouseEvent& event);

// Ends the drag with its drop where the button was let go.
void Finish(wxPoint screenPoint)
{
    SRunningDrag ended = std::move(Running());
    Running() = {};
    wxWindow* source = ended.m_pSource;
    source->Unbind(wxEVT_LEFT_UP, &OnLeftUp);
    source->SetCursor(wxNullCursor);
    if (ended.m_Drop)
        ended.m_Drop(screenPoint);
}

// The release ends the drag and goes no further: a toolbar would take it for a click.
void OnLeftUp(wxMouseEvent& event)
{
    auto* window = static_cast<wxWindow*>(event.GetEventObject());
    Finish(window->ClientToScreen(event.GetPosition()));
}

} // namespace

bool CCommandDrag::Start(wxWindow* source, Drop drop)
{
    if (IsRunning() || !source)
        return false;
    Running() = {source, std::move(drop)};
    source->Bind(wxEVT_LEFT_UP, &OnLeftUp);
    source->SetCursor(wxCursor(wxCURSOR_HAND));
    return true;
}

bool CCommandDrag::IsRunning()
{
    return Running().m_pSource != nullptr;
}
