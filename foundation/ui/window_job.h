#pragma once
// A CBackgroundJob that belongs to a window: its log lines and its end come back to the UI
// thread, and whatever arrives after the window has gone (this object with it) or after the job
// was started again is dropped. Make it a member of the window that shows the results, so that
// the window waits for the thread before its other members go.
#include "foundation/background_job.h"

#include <functional>
#include <memory>
#include <string>

class CWindowJob {
public:
    using LineHandler = std::function<void(const std::string& line)>;
    using EndHandler = std::function<void(int result)>;

    CWindowJob();
    // Drops what the job still posts, then waits for its thread.
    ~CWindowJob();
    CWindowJob(const CWindowJob&) = delete;
    CWindowJob& operator=(const CWindowJob&) = delete;

    // On the UI thread: starts the work; each line it logs reaches onLine and its result reaches
    // onEnd, both later on the UI thread and in the order they were sent. Either may be empty.
    void Start(CBackgroundJob::Work work, LineHandler onLine, EndHandler onEnd);
    void RequestStop() { m_job.RequestStop(); }
    bool IsStopRequested() const { return m_job.IsStopRequested(); }
    // Joins the thread; what it posted still arrives.
    void Wait() { m_job.Wait(); }
    // A question about the running job, closed by itself (withdrawn) when the job is joined.
    void AddQuestion(const std::shared_ptr<CWorkerQuestion>& question) { m_job.AddQuestion(question); }
    bool IsStarted() const { return m_job.IsStarted(); }

    // From the job's thread: runs call on the UI thread after what was posted before, unless the
    // run is no longer the current one by then.
    void Post(std::function<void()> call);

private:
    // Whether posts of one run are still wanted; read and written on the UI thread only.
    struct SRun {
        bool m_bCurrent = true;
    };
    static void PostFor(const std::shared_ptr<SRun>& run, std::function<void()> call);

    std::shared_ptr<SRun> m_pRun;
    CBackgroundJob m_job;
};
