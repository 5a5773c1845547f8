#pragma once
// Hands results of work on another thread back to the UI thread, for one window: each posted call
// runs on the UI thread through the application's CallAfter, and is dropped when the window has
// been destroyed by then, so a job that outlives its window never reaches a dead one. A poster
// made without a window posts for the application as a whole. Made and destroyed on the UI
// thread; Post and RunOrPost may be called from any thread. Every result that comes back from a
// worker comes through here, in the one queue that keeps them in order.
#include <functional>
#include <memory>
#include <wx/weakref.h>
#include <wx/window.h>

class CUiThreadPoster {
public:
    // Posts for the application: they run whatever window goes.
    CUiThreadPoster() = default;
    explicit CUiThreadPoster(wxWindow* window);

    // Queues work for the UI thread, where it runs only if the window still exists (so it may use
    // the window); false when there is no application to run it.
    bool Post(std::function<void()> work) const;
    // Runs work at once on the UI thread; from another thread, posts it.
    void RunOrPost(std::function<void()> work) const;

private:
    // Shared with the queued calls, so the reference is read only on the UI thread; null for the
    // application's poster.
    std::shared_ptr<const wxWeakRef<wxWindow>> m_pWindow;
};
