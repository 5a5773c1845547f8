#pragma once
// While undo checkpoints are written on a worker (CSnapshotUndo::StartDeferredCheckpoint), the
// windows may draw and lay themselves out, reading what the worker reads, but any other event (a
// key, a click, a menu command, a timer, a posted call, a focus change) waits first until every
// such write has ended: any of them may change what is being written.
#include <wx/event.h>
#include <wx/eventfilter.h>

class CSnapshotUndo;

class CDeferredWriteWait : public wxEventFilter {
public:
    CDeferredWriteWait();
    ~CDeferredWriteWait() override;
    CDeferredWriteWait(const CDeferredWriteWait&) = delete;
    CDeferredWriteWait& operator=(const CDeferredWriteWait&) = delete;

    int FilterEvent(wxEvent& event) override;

    // The owner's deferred checkpoint written on a worker while events wait for it, or at once
    // where nothing would make them wait (no filter installed).
    static void WriteSoon(CSnapshotUndo& owner);

    // Events that only draw, lay out or track the pointer: no handler of them changes a document.
    static bool OnlyShows(wxEventType type);
};
