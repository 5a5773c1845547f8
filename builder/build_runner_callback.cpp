#include "builder/build_runner_callback.h"

#include "builder/project_builder.h"

bool CBuildRunnerCallback::IsCancelled()
{
    return m_builder.IsCancelled();
}

void CBuildRunnerCallback::PumpMessages()
{
    m_builder.PumpMessages();
}

bool CBuildRunnerCallback::LogOutput(const std::string& line)
{
    if (m_builder.IsCancelled())
        return false;
    m_builder.LogLine(line);
    return true;
}
