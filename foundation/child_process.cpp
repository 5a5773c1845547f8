/*
 * Spawns a program, passes its captured output to sinks and records how it ended. Start opens a
 * pipe for each stream that has a sink and makes the child the leader of a new process group. Wait
 * then loops: it checks the cancel flag, asks whether the child has ended, polls the pipes for one
 * slice and runs the idle callback. Sinks and callback therefore run on the thread that calls
 * Wait. m_running holds from a successful spawn until Wait sees the end or Detach hands the child
 * to the background reaper.
 */
#include "foundation/child_process.h"

#include "platform/child_reaper.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kSliceMs = 20;
constexpr std::size_t kReadBlock = 65536;

// Leaves -1 behind, which marks a closed end throughout, so closing twice does no harm.
void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// The spawn settings, released on every path out of Start.
class CSpawnSetup {
public:
    CSpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attr);
    }
    ~CSpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    CSpawnSetup(const CSpawnSetup&) = delete;
    CSpawnSetup& operator=(const CSpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
};

// Opens a pipe for a captured stream; both ends close on exec, the child gets a dup2 copy.
int OpenPipe(bool wanted, int fds[2])
{
    if (!wanted)
        return 0;
    return ::pipe2(fds, O_CLOEXEC) == 0 ? 0 : errno;
}

} // namespace

CChildProcess::~CChildProcess()
{
    if (m_running)
        Detach();
    ClosePipes();
}

void CChildProcess::SetOutputSinks(OutputSink out, OutputSink err)
{
    m_out.sink = std::move(out);
    m_err.sink = std::move(err);
}

// The first error stays in rc and skips the later steps; the shared cleanup below then closes
// whichever pipe ends were opened.
int CChildProcess::Start(const std::vector<std::string>& argv, const std::string& workingFolder)
{
    if (m_running)
        return EBUSY;
    if (argv.empty() || argv[0].empty())
        return ENOENT;
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    int rc = OpenPipe(static_cast<bool>(m_out.sink), outPipe);
    if (rc == 0)
        rc = OpenPipe(static_cast<bool>(m_err.sink), errPipe);
    if (rc == 0) {
        CSpawnSetup setup;
        if (outPipe[1] >= 0)
            posix_spawn_file_actions_adddup2(&setup.actions, outPipe[1], STDOUT_FILENO);
        if (errPipe[1] >= 0)
            posix_spawn_file_actions_adddup2(&setup.actions, errPipe[1], STDERR_FILENO);
        // File actions run in the order they were added, so this must follow the dup2 calls: it
        // closes the pipe ends they copy from.
        posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);
        if (!workingFolder.empty())
            posix_spawn_file_actions_addchdir_np(&setup.actions, workingFolder.c_str());

        // Own process group (so cancel reaches grandchildren), no blocked or ignored signals.
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                                  POSIX_SPAWN_SETSIGDEF);
        // Group 0 means the child's own process id becomes the group id, which the kill of -m_pid
        // in Wait relies on.
        posix_spawnattr_setpgroup(&setup.attr, 0);
        posix_spawnattr_setsigmask(&setup.attr, &none);
        posix_spawnattr_setsigdefault(&setup.attr, &all);

        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        rc = posix_spawnp(&m_pid, argv[0].c_str(), &setup.actions, &setup.attr, args.data(), environ);
    }
    // The parent must drop its write ends, or reading would never report end of file after the
    // child closes its own.
    CloseFd(outPipe[1]);
    CloseFd(errPipe[1]);
    if (rc != 0) {
        CloseFd(outPipe[0]);
        CloseFd(errPipe[0]);
        m_pid = 0;
        return rc;
    }
    m_out.fd = outPipe[0];
    m_err.fd = errPipe[0];
    for (int fd : {m_out.fd, m_err.fd}) {
        // Only our read ends become non-blocking; the child's write ends still block when a pipe
        // is full.
        if (fd >= 0)
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    m_running = true;
    m_exitCode = 0;
    m_readError = 0;
    return 0;
}

bool CChildProcess::Wait(const CancelFlag* pCancel)
{
    while (m_running) {
        if (IsCancelled(pCancel)) {
            // The group leader is not reaped yet, so its id still names our group.
            ::kill(-m_pid, SIGKILL);
            int status = 0;
            // SIGKILL cannot be caught, so this blocking wait is for the kill to take effect; a
            // signal to us merely restarts it.
            while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
            }
            Reap(status);
            ClosePipes();
            return false;
        }
        int status = 0;
        pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            Reap(status);
            // The child may have written just before it ended, so what still waits in the pipes is
            // delivered before they close.
            DrainPipes();
            ClosePipes();
            return true;
        }
        if (done < 0 && errno != EINTR) {
            // Reaped elsewhere (SIGCHLD ignored by the program): it has ended, status unknown.
            m_running = false;
            m_exitCode = -1;
            DrainPipes();
            ClosePipes();
            return true;
        }
        PollOnce(kSliceMs);
        if (m_idle)
            m_idle();
    }
    return true;
}

void CChildProcess::PollOnce(int timeoutMs)
{
    pollfd fds[2];
    SPipe* pipes[2];
    nfds_t count = 0;
    for (SPipe* pipe : {&m_out, &m_err}) {
        // A closed pipe must be left out, since a hung-up descriptor would make every poll return
        // at once and turn Wait into a busy loop.
        if (pipe->fd < 0)
            continue;
        fds[count] = pollfd{pipe->fd, POLLIN, 0};
        pipes[count++] = pipe;
    }
    // With no pipe open this is a plain sleep of one slice, which still paces the loop in Wait.
    int ready = ::poll(count ? fds : nullptr, count, timeoutMs);
    if (ready <= 0)
        return;
    for (nfds_t i = 0; i < count; ++i) {
        // Any event counts, not just POLLIN: a hang-up without data has to reach read, which
        // returns 0 and closes the pipe.
        if (fds[i].revents != 0)
            ReadAvailable(*pipes[i], false);
    }
}

void CChildProcess::ReadAvailable(SPipe& pipe, bool toEnd)
{
    // toEnd reads only what is waiting now: a program left running could write for ever.
    int waiting = 0;
    if (toEnd && (::ioctl(pipe.fd, FIONREAD, &waiting) != 0 || waiting <= 0))
        return;
    std::string buffer(kReadBlock, '\0');
    std::size_t left = toEnd ? static_cast<std::size_t>(waiting) : kReadBlock;
    while (left > 0 && pipe.fd >= 0) {
        ssize_t n = ::read(pipe.fd, buffer.data(), std::min(left, kReadBlock));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;
        if (n <= 0) {
            if (n < 0)
                m_readError = errno;
            CloseFd(pipe.fd);
            return;
        }
        pipe.sink(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        left -= static_cast<std::size_t>(n);
        // One read per poll round lets the other stream, the cancel flag and the idle callback
        // have their turn even when this stream never pauses.
        if (!toEnd)
            return;
    }
}

void CChildProcess::DrainPipes()
{
    for (SPipe* pipe : {&m_out, &m_err}) {
        if (pipe->fd >= 0)
            ReadAvailable(*pipe, true);
    }
}

void CChildProcess::ClosePipes()
{
    CloseFd(m_out.fd);
    CloseFd(m_err.fd);
}

void CChildProcess::Reap(int status)
{
    m_running = false;
    // A child ended by SIGKILL (9) gives 137, the convention shells use.
    if (WIFEXITED(status))
        m_exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        m_exitCode = 128 + WTERMSIG(status);
}

void CChildProcess::Detach()
{
    ClosePipes();
    m_running = false;
    // Without a later waitpid the ended child would stay a zombie, as this object no longer waits
    // for it.
    ReapChildWhenItEnds(m_pid);
}
