#include "foundation/ui/ui_change_count.h"

#include <wx/app.h>
#include <wx/aui/framemanager.h>
#include <wx/stc/stc.h>

namespace {

const CUiChangeCount* g_installed = nullptr;
uint64_t g_changes = 0;

// Repaints and the idle machinery itself (a toolbar looks for its pane manager as it paints and
// falls idle): what happens when nothing else does.
bool ChangesNothing(wxEventType type)
{
    return type == wxEVT_IDLE || type == wxEVT_UPDATE_UI || type == wxEVT_PAINT || type == wxEVT_ERASE_BACKGROUND ||
           type == wxEVT_NC_PAINT || type == wxEVT_STC_PAINTED || type == wxEVT_AUI_FIND_MANAGER ||
           type == wxEVT_AUI_RENDER;
}

} // namespace

CUiChangeCount::CUiChangeCount()
{
    g_installed = this;
    wxEvtHandler::AddFilter(this);
}

CUiChangeCount::~CUiChangeCount()
{
    wxEvtHandler::RemoveFilter(this);
    if (g_installed == this)
        g_installed = nullptr;
}

int CUiChangeCount::FilterEvent(wxEvent& event)
{
    if (!ChangesNothing(event.GetEventType()))
        ++g_changes;
    return Event_Skip;
}

uint64_t CUiChangeCount::Current()
{
    return g_installed ? g_changes : ++g_changes;
}

void CUiChangeCount::Note()
{
    ++g_changes;
    if (wxTheApp)
        wxTheApp->WakeUpIdle();
}
