/*
 * Every answer is asked of the build log at the time of the call; no cancel state is kept here.
 */
#include "builder/build_runner_callback.h"

#include "builder/build_log.h"

bool CBuildRunnerCallback::IsCancelled()
{
    return m_log.IsCancelled();
}

void CBuildRunnerCallback::PumpMessages()
{
    m_log.PumpMessages();
}

bool CBuildRunnerCallback::LogOutput(const std::string& line)
{
    if (m_log.IsCancelled())
        return false;
    m_log.LogLine(line);
    return true;
}
