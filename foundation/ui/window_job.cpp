#include "foundation/ui/window_job.h"

#include "foundation/ui/ui_thread_poster.h"

// Posts before the first start belong to a run of their own.
CWindowJob::CWindowJob() : m_pRun(std::make_shared<SRun>()) {}

CWindowJob::~CWindowJob()
{
    m_pRun->m_bCurrent = false;
    m_job.Wait();
}

void CWindowJob::Start(CBackgroundJob::Work work, LineHandler onLine, EndHandler onEnd)
{
    // The previous run's thread ends first, so no thread reads m_pRun while it is replaced.
    m_job.Wait();
    m_pRun->m_bCurrent = false;
    m_pRun = std::make_shared<SRun>();
    CBackgroundJob::LogSink log;
    if (onLine)
        log = [run = m_pRun, onLine](const std::string& line) {
            PostFor(run, [onLine, line] { onLine(line); });
        };
    CBackgroundJob::Finished finished;
    if (onEnd)
        finished = [run = m_pRun, onEnd](int result) { PostFor(run, [onEnd, result] { onEnd(result); }); };
    m_job.Start(std::move(work), std::move(log), std::move(finished));
}

void CWindowJob::Post(std::function<void()> call)
{
    PostFor(m_pRun, std::move(call));
}

// Posted to the application rather than the window: the queue outlives any window, and one queue
// keeps the lines and the end of a run in order.
void CWindowJob::PostFor(const std::shared_ptr<SRun>& run, std::function<void()> call)
{
    CUiThreadPoster().Post([run, call = std::move(call)] {
        if (run->m_bCurrent)
            call();
    });
}
