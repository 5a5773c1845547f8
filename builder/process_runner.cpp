#include "builder/process_runner.h"

#include "foundation/child_process.h"
#include "foundation/native_path.h"
#include "foundation/progress.h"

#include <functional>
#include <string_view>

namespace {

// Gathers the pieces one captured stream delivers into whole lines. A line ends at "\n"; a "\r"
// before it is dropped too. Once a line is refused nothing more is delivered.
class CLineAssembler {
public:
    using Deliver = std::function<bool(const std::string&)>;

    explicit CLineAssembler(Deliver deliver) : m_deliver(std::move(deliver)) {}

    void Add(std::string_view piece)
    {
        for (char c : piece) {
            if (c == '\n') {
                DeliverPending();
                continue;
            }
            m_pending.push_back(c);
            if (m_pending.size() >= CProcessRunner::kMaxLine)
                DeliverPending();
        }
    }
    // Hands on what is left after the program's last line break.
    void Finish()
    {
        if (!m_pending.empty())
            DeliverPending();
    }

private:
    void DeliverPending()
    {
        if (!m_pending.empty() && m_pending.back() == '\r')
            m_pending.pop_back();
        if (!m_refused)
            m_refused = !m_deliver(m_pending);
        m_pending.clear();
    }

    Deliver m_deliver;
    std::string m_pending;
    bool m_refused = false;
};

// Appends arg quoted so that the Windows rules of SplitCommandLine read it back unchanged.
void AppendQuoted(std::string& line, const std::string& arg)
{
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) {
        line += arg;
        return;
    }
    line += '"';
    std::size_t backslashes = 0;
    for (char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and the quote escaped; elsewhere they are literal.
        line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        line += c;
        backslashes = 0;
    }
    line.append(backslashes * 2, '\\');
    line += '"';
}

} // namespace

std::string CProcessRunner::JoinArguments(const std::vector<std::string>& arguments)
{
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            text += ' ';
        AppendQuoted(text, arguments[i]);
    }
    return text;
}

std::string CProcessRunner::BuildCommandLine(const std::string& programPath,
                                             const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return programPath;
    return "\"" + programPath + "\" " + JoinArguments(arguments);
}

uint32_t CProcessRunner::Run(CProcessOutputSink& sink, const std::string& programPath,
                             const std::vector<std::string>& arguments,
                             const std::string& workingFolder, uint32_t* pExitCode,
                             uint32_t* pProcessId)
{
    if (sink.IsCancelled())
        return kCancelled;
    if (BuildCommandLine(programPath, arguments).size() > kMaxCommandLine)
        return kBadCommandLine;
    std::vector<std::string> argv{ToNativePath(programPath).string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    CancelFlag stop{0};
    bool stopped = false; // cancelled by the sink, or a line refused
    auto deliverTo = [&](bool (CProcessOutputSink::*handler)(const std::string&)) {
        return [&, handler](const std::string& line) {
            if ((sink.*handler)(line))
                return true;
            stopped = true;
            stop = 1;
            return false;
        };
    };
    CLineAssembler out(deliverTo(&CProcessOutputSink::OnStdOut));
    CLineAssembler err(deliverTo(&CProcessOutputSink::OnStdErr));

    CChildProcess child;
    child.SetOutputSinks([&out](std::string_view piece) { out.Add(piece); },
                         [&err](std::string_view piece) { err.Add(piece); });
    child.SetIdleCallback([&] {
        if (sink.IsCancelled()) {
            stopped = true;
            stop = 1;
        }
        // A stream that cannot be read any more would lose output: stop rather than go on blind.
        if (child.GetReadError() != 0)
            stop = 1;
        sink.PumpMessages();
    });
    std::string folder = workingFolder.empty() ? std::string() : ToNativePath(workingFolder).string();
    if (int rc = child.Start(argv, folder); rc != 0)
        return static_cast<uint32_t>(rc);
    if (pExitCode)
        *pExitCode = 0;
    if (pProcessId)
        *pProcessId = static_cast<uint32_t>(child.GetProcessId());

    // Wait kills and reaps the process group when stop is raised, so nothing outlives this call.
    child.Wait(&stop);
    if (pExitCode)
        *pExitCode = static_cast<uint32_t>(child.GetExitCode());
    if (stopped)
        return kCancelled;
    if (child.GetReadError() != 0)
        return static_cast<uint32_t>(child.GetReadError());
    out.Finish();
    err.Finish();
    if (stopped)
        return kCancelled;
    return 0;
}
