#pragma once
// Real servers for transfer tests, listening on 127.0.0.1 only, started by a test and stopped with
// it: an FTP server (pyftpdlib) and OpenSSH's sshd serving SFTP. Each works below a folder the
// test owns, with a throw-away user, password and host key of its own. Server programs die with
// the test process even when it crashes (parent-death signal), and their output is kept for
// diagnosis.
//
// Each server binds port 0 itself and reports the port the system gave it, so no other program
// can take the port between choosing and listening. Before Start returns, the server on that port
// is shown to be this one (its own greeting, its own host key); anything else fails the start.
//
// sshd runs in a private mount namespace in which copies of /etc/passwd, /etc/shadow and
// /etc/group carry the throw-away user (and /run/sshd exists), so the machine's own account files
// are never touched. That needs root; without it, or without sshd, the SFTP tests are skipped.
#include "foundation/child_process.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

enum class EServerStart { Started, Unavailable, Failed };

// One started server program, stopped by ending its process group.
class CServerProcess {
public:
    CServerProcess() = default;
    ~CServerProcess() { Stop(); }
    CServerProcess(const CServerProcess&) = delete;
    CServerProcess& operator=(const CServerProcess&) = delete;

    bool Start(const std::vector<std::string>& argv, std::string* error);
    // Waits until ready(output so far) holds, the program ends or the time is up.
    bool WaitForOutput(const std::function<bool(const std::string&)>& ready, std::chrono::milliseconds timeout);
    bool HasEnded() const { return m_bEnded; }
    std::string GetOutput() const;
    void Stop();

private:
    void Append(std::string_view text);

    CChildProcess m_child;
    CancelFlag m_cancel{0};
    std::thread m_waiter;
    mutable std::mutex m_mutex;
    std::string m_output;
    std::atomic<bool> m_bEnded{false};
};

struct SFtpServerOptions {
    std::string user;      // empty: a name made up for this server alone
    std::string password;  // empty: a password made up for this server alone
    std::string loginFolder = "/";           // the folder PWD names after the login
    std::string permissions = "elradfmwMT";  // pyftpdlib's permission letters
    bool refuseRenameOver = false;           // RNTO onto an existing file is refused
    bool refuseRename = false;               // every RNTO is refused (550)
    bool listUtf8 = true;                    // FEAT lists UTF8 (and OPTS UTF8 ON is taken)
    // How the server reads the bytes of a command line; "mangle": each byte outside ASCII as "?".
    std::string nameEncoding = "utf8";
    bool truncateUploads = false;            // a received file is cut to half its size
    size_t cutUploadsAfter = 0;              // a received file keeps only its first bytes; 226 all the same
    size_t stallUploadsAfter = 0;            // an upload is no longer read after its first bytes
    bool listNames = true;                   // NLST answers (else 502)
    bool offerHash = false;                  // FEAT lists HASH, which answers SHA-256
    bool corruptUploads = false;             // a received file has its last byte changed
    bool refuseSize = false;                 // no SIZE: not in FEAT, not answered (502)
    bool offerMlst = false;                  // FEAT lists MLST
    bool refuseListSizes = false;            // LIST, MLSD and MLST not answered (502)
    bool floodListings = false;              // NLST, LIST and MLSD send names without end
    bool controlBytesInNames = false;        // NLST puts ESC "]0;owned" BEL before every name
    unsigned replyDelayMs = 0;               // every reply waits this long, as from far away
    bool storeNothing = false;               // a received file is answered 226, then removed
    bool renameNothing = false;              // RNTO is answered 250 and renames nothing
    bool upperCaseNames = false;             // file names (with a dot) are stored and read upper-cased
    bool dosListings = false;                // LIST in the DOS form, STAT not answered (502)
    bool requireTls = false;                 // USER answered 550, as by a server that requires TLS

    // Renames onto names that match this pattern (a Python regular expression) are refused (550).
    std::string refuseRenameOnto;
    // Renames onto names that match this pattern are done, then the connection drops before the reply.
    std::string loseRenameReplyOnto;
    // Renames onto names that match this pattern are answered 421 and the connection is closed.
    std::string closeOnRenameOnto;
    // Every connection after the first (the start's own check) gets this reply as its greeting and is
    // closed ("421 ...").
    std::string refusalGreeting;
    // PWD names this folder whatever the current one is.
    std::string pwdFolder;
    // An upload ends after its first bytes with 552 and a closed data connection; what came stays.
    size_t failUploadsAfter = 0;
};

class CLoopbackFtpServer {
public:
    // Serves root (the user's home, "/" on the server); work holds the server's script.
    EServerStart Start(const std::filesystem::path& work, const std::filesystem::path& root,
                       const SFtpServerOptions& options, std::string* reason);
    unsigned GetPort() const { return m_nPort; }
    const SFtpServerOptions& GetOptions() const { return m_options; }
    std::string GetOutput() const { return m_process.GetOutput(); }
    // The command lines received so far, as bytes, one a line (PASS left out).
    std::string GetCommands() const;
    // How many command lines received so far start with verb ("" counts them all).
    size_t CountCommands(const std::string& verb = "") const;
    void Stop() { m_process.Stop(); }

private:
    bool IsOwnServer(std::string* reason) const;

    CServerProcess m_process;
    SFtpServerOptions m_options;
    std::string m_strGreeting;  // the server's own word after "220 "
    unsigned m_nPort = 0;
    std::filesystem::path m_commandLog;
};

class CLoopbackSshServer {
public:
    // Starts sshd with its configuration, host key and account copies in work; the user's home
    // is work/"home", owned by the user. work is made readable for the user.
    EServerStart Start(const std::filesystem::path& work, std::string* reason);
    // SFTP requests the server refuses ("rename,posix-rename"), set before Start.
    void SetDeniedRequests(std::string requests) { m_strDeniedRequests = std::move(requests); }
    // The type of the server's host key (ssh-keygen -t), set before Start.
    void SetHostKeyType(std::string type) { m_strHostKeyType = std::move(type); }
    unsigned GetPort() const { return m_nPort; }
    const std::string& GetUser() const { return m_strUser; }
    const std::string& GetPassword() const { return m_strPassword; }
    const std::filesystem::path& GetHome() const { return m_home; }
    // The server's host key as a known-hosts line for 127.0.0.1 and its port, or the port given
    // (a relay's in front of the server).
    std::string GetKnownHostsLine(unsigned port = 0) const;
    std::string GetOutput() const { return m_pProcess ? m_pProcess->GetOutput() : std::string(); }
    void Stop() { m_pProcess.reset(); }

    // A fresh key pair of the type ssh-keygen -t names in folder; its public key as
    // "<type> <base64>", empty on failure.
    static std::string MakeThrowAwayKey(const std::filesystem::path& folder, const std::string& name,
                                        const std::string& type = "ed25519");

private:
    EServerStart Listen(const std::filesystem::path& work, std::string* reason);
    bool IsOwnServer(std::string* reason) const;

    std::unique_ptr<CServerProcess> m_pProcess;
    unsigned m_nPort = 0;
    std::string m_strUser;
    unsigned m_nUid = 0;
    std::string m_strPassword;
    std::filesystem::path m_home;
    std::string m_strHostKey;  // "ssh-ed25519 <base64>"
    std::string m_strDeniedRequests;
    std::string m_strHostKeyType = "ed25519";
};

// The "SHA256:..." fingerprint ssh-keygen -l prints for the key of a known-hosts line; empty
// when ssh-keygen fails.
std::string SshKeygenSha256(const std::string& knownHostsLine);

// A port on 127.0.0.1 that nothing listens on at the moment, for a client that must be refused.
unsigned FreeLoopbackPort();

// A listening socket on 127.0.0.1 that never accepts: connections are made by the kernel and
// then nothing is ever said, like a server that hangs.
class CSilentListener {
public:
    CSilentListener();
    ~CSilentListener();
    CSilentListener(const CSilentListener&) = delete;
    CSilentListener& operator=(const CSilentListener&) = delete;
    unsigned GetPort() const { return m_nPort; }
    // True when a client has connected (a connection waits to be accepted).
    bool WasConnected() const;
    // Stops listening: the connections still waiting to be accepted are reset.
    void HangUp();

private:
    std::atomic<int> m_fd{-1};
    unsigned m_nPort = 0;
};

// A TCP relay on 127.0.0.1 in front of a server port, whose connections can all be cut at once,
// as a network that fails in the middle of a transfer.
class CCuttableProxy {
public:
    explicit CCuttableProxy(unsigned targetPort);
    ~CCuttableProxy();
    CCuttableProxy(const CCuttableProxy&) = delete;
    CCuttableProxy& operator=(const CCuttableProxy&) = delete;
    unsigned GetPort() const { return m_nPort; }
    // Closes every relayed connection and stops listening; returns once they are closed.
    void Cut();
    // Stops relaying while keeping every connection open: a server that falls silent.
    void Freeze();

private:
    void Run();
    void Wake();

    std::atomic<bool> m_bCut{false};
    std::atomic<bool> m_bFrozen{false};

    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    unsigned m_nPort = 0;
    unsigned m_nTarget;
    std::thread m_thread;
};

// A TCP relay on 127.0.0.1 in front of a server port that holds every chunk the server sends for
// a while before passing it on, as a server some way off answers late; what the client sends goes
// through at once. Chunks in flight are held side by side, so a stream of them keeps its pace.
class CSlowRelay {
public:
    CSlowRelay(unsigned targetPort, std::chrono::milliseconds delay);
    ~CSlowRelay();
    CSlowRelay(const CSlowRelay&) = delete;
    CSlowRelay& operator=(const CSlowRelay&) = delete;
    unsigned GetPort() const { return m_nPort; }
    // The times the server answered after the client had said something: its round trips.
    size_t CountRoundTrips() const { return m_nRoundTrips; }

private:
    struct SPair;
    void Run();

    std::chrono::milliseconds m_delay;
    std::atomic<bool> m_bStop{false};
    std::atomic<size_t> m_nRoundTrips{0};
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    unsigned m_nPort = 0;
    unsigned m_nTarget;
    std::thread m_thread;
};
