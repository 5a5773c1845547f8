#pragma once
// When the screens panes rebuild after the project's screen lists changed. A reload may be asked
// for from a worker (the version-1.0 importer replaces the project inside a document job): then
// nothing is touched there and the reload is handed to the UI thread. On the UI thread, while a
// document job runs, the panes let go of their screens at once and reload once the job has
// ended; every request that arrives meanwhile joins that one reload.
#include <functional>
#include <memory>
#include <mutex>

class CScreenPaneReloadGate {
public:
    struct SHooks {
        std::function<bool()> m_IsUiThread;
        // Runs the call on the UI thread later; callable from any thread.
        std::function<void(std::function<void()>)> m_PostToUiThread;
        std::function<bool()> m_IsDocumentJobRunning;
        // Runs the call on the UI thread once the running document job has ended.
        std::function<void(std::function<void()>)> m_CallAfterDocumentJob;
        // The panes and the preview follow none of their screens.
        std::function<void()> m_DetachPanes;
        std::function<void(bool selectFirstClientScreen)> m_ReloadPanes;
    };

    explicit CScreenPaneReloadGate(SHooks hooks);

    // From any thread.
    void Request(bool selectFirstClientScreen);

private:
    struct SState {
        std::mutex m_Mutex;
        bool m_bPosted = false;        // a request is on its way to the UI thread
        bool m_bWaitingForJob = false; // a reload waits for the document job's end (UI thread only)
        bool m_bSelectFirst = false;   // what the requests on their way asked for
    };

    static void OnUiThread(const std::shared_ptr<SState>& state, const std::shared_ptr<const SHooks>& hooks,
                           bool selectFirst);

    std::shared_ptr<const SHooks> m_pHooks;
    std::shared_ptr<SState> m_pState;
};
