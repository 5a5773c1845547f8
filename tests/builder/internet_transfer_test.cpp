/*
 * Drives CInternetTransfer against FTP servers on the loopback address and compares its results,
 * error codes, progress reports and the files on the server's side. The main fixture starts a
 * server over a scratch folder, and its short helpers fill in user, password, port and time-out
 * for each call. A recording engine collects reports and can answer them, which is how cancelling
 * and refusing are tested; a stepping clock makes rates and remaining times exact. The second
 * fixture has no FTP server, for refused connections and for a listener that never speaks.
 */
#include "builder/internet_transfer.h"

#include "tests/builder/support/loopback_servers.h"
#include "tests/builder/support/stall_release.h"
#include "tests/builder/support/transfer_test_support.h"
#include "tests/support/outside_tool.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ByteArray = CInternetTransfer::ByteArray;

namespace {

// In seconds, and generous for a loopback server; the tests of the time-out itself pass their own
// value.
constexpr uint32_t kTimeout = 10;

// Each test gets its own scratch folder and server. The served root is "root" inside that folder,
// and "/pub" is the login folder unless a test restarts the server with other options.
class FtpTransferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Whatever the environment says, these requests go straight to the loopback server.
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        ASSERT_FALSE(m_temp.Path().empty());
        // Made before the server starts, since "/pub" is the folder the login leads to.
        fs::create_directories(Root() / "pub");
        StartServer(Options("/pub"));
    }
    void TearDown() override
    {
        // There is no server yet if the set-up stopped at the check of the scratch folder.
        if (m_server)
            m_server->Stop();
    }

    // The default permissions let the tests upload, fetch, delete and create folders; the test of
    // a refused upload passes a shorter string.
    static SFtpServerOptions Options(const std::string& loginFolder, const std::string& permissions = "elradfmwMT")
    {
        SFtpServerOptions options;
        options.loginFolder = loginFolder;
        options.permissions = permissions;
        return options;
    }
    // May be called again within a test: it stops the running server and replaces it, while the
    // files under Root() stay. A missing tool or a failed start leaves this helper alone, so a
    // test that calls it must check IsSkipped() and HasFatalFailure() before going on.
    void StartServer(const SFtpServerOptions& options)
    {
        if (m_server)
            m_server->Stop();
        m_server = std::make_unique<CLoopbackFtpServer>();
        std::string reason;
        EServerStart started = m_server->Start(m_temp.Path(), Root(), options, &reason);
        if (started == EServerStart::Unavailable)
            RV_MISSING_TOOL() << reason;
        ASSERT_EQ(started, EServerStart::Started) << reason;
    }

    fs::path Root() const { return m_temp.Path() / "root"; }
    // The address carries no port; that goes to the engine as a separate argument.
    static std::string Url(const std::string& path) { return "ftp://127.0.0.1" + path; }
    const std::string& User() const { return m_server->GetOptions().user; }
    const std::string& Password() const { return m_server->GetOptions().password; }
    // Asked of the current server at each call, so the helpers still reach the right one after a
    // restart.
    unsigned Port() const { return m_server->GetPort(); }

    int Put(CInternetTransfer& engine, const std::string& url, const std::string& data, bool passive = true)
    {
        ByteArray bytes(data.begin(), data.end());
        return engine.FtpPutFromMemory(url, &bytes, User(), Password(), "", Port(), kTimeout, false, passive);
    }
    // Uses passive mode; the test of active mode calls the engine directly.
    int PutFile(CInternetTransfer& engine, const std::string& url, const std::string& localPath)
    {
        return engine.FtpPutFile(url, localPath, User(), Password(), "", Port(), kTimeout, false, true);
    }
    int Get(CInternetTransfer& engine, const std::string& url, std::string& data)
    {
        // Starts with one byte, so that an empty result proves the engine cleared the array and
        // did not merely leave it alone.
        ByteArray bytes = {'x'};
        int result = engine.FtpGetToMemory(url, &bytes, User(), Password(), "", Port(), kTimeout, false, true);
        data.assign(bytes.begin(), bytes.end());
        return result;
    }
    int Delete(CInternetTransfer& engine, const std::string& url)
    {
        return engine.FtpDeleteFile(url, User(), Password(), "", Port(), kTimeout, false, true);
    }
    int RemoveFolder(CInternetTransfer& engine, const std::string& url)
    {
        return engine.FtpRemoveFolder(url, User(), Password(), "", Port(), kTimeout, false, true);
    }

    // Declared before the server, so it is destroyed after it and the served folder outlasts the
    // server object.
    CScratchFolder m_temp;
    std::unique_ptr<CLoopbackFtpServer> m_server;
};

using Folders = std::list<std::string>;

TEST_F(FtpTransferTest, SendsIntoMissingFoldersAndFetchesBack)
{
    CRecordingTransfer engine;
    std::string data = PatternBytes(3000);
    ASSERT_EQ(Put(engine, Url("/pub/a/b/file.bin"), data), 0) << engine.m_strErrorText;
    EXPECT_EQ(engine.m_dwLastError, 0u);
    // Listed from the deepest folder upwards. "/pub" existed already and is therefore not in the
    // list.
    EXPECT_EQ(engine.m_createdFolders, (Folders{"/pub/a/b", "/pub/a"}));
    EXPECT_EQ(ReadWholeFile(Root() / "pub/a/b/file.bin"), data);

    // A second engine, so that the reports and the folder list below belong to the download alone.
    CRecordingTransfer fetcher;
    std::string fetched;
    ASSERT_EQ(Get(fetcher, Url("/pub/a/b/file.bin"), fetched), 0) << fetcher.m_strErrorText;
    EXPECT_EQ(fetched, data);
    EXPECT_TRUE(fetcher.m_createdFolders.empty());
    std::vector<STransferReport> reports = fetcher.DataReports();
    // Guards front() and back(), and asks for a report at the start as well as one at the end.
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.front().total, 3000u);  // the size looked up before the download
    EXPECT_EQ(reports.front().done, 0u);
    EXPECT_EQ(reports.front().timeLeft, "00:00");
    EXPECT_EQ(reports.back().done, 3000u);
    EXPECT_EQ(reports.back().total, 3000u);
}

TEST_F(FtpTransferTest, PlacesPathsBelowTheLoginFolder)
{
    struct SCase {
        const char* login;
        const char* path;
        const char* stored;  // below the served root
        Folders created;
    };
    // The path is taken as lying below the login folder, and a leading part equal to that folder
    // is not doubled. Created folders are given as the server sees them, so login "/home/u" with
    // "/a/b/file.bin" lists "/home/u/a/b" first. Backslashes separate folders just as slashes do,
    // and "." and ".." are resolved beforehand: "g" in the last case is never created. Cases with
    // the same login folder share its files, so each needs folder names not used before, or its
    // list of created folders would come out shorter.
    const SCase cases[] = {
        {"/pub", "/pub/a/b/file.bin", "pub/a/b/file.bin", {"/pub/a/b", "/pub/a"}},
        {"/home/u", "/a/b/file.bin", "home/u/a/b/file.bin", {"/home/u/a/b", "/home/u/a"}},
        {"/pub", "/file.bin", "pub/file.bin", {}},
        // A folder whose name merely starts like the login folder is not cut.
        {"/pub", "/public/x.bin", "pub/public/x.bin", {"/pub/public"}},
        {"/pub", "/pub\\c%5Cd/file.bin", "pub/c/d/file.bin", {"/pub/c/d", "/pub/c"}},
        // Every percent escape stands for its byte, "%5c" as much as "%5C".
        {"/pub", "/e%5cf/file.bin", "pub/e/f/file.bin", {"/pub/e/f", "/pub/e"}},
        {"/pub", "/a%20b/file.bin", "pub/a b/file.bin", {"/pub/a b"}},
        {"/", "/r/s/file.bin", "r/s/file.bin", {"/r/s", "/r"}},
        {"/pub", "/pub/./g/../h/file.bin", "pub/h/file.bin", {"/pub/h"}},
    };
    // "/pub" comes from the set-up, but this login folder has to be made before a server starts in
    // it.
    fs::create_directories(Root() / "home/u");
    std::string login;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.path);
        // The server is restarted when the login folder changes. The text starts out empty, so the
        // first case gets a restart too.
        if (login != c.login) {
            StartServer(Options(c.login));
            // StartServer() can give up without ending this test, so that is checked before the
            // new server is used.
            if (IsSkipped() || HasFatalFailure())
                return;
            login = c.login;
        }
        // A new engine for each case, so the list of created folders holds nothing from the one
        // before.
        CInternetTransfer engine;
        ASSERT_EQ(Put(engine, Url(c.path), "data"), 0) << engine.m_strErrorText;
        EXPECT_EQ(ReadWholeFile(Root() / c.stored), "data");
        EXPECT_EQ(engine.m_createdFolders, c.created);
    }
}

TEST_F(FtpTransferTest, NormalisesTheSchemeWithoutConnectingOnceCancelled)
{
    const std::pair<const char*, const char*> cases[] = {
        {"127.0.0.1/pub/x.bin", "ftp://127.0.0.1/pub/x.bin"},
        {"FtP://127.0.0.1/pub/x.bin", "FtP://127.0.0.1/pub/x.bin"},
        {"http://127.0.0.1/x.bin", "ftp://http://127.0.0.1/x.bin"},
    };
    for (const auto& [url, normalised] : cases) {
        CRecordingTransfer engine;
        // Set before the call: the address is still normalised, but the operation ends as
        // cancelled without a single report.
        engine.m_bCancel = true;
        EXPECT_EQ(Delete(engine, url), CInternetTransfer::ResultCancelled);
        EXPECT_EQ(engine.m_strUrl, normalised);
        EXPECT_EQ(engine.m_dwLastError, 12017u);
        EXPECT_TRUE(engine.m_reports.empty()) << "no session may be opened";
    }
}

TEST_F(FtpTransferTest, DeletesFilesAndRemovesCreatedFolders)
{
    CInternetTransfer engine;
    ASSERT_EQ(Put(engine, Url("/pub/a/b/f.txt"), "x"), 0);
    // Copied, because later calls on the same engine can change its list, as the end of this test
    // shows.
    Folders created = engine.m_createdFolders;

    EXPECT_EQ(Delete(engine, Url("/pub/a/b/f.txt")), 0);
    EXPECT_FALSE(fs::exists(Root() / "pub/a/b/f.txt"));
    // A refusal, for a missing file as for any other reason, is a failure with the server's reply.
    EXPECT_EQ(Delete(engine, Url("/pub/a/b/f.txt")), CInternetTransfer::ResultDelete);
    // Tests the start of the text up to the reply code; the server's wording after "550 " is left
    // open.
    EXPECT_EQ(engine.DescribeFailure(CInternetTransfer::ResultDelete).rfind("The server refused to delete "
                                                                            "/pub/a/b/f.txt: 550 ", 0), 0u)
        << engine.DescribeFailure(CInternetTransfer::ResultDelete);

    // The list runs from the deepest folder upwards, so "/pub/a/b" is gone by the time "/pub/a" is
    // removed and has to be empty.
    for (const std::string& folder : created)
        EXPECT_EQ(RemoveFolder(engine, Url(folder)), 0) << folder;
    EXPECT_FALSE(fs::exists(Root() / "pub/a"));
    EXPECT_TRUE(fs::exists(Root() / "pub"));

    EXPECT_EQ(RemoveFolder(engine, Url("/pub")), CInternetTransfer::ResultRemoveFolder) << "the login folder";
    EXPECT_EQ(RemoveFolder(engine, Url("/")), CInternetTransfer::ResultRemoveFolder);
    EXPECT_EQ(RemoveFolder(engine, Url("/pub/none")), CInternetTransfer::ResultRemoveFolder);
    // A refusal by the server shows in the result and leaves this code at 0.
    EXPECT_EQ(engine.m_dwLastError, 0u);
    EXPECT_TRUE(fs::exists(Root() / "pub"));

    // The file does not exist, so the deletion fails, yet its folder is made on the way there.
    EXPECT_EQ(Delete(engine, Url("/pub/new/f.txt")), CInternetTransfer::ResultDelete);
    EXPECT_EQ(engine.m_createdFolders, (Folders{"/pub/new"})) << "deleting creates the missing folders";
}

// The refusal must leave the folder's content untouched, so removing a folder never takes files
// with it.
TEST_F(FtpTransferTest, RemovingANonEmptyFolderFails)
{
    CInternetTransfer engine;
    ASSERT_EQ(Put(engine, Url("/pub/full/f.txt"), "x"), 0);
    EXPECT_EQ(RemoveFolder(engine, Url("/pub/full")), CInternetTransfer::ResultRemoveFolder);
    EXPECT_TRUE(fs::exists(Root() / "pub/full/f.txt"));
}

TEST_F(FtpTransferTest, MissingRemoteFileFailsToOpen)
{
    CInternetTransfer engine;
    std::string data;
    // The download fails at opening, before any data. The error code 12003 comes together with the
    // server's own reply, whose number and text are kept separately.
    EXPECT_EQ(Get(engine, Url("/pub/missing.tsx"), data), CInternetTransfer::ResultRemoteFile);
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(engine.m_dwLastError, 12003u);
    EXPECT_EQ(engine.m_strErrorText, "Could not open FTP file: 12003");
    EXPECT_EQ(engine.m_dwServerResponseCode, 550u);
    EXPECT_EQ(engine.m_strServerResponse.substr(0, 4), "550 ");
    // The bare file name, without the folders in front of it.
    EXPECT_EQ(engine.m_strRemoteFile, "missing.tsx");
}

TEST_F(FtpTransferTest, RefusedUploadFailsToOpen)
{
    // With these permissions the login still works, so the failure comes at opening the remote
    // file and not at the connection.
    StartServer(Options("/pub", "elr"));
    if (IsSkipped() || HasFatalFailure())
        return;
    CInternetTransfer engine;
    EXPECT_EQ(Put(engine, Url("/pub/f.txt"), "x"), CInternetTransfer::ResultRemoteFile);
    EXPECT_EQ(engine.m_dwLastError, 12003u);
    EXPECT_EQ(engine.m_strErrorText, "Could not open FTP file: 12003");
    EXPECT_FALSE(fs::exists(Root() / "pub/f.txt"));
}

TEST_F(FtpTransferTest, WrongPasswordFailsToConnectAndIsNeverShown)
{
    CRecordingTransfer engine;
    std::string log;
    engine.SetLogSink([&](const std::string& line) { log += line + "\n"; });
    const std::string wrong = "Wrong-Secret-77";
    ByteArray bytes = {'x'};
    // Calls the engine directly, because Put() would send the right password.
    int result = engine.FtpPutFromMemory(Url("/pub/f.txt"), &bytes, User(), wrong, "", Port(), kTimeout, false, true);
    EXPECT_EQ(result, CInternetTransfer::ResultConnection);
    EXPECT_EQ(engine.m_dwLastError, 12015u);
    EXPECT_EQ(engine.m_strErrorText, "Could not create FTP connection: 12015");
    EXPECT_EQ(CInternetTransfer::GetErrorText(engine.m_dwLastError), "The login request was denied\r\n");
    // Without a logged line the search for the password would prove nothing.
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(log.find(wrong), std::string::npos);
    for (const STransferReport& report : engine.m_reports)
        EXPECT_EQ(report.status.find(wrong), std::string::npos);
}

TEST_F(FtpTransferTest, LocalFileFailures)
{
    CInternetTransfer engine;
    // For local failures the error code is the system's errno. The local file is opened before
    // anything is stored remotely, which the check for an absent remote file confirms.
    EXPECT_EQ(PutFile(engine, Url("/pub/f.bin"), (m_temp.Path() / "missing.bin").string()),
              CInternetTransfer::ResultLocalFile);
    EXPECT_EQ(engine.m_dwLastError, uint32_t(ENOENT));
    EXPECT_EQ(engine.m_strErrorText, "No such file or directory");
    EXPECT_FALSE(fs::exists(Root() / "pub/f.bin")) << "no empty remote file is left behind";

    // A folder can be named but not sent, and has its own code, EISDIR.
    EXPECT_EQ(PutFile(engine, Url("/pub/f.bin"), m_temp.Path().string()), CInternetTransfer::ResultLocalFile);
    EXPECT_EQ(engine.m_dwLastError, uint32_t(EISDIR));

    // A pipe without a writer would block a reader forever.
    fs::path pipe = m_temp.Path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The pipe is refused with EINVAL, so the engine must notice that it is no regular file
    // instead of waiting for data.
    EXPECT_EQ(PutFile(engine, Url("/pub/f.bin"), pipe.string()), CInternetTransfer::ResultLocalFile);
    EXPECT_EQ(engine.m_dwLastError, uint32_t(EINVAL));

    // Reading this file fails with an input/output error at its first byte.
    EXPECT_EQ(PutFile(engine, Url("/pub/f.bin"), "/proc/self/mem"), CInternetTransfer::ResultReadLocal);
    EXPECT_EQ(engine.m_dwLastError, uint32_t(EIO));
    EXPECT_EQ(engine.m_strErrorText, "Error reading file: 10-5");
}

TEST_F(FtpTransferTest, SendsALocalFileInActiveMode)
{
    std::string data = PatternBytes(5000);
    WriteWholeFile(m_temp.Path() / "local.bin", data);
    CInternetTransfer engine;
    // The last argument selects active mode, in which the server opens the data connection back to
    // the engine.
    ASSERT_EQ(engine.FtpPutFile(Url("/pub/local.bin"), (m_temp.Path() / "local.bin").string(), User(), Password(), "",
                                Port(), kTimeout, false, false),
              0)
        << engine.m_strErrorText;
    EXPECT_EQ(ReadWholeFile(Root() / "pub/local.bin"), data);
}

TEST_F(FtpTransferTest, ReportsBlocksWithRateAndTimeLeftFromTheClock)
{
    // Each reading of the clock is 600 ms after the one before: a report every second block.
    CSteppingClock clock(std::chrono::system_clock::time_point(std::chrono::hours(400000)), 600ms);
    // Replaces the clock service until the test ends. Each reading moves the time, so one reading
    // more or less in the engine would shift the numbers expected below.
    const ScopedService<const IClock> scope(clock);
    CRecordingTransfer engine;
    ASSERT_EQ(Put(engine, Url("/pub/p.bin"), PatternBytes(4096)), 0) << engine.m_strErrorText;
    std::vector<STransferReport> reports = engine.DataReports();
    // The start, blocks one and three, and the end. Block two comes 600 ms after a report, which
    // is too soon for another, and so does block four.
    ASSERT_EQ(reports.size(), 4u);
    // First report of an upload: nothing known yet.
    EXPECT_EQ(reports[0].total, 0u);
    EXPECT_EQ(reports[0].done, 0u);
    EXPECT_EQ(reports[0].timeLeft, "00:00");
    // First block: always reported, rate 0; 600 ms for 1024 bytes leaves 1.8 s for 3072.
    EXPECT_EQ(reports[1].done, 1024u);
    EXPECT_EQ(reports[1].total, 4096u);
    EXPECT_EQ(reports[1].rate, 0.0);
    // 1.8 s is cut to whole seconds, not rounded.
    EXPECT_EQ(reports[1].secondsLeft, 1u);
    EXPECT_EQ(reports[1].timeLeft, "00:01");
    // Third block, 1200 ms after the last report: 2048 bytes in 1200 ms.
    EXPECT_EQ(reports[2].done, 3072u);
    EXPECT_DOUBLE_EQ(reports[2].rate, 2048.0 / 1200.0);
    // 1024 bytes remain at 2048 bytes per 1200 ms: 600 ms, cut to 0 s.
    EXPECT_EQ(reports[2].secondsLeft, 0u);
    // End report.
    EXPECT_EQ(reports[3].done, 4096u);
    EXPECT_EQ(reports[3].total, 4096u);
    // The end report keeps the last measured rate.
    EXPECT_DOUBLE_EQ(reports[3].rate, 2048.0 / 1200.0);
    EXPECT_EQ(reports[3].timeLeft, "00:00");
}

TEST_F(FtpTransferTest, SendsMemoryInBlocksOf1024Bytes)
{
    // With 1500 ms between clock readings every block is reported.
    CSteppingClock clock(std::chrono::system_clock::time_point(std::chrono::hours(400000)), 1500ms);
    const ScopedService<const IClock> scope(clock);
    // Each list gives the bytes done in the reports: the start, one entry for each block, then the
    // end, which repeats the full size. 1025 bytes take a second block of a single byte; an empty
    // upload has just start and end.
    const std::pair<size_t, std::vector<uint32_t>> cases[] = {
        {0, {0, 0}},
        {1024, {0, 1024, 1024}},
        {1025, {0, 1024, 1025, 1025}},
    };
    for (const auto& [size, dones] : cases) {
        SCOPED_TRACE(size);
        CRecordingTransfer engine;
        ASSERT_EQ(Put(engine, Url("/pub/m.bin"), PatternBytes(size)), 0) << engine.m_strErrorText;
        std::vector<uint32_t> reported;
        for (const STransferReport& report : engine.DataReports())
            reported.push_back(report.done);
        EXPECT_EQ(reported, dones);
        // The upload of 0 bytes must create a file as well, since file_size fails on a missing
        // one.
        EXPECT_EQ(fs::file_size(Root() / "pub/m.bin"), size);
    }
}

TEST_F(FtpTransferTest, CancelInsideAProgressReportStopsAfterTheBlock)
{
    std::string data = PatternBytes(200000);
    // Waits for the first report with data; status reports are passed over. It answers true, so
    // the cancel comes from the flag and not from a refused report.
    auto cancelAtFirstBlock = [](CRecordingTransfer& engine, const STransferReport& report) {
        if (report.status.empty() && report.done > 0)
            engine.m_bCancel = true;
        return true;
    };
    CRecordingTransfer upload;
    upload.m_answer = cancelAtFirstBlock;
    EXPECT_EQ(Put(upload, Url("/pub/big.bin"), data), CInternetTransfer::ResultCancelled);
    EXPECT_EQ(upload.m_dwLastError, 12017u);
    ASSERT_FALSE(upload.DataReports().empty());
    EXPECT_EQ(upload.DataReports().back().done, 1024u) << "no end report after a cancel";
    // The part already sent stays on the server as a shorter file.
    EXPECT_LT(fs::file_size(Root() / "pub/big.bin"), data.size());

    // Once cancelled, the engine does nothing more.
    size_t reports = upload.m_reports.size();
    // The engine does not clear the flag by itself: the next call ends at once, with no further
    // report and no remote file.
    EXPECT_EQ(Put(upload, Url("/pub/other.bin"), "x"), CInternetTransfer::ResultCancelled);
    EXPECT_EQ(upload.m_dwLastError, 12017u);
    EXPECT_EQ(upload.m_reports.size(), reports);
    EXPECT_FALSE(fs::exists(Root() / "pub/other.bin"));

    // Restores the full file, since the cancelled upload has left a partial one.
    WriteWholeFile(Root() / "pub/big.bin", data);
    CRecordingTransfer download;
    download.m_answer = cancelAtFirstBlock;
    std::string fetched;
    EXPECT_EQ(Get(download, Url("/pub/big.bin"), fetched), CInternetTransfer::ResultCancelled);
    // A cancelled download hands back nothing, not the blocks it had received.
    EXPECT_TRUE(fetched.empty());
    EXPECT_LT(download.DataReports().back().done, data.size());
}

TEST_F(FtpTransferTest, ReportsStatusTextsAndARefusalCancels)
{
    CRecordingTransfer engine;
    std::string data;
    WriteWholeFile(Root() / "pub/s.txt", "status");
    ASSERT_EQ(Get(engine, Url("/pub/s.txt"), data), 0);
    std::vector<std::string> statuses = engine.Statuses();
    for (const char* expected : {"Connecting to server.", "Connected to server.", "MSG_STATUS_HANDLE_CREATED",
                                 "MSG_STATUS_HANDLE_CLOSING", "Closing connection to server."}) {
        EXPECT_NE(std::find(statuses.begin(), statuses.end(), expected), statuses.end()) << expected;
    }
    for (const STransferReport& report : engine.m_reports) {
        // Status and progress are told apart by the status text; a status report carries no size
        // and no remaining time.
        if (!report.status.empty()) {
            EXPECT_EQ(report.total, 0u);
            EXPECT_TRUE(report.timeLeft.empty());
        }
    }

    // A status report answered false lets the transfer finish but ends the operation as cancelled.
    CRecordingTransfer refusing;
    // Answers true for progress and false for each status text.
    refusing.m_answer = [](CRecordingTransfer&, const STransferReport& report) { return report.status.empty(); };
    EXPECT_EQ(Put(refusing, Url("/pub/r.txt"), "refused"), CInternetTransfer::ResultCancelled);
    EXPECT_EQ(refusing.m_dwLastError, 12017u);
    std::vector<std::string> refused = refusing.Statuses();
    // This status belongs to a step after the connection, so the engine went on in spite of the
    // earlier refusals.
    EXPECT_NE(std::find(refused.begin(), refused.end(), "Creating handle."), refused.end());
    // A refusal ends the call as cancelled without setting the engine's own flag.
    EXPECT_FALSE(refusing.m_bCancel);
}

TEST_F(FtpTransferTest, NullDataDoesNothing)
{
    CRecordingTransfer engine;
    // A null array is noticed before any connection: no error code is set and nothing is reported.
    EXPECT_EQ(engine.FtpGetToMemory(Url("/pub/x"), nullptr, User(), Password(), "", Port(), kTimeout, false, true),
              CInternetTransfer::ResultNoData);
    EXPECT_EQ(engine.FtpPutFromMemory(Url("/pub/x"), nullptr, User(), Password(), "", Port(), kTimeout, false, true),
              CInternetTransfer::ResultNoData);
    EXPECT_EQ(engine.m_dwLastError, 0u);
    EXPECT_TRUE(engine.m_reports.empty());
}

// Starts no FTP server; each test brings its own port or silent listener. Proxies are kept out, as
// otherwise a proxy's answer could stand in for the missing server's.
class FtpConnectionFailureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("no_proxy", "127.0.0.1", 1);
        ::setenv("NO_PROXY", "127.0.0.1", 1);
    }
};

TEST_F(FtpConnectionFailureTest, NoServerAndASilentServer)
{
    CInternetTransfer refused;
    ByteArray bytes = {'x'};
    // Nothing listens on this port, so the connection is refused at once, well within the 5 s
    // allowed.
    EXPECT_EQ(refused.FtpPutFromMemory("127.0.0.1/f", &bytes, "u", "p", "", FreeLoopbackPort(), 5, false, true),
              CInternetTransfer::ResultConnection);
    EXPECT_EQ(refused.m_dwLastError, 12029u);
    EXPECT_EQ(refused.m_strErrorText, "Could not create FTP connection: 12029");

    // Accepts the connection but never sends a greeting, so the engine gets past connecting and
    // has to time out while waiting.
    CSilentListener silent;
    ASSERT_NE(silent.GetPort(), 0u);
    CInternetTransfer slow;
    // A transfer that ignored its time-out would wait for ever; hung up on, it fails otherwise.
    CStallRelease hangUp(60s, [&] { silent.HangUp(); });
    EXPECT_EQ(slow.FtpPutFromMemory("127.0.0.1/f", &bytes, "u", "p", "", silent.GetPort(), 1, false, true),
              CInternetTransfer::ResultConnection);
    // Finish() tells whether the hang-up was needed. If it was, the failure came from the closed
    // connection and not from the time-out.
    EXPECT_FALSE(hangUp.Finish()) << "the 1 s time-out did not end the wait for the silent server within 60 s";
    EXPECT_EQ(slow.m_dwLastError, 12002u) << slow.m_strErrorText;
}

TEST_F(FtpConnectionFailureTest, CallersCancelFlagStopsAWaitForTheServer)
{
    CSilentListener silent;
    ASSERT_NE(silent.GetPort(), 0u);
    // The engine gets the address of this flag, so the flag must live until the transfer has
    // returned.
    CancelFlag cancel{0};
    CInternetTransfer engine;
    engine.SetCancelFlag(&cancel);
    // The cancel comes once the engine is connected and waits for the server's first word.
    std::thread canceller([&] {
        // The wait for the connection is limited to 30 s and the flag is set either way. That is
        // earlier than the 60 s hang-up, and WasConnected() below exposes a cancel that came
        // without a connection.
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (!silent.WasConnected() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(5ms);
        cancel = 1;
    });
    ByteArray bytes = {'x'};
    // Without a time-out only the cancel can end the wait; a hang-up ends it otherwise.
    CStallRelease hangUp(60s, [&] { silent.HangUp(); });
    int result = engine.FtpPutFromMemory("127.0.0.1/f", &bytes, "u", "p", "", silent.GetPort(), 0, false, true);
    const bool hungUp = hangUp.Finish();
    // Joined before the checks, as the thread uses local variables. No ASSERT may stand between
    // its start and this line: leaving with a joinable thread would end the program.
    canceller.join();
    EXPECT_FALSE(hungUp) << "the cancel did not end the wait for the silent server within 60 s";
    EXPECT_TRUE(silent.WasConnected()) << "the engine never reached the server";
    EXPECT_EQ(result, CInternetTransfer::ResultCancelled);
    EXPECT_EQ(engine.m_dwLastError, 12017u);
}

// Both the engine's own codes and errno values get a text with a line break; an unknown number
// gives an empty text without one, even when it lies near the known codes, like 12100.
TEST(InternetTransferErrorText, TextsEndInALineBreak)
{
    EXPECT_EQ(CInternetTransfer::GetErrorText(0), "Success\r\n");
    EXPECT_EQ(CInternetTransfer::GetErrorText(12002), "The operation timed out\r\n");
    EXPECT_EQ(CInternetTransfer::GetErrorText(12017), "The operation was canceled\r\n");
    EXPECT_EQ(CInternetTransfer::GetErrorText(12100), "");
    EXPECT_EQ(CInternetTransfer::GetErrorText(ENOENT), "No such file or directory\r\n");
    EXPECT_EQ(CInternetTransfer::GetErrorText(0xFFFFFFF0u), "");
}

} // namespace
