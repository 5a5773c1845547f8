#include "foundation/background_job.h"

CBackgroundJob::~CBackgroundJob()
{
    Wait();
}

void CBackgroundJob::Start(Work work, LogSink log, Finished finished)
{
    Wait();
    m_cancel.store(0);
    if (!log)
        log = [](const std::string&) {};
    m_thread = std::thread(
        [this, work = std::move(work), log = std::move(log), finished = std::move(finished)] {
            const int result = work(m_cancel, log);
            if (finished)
                finished(result);
        });
}

void CBackgroundJob::RequestStop()
{
    m_cancel.store(1);
}

void CBackgroundJob::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
