#include "settings/ui/web_page_opener.h"

#include "platform/shell_open.h"

void CWebPageOpener::Open(const std::string& address, std::function<void(int result)> onEnd)
{
    CommandRunner run = m_RunCommand ? m_RunCommand : CommandRunner(RunShellOpenCommand);
    m_job.Start([run, address](const CancelFlag&, const CBackgroundJob::LogSink&) { return run({"xdg-open", address}); }, {},
                std::move(onEnd));
}
