#include "settings/ui/web_page_opener.h"

#include "platform/shell_open.h"

void CWebPageOpener::Open(const std::string& address, std::function<void(int result)> onEnd)
{
    m_job.Start(
        [run = m_RunCommand, address](const CancelFlag& cancel, const CBackgroundJob::LogSink&) {
            const std::vector<std::string> argv = {"xdg-open", address};
            return run ? run(argv) : RunShellOpenCommand(argv, &cancel);
        },
        {}, std::move(onEnd));
}

CWebPageOpener::~CWebPageOpener()
{
    // The opener may take long to give up: the window stops waiting for it as it goes.
    m_job.RequestStop();
}
