/*
 * Hands each document to a command runner inside a background job, then reports the result on the
 * UI thread. Open gives the job its own copies of the runner, path and kind. Ended openings stay
 * in the list, marked, until the next Open sweeps them out or the whole object goes.
 */
#include "foundation/ui/desktop_opener.h"

#include "foundation/notifier.h"
#include "foundation/shell_document_opener.h"
#include "platform/shell_open.h"

#include <algorithm>

CDesktopOpener::CDesktopOpener()
    : m_runner([](const std::vector<std::string>& argv, const CancelFlag& cancel) { return RunShellOpenCommand(argv, &cancel); })
{
}

CDesktopOpener::CDesktopOpener(CommandRunner runner) : m_runner(std::move(runner)) {}

CDesktopOpener::~CDesktopOpener()
{
    // All jobs are asked to stop before the list destroys the first of them.
    for (const auto& opening : m_openings)
        opening->m_job.RequestStop();
}

void CDesktopOpener::Open(const std::filesystem::path& path, const std::string& kind, DoneHandler done)
{
    DropEnded();
    auto opening = std::make_unique<SOpening>();
    SOpening* started = opening.get();
    // The work writes the text and the end handler reads it, so both share ownership.
    auto error = std::make_shared<std::string>();
    CBackgroundJob::Work work = [runner = m_runner, path, kind, error](const CancelFlag& cancel, const CBackgroundJob::LogSink&) {
        CShellDocumentOpener opener([&runner, &cancel](const std::vector<std::string>& argv) { return runner(argv, cancel); });
        const bool opened = opener.OpenDocument(path, kind, false);
        *error = opener.GetErrorText();
        return opened ? 1 : 0;
    };
    // The job's end comes back only while this opening is kept, so started is alive then.
    started->m_job.Start(std::move(work), {}, [started, kind, error, done = std::move(done)](int opened) {
        // The entry is marked rather than erased, since erasing it would destroy the job whose end
        // handler is running.
        started->m_bEnded = true;
        if (!opened)
            NotifyError(CShellDocumentOpener::GetFailureMessage(kind, *error));
        if (done)
            done(opened != 0);
    });
    m_openings.push_back(std::move(opening));
}

size_t CDesktopOpener::GetPendingCount() const
{
    return static_cast<size_t>(std::count_if(m_openings.begin(), m_openings.end(), [](const auto& opening) { return !opening->m_bEnded; }));
}

void CDesktopOpener::DropEnded()
{
    m_openings.remove_if([](const auto& opening) { return opening->m_bEnded; });
}
