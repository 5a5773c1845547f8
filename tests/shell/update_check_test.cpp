#include "foundation/preferences.h"
#include "shell/update_check_scheduler.h"
#include "shell/update_version_check.h"
#include "tests/project/design_doc_fixture.h"
#include "tests/support/outside_tool.h"
#include "tests/support/scratch_folder.h"

#include <arpa/inet.h>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Answers every request on 127.0.0.1 with the same status and body until stopped.
class CLoopbackHttpServer {
public:
    // The port is left at 0, so the system picks a free one and getsockname tells which. Listening
    // starts before the thread does, so a client can connect as soon as the constructor returns,
    // even before the first accept.
    explicit CLoopbackHttpServer(std::string body, std::string status = "200 OK")
        : m_strBody(std::move(body)), m_strStatus(std::move(status))
    {
        m_nSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_nSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(m_nSocket, reinterpret_cast<sockaddr*>(&address), &length);
        m_nPort = ntohs(address.sin_port);
        listen(m_nSocket, 4);
        // Started last, because Serve uses the socket, the texts and the stop flag from its first
        // moment.
        m_Thread = std::thread([this] { Serve(); });
    }
    ~CLoopbackHttpServer()
    {
        // The order matters: the flag stops a further round, shutdown wakes a thread blocked in
        // accept, and only then can join return. Closing the socket alone need not wake it, and a
        // thread left unjoined would end the program.
        m_bStop = true;
        shutdown(m_nSocket, SHUT_RDWR);
        close(m_nSocket);
        m_Thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_nPort) + "/version.txt"; }

private:
    void Serve()
    {
        while (!m_bStop) {
            const int client = accept(m_nSocket, nullptr, nullptr);
            // This is the usual way out, taken when the destructor shuts the socket down.
            if (client < 0)
                return;
            std::string request;
            char chunk[1024];
            // A request may arrive in pieces, so reading goes on to the blank line that ends its
            // headers. When the client stops sending early, the answer is sent all the same.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = recv(client, chunk, sizeof chunk, 0);
                if (got <= 0)
                    break;
                request.append(chunk, static_cast<size_t>(got));
            }
            // Every answer carries a Location, so a check that followed redirects would have
            // somewhere to go. No length is given: closing the connection marks the end of the
            // body.
            const std::string response = "HTTP/1.1 " + m_strStatus +
                                         "\r\nContent-Type: text/plain\r\nLocation: "
                                         "https://example.org/\r\nConnection: close\r\n\r\n" +
                                         m_strBody;
            // A client may hang up before reading everything, for instance when the body is too
            // large; the flag turns the resulting SIGPIPE, which would end the test program, into
            // an error code.
            send(client, response.data(), response.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    std::string m_strBody;
    std::string m_strStatus;
    int m_nSocket = -1;
    int m_nPort = 0;
    // Written by the destroying thread while the serving thread reads it.
    std::atomic<bool> m_bStop = false;
    std::thread m_Thread;
};

// Starts a server for this one check and stops it on return, so no answer can leak into the next
// case.
EUpdateCheckResult CheckAgainst(const std::string& body, CUpdateAnswer* answer, std::string* error)
{
    CLoopbackHttpServer server(body);
    return CUpdateVersionCheck::Check(server.Url(), "3.0.0", answer, error);
}

} // namespace

TEST(UpdateVersionCheck, LoopbackAnswersNewerSameGarbageOversized)
{
    CUpdateAnswer answer;
    std::string error;
    EXPECT_EQ(CheckAgainst("3.0.1\nhttps://example.org/ravolin/3.0.1\n", &answer, &error),
              EUpdateCheckResult::kNewer) << error;
    EXPECT_EQ(answer.m_strVersion, "3.0.1");
    // The page address comes without the newline that ends its line.
    EXPECT_EQ(answer.m_strPage, "https://example.org/ravolin/3.0.1");
    // Missing parts count as zero, so 3.0 equals 3.0.0, and lines may end in CR LF.
    EXPECT_EQ(CheckAgainst("3.0\r\nhttps://example.org/\r\n", &answer, &error), EUpdateCheckResult::kSame);
    // An older version on the server gives the same result as an equal one: there is nothing to
    // offer.
    EXPECT_EQ(CheckAgainst("2.9.9.9\nhttps://example.org/\n", &answer, &error), EUpdateCheckResult::kSame);

    // Among the refused answers are a page that is not a web address and an extra third line, each
    // behind a readable version number, so a good first line is not enough.
    for (const std::string& bad : {std::string("<html>Not found</html>"), std::string("3.1\nfile:///etc/passwd\n"),
                                   std::string("3.1\nhttps://x.org/\nmore\n"), std::string()}) {
        error.clear();
        EXPECT_EQ(CheckAgainst(bad, &answer, &error), EUpdateCheckResult::kError) << bad;
        EXPECT_EQ(error, "The update check's answer cannot be read.") << bad;
    }
    // The first two lines are well formed; it is the size alone that makes this an error, with a
    // message of its own.
    EXPECT_EQ(CheckAgainst("3.1\nhttps://x.org/\n" + std::string(10000, ' '), &answer, &error),
              EUpdateCheckResult::kError);
    EXPECT_EQ(error, "The update check's answer is too large.");
}

// Only a 200 answer is the page; a well-formed body behind any other status is no answer.
TEST(UpdateVersionCheck, OnlyA200AnswerCounts)
{
    const std::string body = "3.0.1\nhttps://example.org/ravolin/3.0.1\n";
    // The first two would be redirects to follow, and 203 is a success code like 200; none of them
    // is accepted.
    for (const char* status : {"302 Found", "301 Moved Permanently", "203 Non-Authoritative Information"}) {
        CLoopbackHttpServer server(body, status);
        CUpdateAnswer answer;
        std::string error;
        EXPECT_EQ(CUpdateVersionCheck::Check(server.Url(), "3.0.0", &answer, &error),
                  EUpdateCheckResult::kError)
            << status;
        // The message names just the status number, the first three characters here.
        EXPECT_EQ(error, "The update check failed: the server answered " +
                             std::string(status).substr(0, 3) + ".");
    }
}

// A server that takes the connection and never answers: a cancelled check ends at once instead
// of waiting for the time limit.
TEST(UpdateVersionCheck, ACancelEndsACheckThatWaitsForTheServer)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    // The system completes connections to a listening socket by itself, so the client connects
    // although accept is never called.
    ASSERT_EQ(listen(listener, 4), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/v.txt";

    // The flag is raised before the check starts, so the outcome does not depend on timing.
    CancelFlag cancel{1};
    CUpdateAnswer answer;
    std::string error;
    EXPECT_EQ(CUpdateVersionCheck::Check(url, "3.0.0", &answer, &error, &cancel), EUpdateCheckResult::kError);
    EXPECT_EQ(error, "The update check was cancelled.");
    close(listener);
}

TEST(UpdateVersionCheck, OnlyHttpsOrLoopbackHttpIsAsked)
{
    // Both scheme and host count: plain http passes only for this machine, and ftp is refused even
    // there.
    struct Case {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://updates.example.org/ravolin.txt", true}, {"http://127.0.0.1:8080/v", true},
        {"http://localhost/v", true},                      {"http://[::1]:81/v", true},
        {"http://updates.example.org/v", false},           {"ftp://127.0.0.1/v", false},
        {"file:///etc/passwd", false},                     {"not an address", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUpdateVersionCheck::IsAllowedAddress(c.url, nullptr), c.allowed) << c.url;
    CUpdateAnswer answer;
    std::string error;
    // Check applies the same rule itself and puts the refused address into its message.
    EXPECT_EQ(CUpdateVersionCheck::Check("http://updates.example.org/v", "3.0.0", &answer, &error),
              EUpdateCheckResult::kError);
    EXPECT_EQ(error, "The update check address must use https: http://updates.example.org/v");
    EXPECT_EQ(CUpdateVersionCheck::Check("", "3.0.0", &answer, &error), EUpdateCheckResult::kNoAddress);
}

namespace {

// openssl's TLS test server on 127.0.0.1, on a port the system picks; stopped when the object goes.
class COpensslServer {
public:
    COpensslServer(const std::string& cert, const std::string& key)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        // The child becomes the server with its output going into the pipe, from which the parent
        // learns the port.
        m_pid = fork();
        if (m_pid == 0) {
            // Standard output is now a second handle to the pipe's writing end, so both original
            // ones can be closed.
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execlp("openssl", "openssl", "s_server", "-www", "-accept", "127.0.0.1:0", "-cert", cert.c_str(),
                   "-key", key.c_str(), static_cast<char*>(nullptr));
            // Reached only when openssl could not be started. _exit leaves without running the
            // exit handlers and buffer flushes copied from the test program.
            _exit(127);
        }
        // The parent must drop its own writing end, or reading would never come to an end after a
        // child that failed to start.
        close(out[1]);
        m_out = fdopen(out[0], "r");
        // It names the address it listens on once it does ("ACCEPT 127.0.0.1:<port>"), and ends its
        // output without one when it cannot start.
        char line[256];
        while (m_out && std::fgets(line, sizeof line, m_out)) {
            if (std::sscanf(line, "ACCEPT 127.0.0.1:%d", &m_nPort) == 1)
                break;
        }
    }
    ~COpensslServer()
    {
        // The check is needed because kill with a pid of -1, the value left by a failed start,
        // would signal every process the user may signal.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            // Waits for the end, so that no dead child is left behind and the port is free again.
            waitpid(m_pid, nullptr, 0);
        }
        if (m_out)
            std::fclose(m_out);
    }
    // A copy would stop the same process and close the same file a second time.
    COpensslServer(const COpensslServer&) = delete;
    COpensslServer& operator=(const COpensslServer&) = delete;

    // The port it listens on; 0 when it did not start.
    int Port() const { return m_nPort; }

private:
    pid_t m_pid = -1;
    // Kept open while it runs: its later lines must not meet a closed pipe.
    FILE* m_out = nullptr;
    int m_nPort = 0;
};

} // namespace

TEST(UpdateVersionCheck, SelfSignedHttpsServerIsRefused)
{
    const CScratchFolder folder("tls");
    const std::string cert = folder.PathOf("cert.pem"), key = folder.PathOf("key.pem");
    // The key is written without a passphrase, so the server can start without asking for one. The
    // paths are quoted because the line goes through a shell.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -keyout '" +
                             key + "' -out '" + cert + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0)
        RV_MISSING_TOOL() << "openssl cannot make a certificate here";
    // Declared after the folder, so the server is stopped before its certificate and key are
    // removed.
    const COpensslServer server(cert, key);
    ASSERT_NE(server.Port(), 0) << "openssl s_server did not start";
    CUpdateAnswer answer;
    std::string error;
    const EUpdateCheckResult result = CUpdateVersionCheck::Check(
        "https://localhost:" + std::to_string(server.Port()) + "/", "3.0.0", &answer, &error);
    EXPECT_EQ(result, EUpdateCheckResult::kError);
    // The reason has to be the certificate; a check that failed for another cause, such as no
    // connection, must not pass.
    EXPECT_NE(error.find("certificate"), std::string::npos) << error;
}

TEST(UpdateVersionCheck, VersionsCompareNumberByNumber)
{
    // Compared as text, 3.0.10 would come before 3.0.9 and 10.0 before 9.9.9.
    EXPECT_LT(CUpdateVersionCheck::CompareVersions("3.0.9", "3.0.10"), 0);
    EXPECT_EQ(CUpdateVersionCheck::CompareVersions("3.0", "3.0.0.0"), 0);
    EXPECT_GT(CUpdateVersionCheck::CompareVersions("10.0", "9.9.9"), 0);
}

class UpdateCheckSchedulerTest : public DesignDocTest {};

TEST_F(UpdateCheckSchedulerTest, DayRuleDecidesAndTheSettingsAreSavedEveryTime)
{
    // A fixed day number keeps the test independent of the clock.
    const uint32_t today = 2460000;
    struct Case {
        bool enabled;
        uint32_t lastDay;
        bool due;
    } cases[] = {
        {true, today, false}, {true, today - 9, false}, {true, today - 10, true},
        {true, today + 3, true}, {false, today - 100, false},
    };
    // With a frequency of 10 days, 9 days since the last check are too few and 10 are enough. A
    // last day in the future also makes a check due, so a wrong date cannot hold checks back until
    // it is reached. Switched off, even 100 days do not count.
    for (const Case& c : cases) {
        CPreferences& prefs = m_doc->Environment().Preferences();
        prefs.m_bUpdateEnabled = c.enabled;
        prefs.m_nUpdateFrequency = 10;
        prefs.m_nJulianLastUpdateDate = c.lastDay;
        prefs.Save();
        int checks = 0;
        CUpdateCheckScheduler scheduler;
        EXPECT_EQ(scheduler.RunIfDue(prefs, today, [&] { ++checks; }), c.due) << c.lastDay;
        EXPECT_EQ(checks, c.due ? 1 : 0);
        // A fresh object is loaded, so the values come from what was saved and not from the one in
        // memory.
        CPreferences reread;
        reread.Load();
        // The date moves to today only when a check ran; otherwise the old one stays, or the wait
        // would start again at every run.
        EXPECT_EQ(reread.m_nJulianLastUpdateDate, c.due ? today : c.lastDay);
        EXPECT_EQ(reread.m_bUpdateEnabled, c.enabled ? 1 : 0);
    }
}
