#pragma once
// One piece of work off the caller's thread: the thread, the cancel flag the work polls, the sink
// of its log lines and the end handshake. The owner starts the job, may request a stop, and waits
// for the thread; the work gets the cancel flag and the log sink, and once it has returned the
// finished callback gets its result, still on the job's thread. Callers that need the lines and
// the end on another thread (a window's) post them there from the two callbacks.
//
// Questions the work asks through the notifier while its owner joins it are withdrawn
// (CJobQuestions): the owner may be the thread that would show them.
//
// A job may read what the UI thread owns only under a rule that keeps the UI thread off it. The
// deferred undo write (CSnapshotUndo::StartDeferredCheckpoint) reads the open document on its
// worker while the windows go on: the application's event filter (CDeferredWriteWait) holds every
// event until the write has ended, except those that only show (paint, size, idle, update-UI and
// the pointer's moves), so no handler of those may change the document. A debug check holds the
// handlers to it: each runs inside a CShowOnlyHandlerScope (see CDeferredWriteRuleApp), and a
// change an undo owner begins there while a write runs fails a toolkit assertion.
#include "foundation/job_questions.h"
#include "foundation/progress.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

class CBackgroundJob {
public:
    using LogSink = std::function<void(const std::string& line)>;
    using Work = std::function<int(const CancelFlag& cancel, const LogSink& log)>;
    using Finished = std::function<void(int result)>;

    CBackgroundJob() = default;
    // Waits for a running job; it is not stopped, so whatever it was doing completes.
    ~CBackgroundJob();
    CBackgroundJob(const CBackgroundJob&) = delete;
    CBackgroundJob& operator=(const CBackgroundJob&) = delete;

    // Runs work on a new thread with a cleared cancel flag, then finished with its result. A
    // previous run is waited for first. log and finished may be empty; the log sink given to the
    // work is never empty (lines go nowhere without one).
    void Start(Work work, LogSink log = {}, Finished finished = {});
    // Sets the cancel flag that the running work polls; the work decides when it stops.
    void RequestStop();
    bool IsStopRequested() const { return IsCancelled(&m_cancel); }
    // Joins the thread: the work and the finished callback have returned. The questions the work
    // is waiting on, or asks from now on, take their safe answers. Nothing when no thread is
    // left to wait for.
    void Wait();
    // A question asked about the running work (its owner's "stop it?"): withdrawn when the job is
    // joined, as the work's own are; at once when no thread is left to wait for.
    void AddQuestion(const std::shared_ptr<CWorkerQuestion>& question);
    // A thread was started and not yet waited for.
    bool IsStarted() const { return m_thread.joinable(); }

private:
    CancelFlag m_cancel{0};
    // One set per run: a withdrawn run's questions never reach the next.
    std::shared_ptr<CJobQuestions> m_pQuestions;
    std::thread m_thread;
};
