/*
 * Makes events that may change a document wait for deferred undo writes, by filtering events
 * before their handlers run. The count of installed filters tells WriteSoon whether a write may be
 * left running.
 */
#include "foundation/ui/deferred_write_wait.h"

#include "foundation/snapshot_undo.h"

#include <atomic>
#include <wx/event.h>

namespace {

std::atomic<int> g_nInstalled{0};

} // namespace

CDeferredWriteWait::CDeferredWriteWait()
{
    wxEvtHandler::AddFilter(this);
    ++g_nInstalled;
}

CDeferredWriteWait::~CDeferredWriteWait()
{
    --g_nInstalled;
    wxEvtHandler::RemoveFilter(this);
}

void CDeferredWriteWait::WriteSoon(CSnapshotUndo& owner)
{
    if (g_nInstalled.load() > 0)
        owner.StartDeferredCheckpoint();
    else
        owner.TakeDeferredCheckpoint();
}

int CDeferredWriteWait::FilterEvent(wxEvent& event)
{
    if (CSnapshotUndo::IsAnyDeferredWriteStarted() && !OnlyShows(event.GetEventType()))
        CSnapshotUndo::WaitForDeferredWrites();
    // The filter only delays: the event goes on to its usual handlers.
    return Event_Skip;
}

bool CDeferredWriteWait::OnlyShows(wxEventType type)
{
    return type == wxEVT_PAINT || type == wxEVT_ERASE_BACKGROUND || type == wxEVT_SIZE || type == wxEVT_MOVE ||
           type == wxEVT_IDLE || type == wxEVT_UPDATE_UI || type == wxEVT_MOTION || type == wxEVT_ENTER_WINDOW ||
           type == wxEVT_LEAVE_WINDOW || type == wxEVT_SET_CURSOR;
}
