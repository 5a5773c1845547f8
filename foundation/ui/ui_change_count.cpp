#include "foundation/ui/ui_change_count.h"

#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/stc/stc.h>

namespace {

uint64_t g_changes = 0;

// Repaints and the idle machinery itself (a toolbar looks for its pane manager as it paints and
// falls idle): what happens when nothing else does.
bool ChangesNothing(wxEventType type)
{
    return type == wxEVT_IDLE || type == wxEVT_UPDATE_UI || type == wxEVT_PAINT || type == wxEVT_ERASE_BACKGROUND ||
           type == wxEVT_NC_PAINT || type == wxEVT_STC_PAINTED || type == wxEVT_AUI_FIND_MANAGER ||
           type == wxEVT_AUI_RENDER;
}

// Update-UI runs again from the next idle round on (and in any update the toolkit asks for
// meanwhile).
void Count()
{
    ++g_changes;
    wxUpdateUIEvent::SetUpdateInterval(0);
}

} // namespace

CUiChangeCount::CUiChangeCount()
{
    wxEvtHandler::AddFilter(this);
}

CUiChangeCount::~CUiChangeCount()
{
    wxEvtHandler::RemoveFilter(this);
    wxUpdateUIEvent::SetUpdateInterval(0);
}

int CUiChangeCount::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    // The application hears of an idle round before any window does: an interval of -1 has the
    // windows skip their update in it.
    if (type == wxEVT_IDLE && event.GetEventObject() == wxTheApp) {
        wxUpdateUIEvent::SetUpdateInterval(g_changes == m_nUpdatedAt ? -1 : 0);
        m_nUpdatedAt = g_changes;
    } else if (!ChangesNothing(type)) {
        Count();
    }
    return Event_Skip;
}

void CUiChangeCount::Note()
{
    Count();
    if (wxTheApp)
        wxTheApp->WakeUpIdle();
}
