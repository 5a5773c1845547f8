// The upload-location test runner against real servers on 127.0.0.1 and local folders.
#include "builder/upload_tester.h"
#include "foundation/app_context.h"
#include "project/upload_location.h"
#include "screens/session_var_list.h"

#include "tests/builder/support/loopback_server_pair.h"
#include "tests/builder/support/transfer_test_support.h"
#include "tests/support/outside_tool.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace {

// What the dialog would show: the lines of the log, and the percentages reported.
struct SReport {
    // Text reports in the order they arrived, empty lines included, since the log uses those to
    // part its steps.
    std::vector<std::string> lines;
    // Reports that came without a text; for a text report the percentage is dropped.
    std::vector<uint32_t> percents;

    // The callback keeps a pointer to this object, so the report must outlive the tester that
    // holds it. Assigning a new SReport to the same variable is fine: the address stays, and a
    // tester built earlier goes on writing into the emptied report.
    CUploadTester::ReportCallback Callback()
    {
        // A null text marks a progress report, which is the only case in which percent is kept.
        return [this](const std::string* text, uint32_t percent) {
            if (text)
                lines.push_back(*text);
            else
                percents.push_back(percent);
        };
    }
    std::string Log() const
    {
        std::string log;
        for (const std::string& line : lines)
            log += line + "\n";
        return log;
    }
    // True when the log without the connection's status lines holds these pieces in this order,
    // anything between them allowed.
    bool HasPiecesInOrder(const std::vector<std::string>& pieces) const
    {
        // These lines are compared whole, so a longer line that merely contains one of the texts
        // stays in the log.
        static const std::set<std::string> kStatuses = {
            "Creating handle.", "Closing handle.", "Resolving host name.", "Host name resolved.",
            "Connecting to server.", "Connected to server.", "Closing connection to server.",
            "Connection closed with server."};
        std::string log;
        for (const std::string& line : lines)
            if (!kStatuses.count(line))
                log += line + "\n";
        size_t at = 0;
        for (const std::string& piece : pieces) {
            // The search goes on behind the last piece found, so pieces can neither overlap nor
            // match out of order. A piece may span several lines, as the log is one string with a
            // line feed after each line, and it may end in the middle of a line.
            at = log.find(piece, at);
            if (at == std::string::npos)
                return false;
            at += piece.size();
        }
        return true;
    }
    // True when the lines hold these lines in this order, others between them allowed.
    bool HasInOrder(const std::vector<std::string>& expected) const
    {
        // at is the index of the next line still wanted. One log line serves one expected entry at
        // most, so a text listed twice must have been logged twice.
        size_t at = 0;
        for (const std::string& line : lines)
            if (at < expected.size() && line == expected[at])
                ++at;
        return at == expected.size();
    }
};

// Both loopback servers start once for the whole suite, since the tests can share them. The
// scratch folder, the application context and the report are new for each test, and so is the
// known_hosts file in the settings folder below the scratch folder. A test that needs a server
// with special options starts its own.
class UploadTesterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_servers = std::make_unique<CLoopbackServerPair>(); }
    static void TearDownTestSuite() { s_servers.reset(); }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with an
        // empty scratch path.
        ASSERT_FALSE(m_temp.Path().empty());
        m_context.SetSettingsFolder((m_temp.Path() / "settings").string());
    }

    bool FtpReady()
    {
        // Only a server that failed to start is an error here. One that is merely unavailable
        // gives false without a failure, and the caller decides whether to report the missing tool
        // or to leave that part out.
        EXPECT_NE(s_servers->m_ftpStarted, EServerStart::Failed) << s_servers->m_strFtpReason;
        return s_servers->m_ftpStarted == EServerStart::Started;
    }
    bool SshReady()
    {
        // The same distinction as in FtpReady, for the SSH server.
        EXPECT_NE(s_servers->m_sshStarted, EServerStart::Failed) << s_servers->m_strSshReason;
        return s_servers->m_sshStarted == EServerStart::Started;
    }
    static CUploadLocation FtpLocation(const std::string& folder, const std::string& password = "")
    {
        CUploadLocation location;
        location.m_nUploadMethod = CUploadLocation::MethodFTP;
        // The folder counts from the root the FTP server shows, which is ftp/root below its work
        // folder on disk.
        location.m_strLocation = "127.0.0.1/" + folder;
        location.m_nPort = int32_t(s_servers->m_ftp.GetPort());
        location.m_nTimeout = 10;
        location.m_strUsername = s_servers->m_ftp.GetOptions().user;
        // An empty password argument stands for the right one, so only the tests of a refused
        // login pass their own.
        location.m_strPassword = password.empty() ? s_servers->m_ftp.GetOptions().password : password;
        return location;
    }
    static CUploadLocation SftpLocation(const std::string& folder, const std::string& password = "")
    {
        CUploadLocation location;
        location.m_nUploadMethod = CUploadLocation::MethodSFTP;
        location.m_strLocation = "127.0.0.1" + s_servers->m_ssh.GetHome().string() + "/" + folder;
        location.m_nPort = int32_t(s_servers->m_ssh.GetPort());
        location.m_nTimeout = 10;
        location.m_strUsername = s_servers->m_ssh.GetUser();
        location.m_strPassword = password.empty() ? s_servers->m_ssh.GetPassword() : password;
        return location;
    }
    // Lies in the settings folder that SetUp gives to the context; tests write it beforehand to
    // make a server's key known.
    fs::path KnownHosts() const { return m_temp.Path() / "settings/known_hosts"; }

    // Static because SetUpTestSuite and the static location helpers use it; it is null before the
    // suite is set up and after it is torn down.
    static inline std::unique_ptr<CLoopbackServerPair> s_servers;

    // Stands first and so is destroyed last, after the context whose settings folder lies in it.
    CScratchFolder m_temp;
    CAppContext m_context;
    ScopedService<CAppContext> m_contextScope{m_context};
    SReport m_report;
};

TEST(UploadTesterFormat, ProgressLine)
{
    // The bar has 50 places, one dash for each full two percent: 42 gives 21 dashes, 99 gives 49,
    // and 1 gives none yet.
    const struct {
        uint32_t percent;
        size_t dashes;
    } cases[] = {{0, 0}, {1, 0}, {42, 21}, {99, 49}, {100, 50}};
    for (const auto& c : cases) {
        std::string bar = std::string(c.dashes, '-') + std::string(50 - c.dashes, ' ');
        EXPECT_EQ(CUploadTester::FormatProgressLine(c.percent),
                  "Uploading [" + bar + "] (%" + std::to_string(c.percent) + ")");
    }
    // The percentage is rounded down, 1 of 3 being 33, and a total of zero gives 0 where a
    // division would fail.
    EXPECT_EQ(CUploadTester::Percent(1, 3), 33u);
    EXPECT_EQ(CUploadTester::Percent(5, 0), 0u);
}

TEST_F(UploadTesterTest, NoLocationAndUnknownMethod)
{
    CUploadTester tester(m_report.Callback(), nullptr);
    // Without a location the run ends at once with -1 and logs nothing, not even the opening line.
    EXPECT_EQ(tester.Run(nullptr), -1);
    EXPECT_TRUE(m_report.lines.empty());

    CUploadLocation odd;
    // 3 is no known method. The run then does no transfer and still returns 0 with the usual
    // opening and closing lines, so a result of 0 alone does not prove that a file was sent.
    odd.m_nUploadMethod = 3;
    EXPECT_EQ(tester.Run(&odd), 0);
    ASSERT_EQ(m_report.lines.size(), 5u);
    EXPECT_EQ(m_report.lines[0], "Beginning the test.");
    EXPECT_EQ(m_report.lines[3], "End of test.");
    // Only the start of the line is compared, which leaves room for any time below ten seconds.
    EXPECT_EQ(m_report.lines[4].rfind("Total time: 00:00:0", 0), 0u) << m_report.lines[4];
}

TEST_F(UploadTesterTest, FtpSendsAndRemovesTheFileAndTheFoldersItMade)
{
    if (!FtpReady())
        RV_MISSING_TOOL() << s_servers->m_strFtpReason;
    CUploadLocation location = FtpLocation("#SUB#/a/b/");
    CSessionVarList constants;
    // The constant is filled in before the address is split, so "#SUB#/a/b/" becomes made/a/b and
    // all three folders are new on the server.
    constants.SetVar("#SUB#", "made", 10);
    CUploadTester tester(m_report.Callback(), nullptr);
    tester.SetBuildConstants(&constants);
    tester.SetShortFileName("MyUpdate");

    EXPECT_EQ(tester.Run(&location), 0) << m_report.Log();
    // The folders go from the deepest to the topmost, as a folder must be empty before it can be
    // removed. The log names the address with its constant already replaced.
    EXPECT_TRUE(m_report.HasInOrder({"Beginning the test.", "", "Uploading test file to: 127.0.0.1/made/a/b/",
                                     "Success", "", "Attempting to remove test file.", "Success", "",
                                     "Attempting to remove created folder: made/a/b", "Success", "",
                                     "Attempting to remove created folder: made/a", "Success", "",
                                     "Attempting to remove created folder: made", "Success", "", "End of test."}))
        << m_report.Log();
    // The top folder is looked up on disk, so the test does not rest on the log's word alone.
    EXPECT_FALSE(fs::exists(s_servers->m_ftpWork.Path() / "ftp/root/made"));
    ASSERT_FALSE(m_report.percents.empty());
    EXPECT_EQ(m_report.percents.back(), 100u);
    EXPECT_EQ(location.m_strLocation, "127.0.0.1/#SUB#/a/b/");  // the caller's location is left alone
}

TEST_F(UploadTesterTest, FtpFailuresAreLogged)
{
    if (!FtpReady())
        RV_MISSING_TOOL() << s_servers->m_strFtpReason;
    const std::string wrong = "Bad-Ftp-Pass-5";
    CUploadLocation refused = FtpLocation("x", wrong);
    CUploadTester tester(m_report.Callback(), nullptr);
    EXPECT_NE(tester.Run(&refused), 0);
    EXPECT_TRUE(m_report.HasInOrder({"Uploading test file to: 127.0.0.1/x",
                                     "Upload test failed: The login request was denied: 530 Authentication failed.",
                                     "", "End of test."}))
        << m_report.Log();
    // The rejected password must not show up anywhere in the log.
    EXPECT_EQ(m_report.Log().find(wrong), std::string::npos);

    // A folder the engine could not remove stops the removal of its parents.
    fs::create_directories(s_servers->m_ftpWork.Path() / "ftp/root/kept");
    // "kept" exists before the run, so only n1 and n2 are made by the test and are its to remove.
    CUploadLocation nested = FtpLocation("kept/n1/n2");
    m_report = SReport();
    // The tester gets the address of this flag, so the value set further down reaches the same
    // tester on its next run.
    CancelFlag cancel{0};
    // The callback runs inside the tester, between the log line and the removal it announces. The
    // file written at that moment makes n2 non-empty, so its removal fails.
    CUploadTester cancelling([&](const std::string* text, uint32_t percent) {
        m_report.Callback()(text, percent);
        if (text && *text == "Attempting to remove created folder: kept/n1/n2")
            WriteWholeFile(s_servers->m_ftpWork.Path() / "ftp/root/kept/n1/n2/blocker", "x");
    }, &cancel);
    // A folder that stays behind is logged but does not fail the run, unlike a test file that
    // cannot be deleted.
    EXPECT_EQ(cancelling.Run(&nested), 0);
    EXPECT_TRUE(m_report.HasInOrder({"Attempting to remove created folder: kept/n1/n2", "Folder remove failed.",
                                     "", "End of test."}))
        << m_report.Log();
    // The line feed matters: without it the search would also hit "kept/n1/n2", which was rightly
    // attempted.
    EXPECT_EQ(m_report.Log().find("kept/n1\n"), std::string::npos);

    // Cancelled before the transfer: the engine's text for a cancel.
    cancel = 1;
    m_report = SReport();
    // The flag is already set when the run starts, so the result must not be 0.
    EXPECT_NE(cancelling.Run(&nested), 0);
    EXPECT_TRUE(m_report.HasInOrder({"Upload test failed: The operation was canceled"})) << m_report.Log();
}

TEST_F(UploadTesterTest, SftpAsksAboutANewKeyRemembersItAndLogsEachStep)
{
    if (!SshReady())
        RV_MISSING_TOOL() << s_servers->m_strSshReason;
    CUploadLocation location = SftpLocation("t1/t2");

    // Headless: nobody to ask, the key is refused.
    CUploadTester headless(m_report.Callback(), nullptr);
    // With no approval callback set, an unknown key ends the connection, and nothing is stored for
    // later runs.
    EXPECT_NE(headless.Run(&location), 0);
    // The expected text stops just before the fingerprint itself.
    const std::string refused = "Error connecting to SFTP host: The host key of [127.0.0.1]:" +
                                std::to_string(s_servers->m_ssh.GetPort()) + " (ssh-ed25519 key SHA256:";
    EXPECT_NE(m_report.Log().find(refused), std::string::npos) << m_report.Log();
    EXPECT_FALSE(fs::exists(KnownHosts()));

    // The author accepts it: remembered, and the test runs through.
    m_report = SReport();
    CUploadTester asking(m_report.Callback(), nullptr);
    int asked = 0;
    // The return value decides: true accepts the key and has it remembered. The counter shows how
    // often the question was put.
    asking.SetHostKeyApproval([&](const SHostKey& key) {
        ++asked;
        return key.type == "ssh-ed25519";
    });
    EXPECT_EQ(asking.Run(&location), 0) << m_report.Log();
    EXPECT_EQ(asked, 1);
    // The comparison covers the whole file, so exactly one entry may have been written.
    EXPECT_EQ(ReadWholeFile(KnownHosts()), s_servers->m_ssh.GetKnownHostsLine() + "\n");
    // "Connected to server." is listed twice because two such lines are wanted. Lines about
    // folders may stand before "End of test." without breaking this check; the next one looks at
    // them.
    EXPECT_TRUE(m_report.HasInOrder({"Beginning the test.", "", "Uploading test file to: " + location.m_strLocation,
                                     "Trying to connect.", "Connected to server.", "Connected to server.",
                                     "Upload test succeeded.", "", "Attempting to remove test file.",
                                     "Removing of file succeeded", "", "End of test."}))
        << m_report.Log();
    // Starts again at the removal of the file and follows the folders, t1/t2 before t1, both by
    // their full path.
    EXPECT_TRUE(m_report.HasInOrder({"Removing of file succeeded", "",
                                     "Attempting to remove created folder: " + (s_servers->m_ssh.GetHome() / "t1/t2").string(),
                                     "Removing of folder succeeded", "",
                                     "Attempting to remove created folder: " + (s_servers->m_ssh.GetHome() / "t1").string(),
                                     "Removing of folder succeeded", "", "End of test."}))
        << m_report.Log();
    EXPECT_FALSE(fs::exists(s_servers->m_ssh.GetHome() / "t1"));
    ASSERT_FALSE(m_report.percents.empty());
    EXPECT_EQ(m_report.percents.back(), 100u);

    // Known now: no question asked.
    m_report = SReport();
    // The same tester with the same approval callback runs again. The key now comes from
    // known_hosts, so the counter stays at 1.
    EXPECT_EQ(asking.Run(&location), 0) << m_report.Log();
    EXPECT_EQ(asked, 1);
}

TEST_F(UploadTesterTest, SftpFailuresAreLogged)
{
    if (!SshReady())
        RV_MISSING_TOOL() << s_servers->m_strSshReason;
    // With the key known beforehand the run gets past the host check without a question and fails
    // at the login, which is what is tested here.
    WriteWholeFile(KnownHosts(), s_servers->m_ssh.GetKnownHostsLine() + "\n");
    const std::string wrong = "Bad-Sftp-Pass-6";
    CUploadLocation refused = SftpLocation("r", wrong);
    CUploadTester tester(m_report.Callback(), nullptr);
    EXPECT_NE(tester.Run(&refused), 0);
    // The message names the server and the port and leaves open whether the name or the password
    // was wrong.
    EXPECT_TRUE(m_report.HasInOrder({"Trying to connect.", "Could not connect to server.",
                                     "Error connecting to SFTP host: Login to sftp://127.0.0.1:" +
                                         std::to_string(s_servers->m_ssh.GetPort()) +
                                         " failed: the user name or the password was not accepted."}))
        << m_report.Log();
    EXPECT_EQ(m_report.Log().find(wrong), std::string::npos);

    // A folder the user cannot write to.
    fs::create_directories(s_servers->m_ssh.GetHome() / "locked");
    CUploadLocation locked = SftpLocation("locked/inner");
    m_report = SReport();
    EXPECT_NE(tester.Run(&locked), 0);
    // This check is fatal so that index 6 below cannot read past the end of the lines.
    ASSERT_GE(m_report.lines.size(), 7u);
    EXPECT_EQ(m_report.lines[6].rfind("Upload test failed: ", 0), 0u) << m_report.Log();

    // Cancelled while the file is on its way.
    CancelFlag cancel{0};
    m_report = SReport();
    // Sets the flag at the first report without a text. Such reports come from the transfer, so
    // the connection stands by then, as the log check below confirms.
    CUploadTester cancelling([&](const std::string* text, uint32_t percent) {
        m_report.Callback()(text, percent);
        if (!text)
            cancel = 1;
    }, &cancel);
    CUploadLocation fine = SftpLocation("c");
    EXPECT_NE(cancelling.Run(&fine), 0);
    // The wording is the tester's own for a cancel during SFTP, unlike the FTP case, where the
    // engine's text appears.
    EXPECT_TRUE(m_report.HasInOrder({"Connected to server.", "Error connecting to SFTP host: Test canceled."}))
        << m_report.Log();
}

// The test goes where a publish would: a folder outside ASCII (Windows-1252 in the project)
// reaches the server in UTF-8 by FTP and by SFTP, and no folder in Windows-1252 bytes is made.
TEST_F(UploadTesterTest, FoldersOutsideAsciiReachTheServerAsPublishingSendsThem)
{
    // The same name in two encodings: \xE0 is one byte in Windows-1252 and \xC3\xA0 are the two
    // bytes of that letter in UTF-8; \xE9 likewise becomes \xC3\xA9.
    const std::string folder = "mises \xE0 jour \xE9";
    const std::string native = "mises \xC3\xA0 jour \xC3\xA9";
    // Each half has its own condition, so one server that is unavailable does not keep the other
    // from being tested.
    if (FtpReady()) {
        CUploadLocation location = FtpLocation(folder);
        CUploadTester tester(m_report.Callback(), nullptr);
        EXPECT_EQ(tester.Run(&location), 0) << m_report.Log();
        const std::string commands = s_servers->m_ftp.GetCommands();
        EXPECT_NE(commands.find("MKD /" + native + "\n"), std::string::npos) << commands;
        // The UTF-8 form of the name holds no byte \xE9, so finding one means that the project's
        // bytes went out unconverted.
        EXPECT_EQ(commands.find('\xE9'), std::string::npos) << "a Windows-1252 byte on the wire";
        EXPECT_EQ(m_report.Log().find("Upload test failed"), std::string::npos) << m_report.Log();
    }
    if (SshReady()) {
        WriteWholeFile(KnownHosts(), s_servers->m_ssh.GetKnownHostsLine() + "\n");
        CUploadLocation location = SftpLocation(folder);
        // Clears the lines of the FTP half, which would otherwise count in the checks below.
        m_report = SReport();
        CUploadTester tester(m_report.Callback(), nullptr);
        EXPECT_EQ(tester.Run(&location), 0) << m_report.Log();
        EXPECT_TRUE(m_report.HasInOrder({"Upload test succeeded.", "Attempting to remove created folder: " +
                                                                       (s_servers->m_ssh.GetHome() / native).string(),
                                         "Removing of folder succeeded"}))
            << m_report.Log();
        // A folder under the unconverted name must not exist either, or the run would have left a
        // second one behind.
        EXPECT_FALSE(fs::exists(s_servers->m_ssh.GetHome() / folder));
    }
}

// A server that turns every byte outside ASCII into "?" reaches another folder than the one sent:
// the test fails, naming both, and leaves no test file behind.
TEST_F(UploadTesterTest, FtpFailsWhenTheServerReachesAnotherFolder)
{
    // This server needs options of its own, so it runs in its own folder beside the shared pair.
    CScratchFolder work;
    fs::create_directories(work.Path() / "root");
    SFtpServerOptions options;
    options.listUtf8 = false;
    options.nameEncoding = "mangle";
    CLoopbackFtpServer server;
    std::string reason;
    EServerStart started = server.Start(work.Path(), work.Path() / "root", options, &reason);
    if (started == EServerStart::Unavailable)
        RV_MISSING_TOOL() << reason;
    ASSERT_EQ(started, EServerStart::Started) << reason;
    CUploadLocation location = FtpLocation("caf\xE9");
    // FtpLocation fills in the shared server's port and login, so these are replaced by those of
    // the server started here.
    location.m_nPort = int32_t(server.GetPort());
    location.m_strUsername = server.GetOptions().user;
    location.m_strPassword = server.GetOptions().password;
    CUploadTester tester(m_report.Callback(), nullptr);
    EXPECT_NE(tester.Run(&location), 0) << m_report.Log();
    // The folder asked for appears in the project's Windows-1252, the folder reached as the server
    // names it.
    EXPECT_TRUE(m_report.HasInOrder({"Upload test failed: The server's folder is \"/caf??\" where the folder "
                                     "\"/caf\xE9\" was asked for"}))
        << m_report.Log();
    // The literal is split between the question marks because two of them followed by a slash form
    // a trigraph, which may be read as a backslash.
    EXPECT_FALSE(fs::exists(work.Path() / "root/caf?" "?/Update.tst"));
}

// A server on which a publish would fail fails the test at the step that fails, with the
// server's reply; the test's file and folders go whatever the outcome, where the server lets them.
TEST_F(UploadTesterTest, FtpWalksWhatAPublishDoesAndCleansUpAfterAFailure)
{
    // The upload goes to a temporary name and is then renamed, as in a publish, so a server that
    // refuses renames lets the transfer through and fails the step after it.
    SFtpServerOptions refusesRenames;
    refusesRenames.refuseRename = true;
    SFtpServerOptions refusesDeletes;
    refusesDeletes.permissions = "elrafmwMT";
    const struct {
        const char* quirk;
        SFtpServerOptions options;
        // Pieces instead of whole lines, because the temporary name ends in characters that change
        // with each run: one piece stops at ".tmp-" and the next goes on with " to ".
        std::vector<std::string> pieces;  // of the log, in this order
        // If deletes are refused the file stays, so made/q is not empty and cannot go, and its
        // parent is not tried: all three paths remain. If renames are refused, nothing remains.
        std::vector<std::string> left;    // on the server below the root afterwards
    } cases[] = {
        {"renames refused", refusesRenames,
         {"Upload test failed: The server refused to rename /made/q/MyUpdate.tst.tmp-",
          " to /made/q/MyUpdate.tst: 550 Renaming is not allowed here.\n\nAttempting to remove test file.\nSuccess\n",
          "Attempting to remove created folder: made/q\nSuccess\n", "Attempting to remove created folder: made\nSuccess\n"},
         {}},
        {"deletes refused", refusesDeletes,
         {"Success\n\nAttempting to remove test file.\nRemoving of file failed: The server refused to delete "
          "/made/q/MyUpdate.tst: 550 Not enough privileges.\n",
          "Attempting to remove created folder: made/q\nFolder remove failed.\n"},
         {"made", "made/q", "made/q/MyUpdate.tst"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quirk);
        // A new folder and server for each case, so that what the refused delete leaves behind
        // cannot appear in another case's listing.
        CScratchFolder work;
        fs::create_directories(work.Path() / "root");
        CLoopbackFtpServer server;
        std::string reason;
        EServerStart started = server.Start(work.Path(), work.Path() / "root", c.options, &reason);
        if (started == EServerStart::Unavailable)
            RV_MISSING_TOOL() << reason;
        ASSERT_EQ(started, EServerStart::Started) << reason;
        CUploadLocation location = FtpLocation("made/q");
        location.m_nPort = int32_t(server.GetPort());
        location.m_strUsername = server.GetOptions().user;
        location.m_strPassword = server.GetOptions().password;
        m_report = SReport();
        CUploadTester tester(m_report.Callback(), nullptr);
        tester.SetShortFileName("MyUpdate");
        // Both cases must fail the run. In the second the upload itself succeeded, and the refused
        // deletion of the file is what counts.
        EXPECT_NE(tester.Run(&location), 0) << m_report.Log();
        EXPECT_TRUE(m_report.HasPiecesInOrder(c.pieces)) << m_report.Log();
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(work.Path() / "root"))
            left.push_back(fs::relative(entry.path(), work.Path() / "root").string());
        // The iterator gives its entries in no fixed order, so they are sorted before they are
        // compared with the list.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left);
    }
}

// An SFTP server that renames nothing fails the test at the rename, with its reply, and keeps no
// test file and no folder the test made.
TEST_F(UploadTesterTest, SftpWalksWhatAPublishDoesAndCleansUpAfterAFailure)
{
    CScratchFolder work;
    CLoopbackSshServer ssh;
    // Set before Start, so that the server runs with these requests denied from the beginning.
    // Both the plain rename and the POSIX variant are named, which leaves no other rename to fall
    // back on.
    ssh.SetDeniedRequests("rename,posix-rename");
    std::string reason;
    EServerStart started = ssh.Start(work.Path(), &reason);
    if (started == EServerStart::Unavailable)
        RV_MISSING_TOOL() << reason;
    ASSERT_EQ(started, EServerStart::Started) << reason;
    // This server has a key of its own, and no approval callback is set, so without the entry the
    // run would end at the host check and never reach the rename.
    WriteWholeFile(KnownHosts(), ssh.GetKnownHostsLine() + "\n");
    CUploadLocation location;
    location.m_nUploadMethod = CUploadLocation::MethodSFTP;
    // Written out by hand because SftpLocation describes the shared server.
    location.m_strLocation = "127.0.0.1" + ssh.GetHome().string() + "/made/q";
    location.m_nPort = int32_t(ssh.GetPort());
    location.m_nTimeout = 10;
    location.m_strUsername = ssh.GetUser();
    location.m_strPassword = ssh.GetPassword();
    CUploadTester tester(m_report.Callback(), nullptr);
    EXPECT_NE(tester.Run(&location), 0) << m_report.Log();
    const std::string folder = (ssh.GetHome() / "made/q").string();
    // No short file name is set, so the test file is called Update.tst. The deletion after the
    // failed rename still reports success, and the folders follow from the inside out.
    EXPECT_TRUE(m_report.HasPiecesInOrder({"Upload test failed: The server refused to rename " + folder +
                                               "/Update.tst.tmp-",
                                           " to " + folder + "/Update.tst",
                                           "Attempting to remove test file.\nRemoving of file succeeded\n",
                                           "Attempting to remove created folder: " + folder +
                                               "\nRemoving of folder succeeded\n",
                                           "Attempting to remove created folder: " + (ssh.GetHome() / "made").string() +
                                               "\nRemoving of folder succeeded\n"}))
        << m_report.Log();
    // With "made" gone, the folder q inside it is gone too.
    EXPECT_FALSE(fs::exists(ssh.GetHome() / "made"));
}

TEST_F(UploadTesterTest, FileCopyLogsAndLeavesNothingBehind)
{
    // The test file is made in the temporary folder, which is this test's own here.
    const fs::path tmp = m_temp.Path() / "tmp";
    fs::create_directories(tmp);
    const char* oldTmp = getenv("TMPDIR");
    // Copied into a string at once, since a later setenv may invalidate the pointer from getenv.
    std::string savedTmp = oldTmp ? oldTmp : "";
    setenv("TMPDIR", tmp.c_str(), 1);

    const struct {
        const char* name;
        std::string folder;  // relative to the test folder
        // What Run must return: 0 for the folder that exists, 4 for the one that does not.
        int result;
        std::vector<std::string> lines;
    } cases[] = {
        {"existing folder", "dest", 0,
         {"Upload test succeeded.", "", "Attempting to remove test file.", "Removing of file succeeded"}},
        {"missing folder", "missing", 4, {"Upload test failed: Destination directory does not exist."}},
    };
    fs::create_directories(m_temp.Path() / "dest");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_report = SReport();
        CUploadLocation location;
        location.m_nUploadMethod = CUploadLocation::MethodCopy;
        location.m_strLocation = (m_temp.Path() / c.folder).string();
        // For "dest" the log must read "****" in place of the last part of the path, as every
        // place where the password occurs is masked.
        location.m_strPassword = c.folder;  // never shown, even where the address holds it
        CUploadTester tester(m_report.Callback(), nullptr);
        EXPECT_EQ(tester.Run(&location), c.result);
        std::vector<std::string> expected = {"Beginning the test.", "",
                                             "Uploading test file to: " + (m_temp.Path() / "****").string()};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        // These two lines close the log in both cases, after success as well as after failure.
        expected.insert(expected.end(), {"", "End of test."});
        EXPECT_TRUE(m_report.HasInOrder(expected)) << m_report.Log();
        // The local test file must be gone after the failed copy too.
        EXPECT_TRUE(fs::is_empty(tmp));
        // A file copy does not create a missing destination, in contrast to the FTP and SFTP
        // tests, where missing folders are made.
        EXPECT_FALSE(fs::exists(m_temp.Path() / "missing"));
    }
    EXPECT_TRUE(fs::is_empty(m_temp.Path() / "dest"));
    // TMPDIR belongs to the whole process, so later tests get the old value back, or no variable
    // if there was none.
    if (oldTmp)
        setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

} // namespace

namespace {

// A folder that could leave the location is refused before anything is connected or copied.
TEST(UploadTesterRefusal, FoldersThatCouldLeaveTheLocationAreRefusedBeforeConnecting)
{
    // Stands in for a server and records whether anyone connected. It never has to answer, because
    // a correct run does not get that far.
    CSilentListener listener;
    ASSERT_NE(listener.GetPort(), 0u);
    // The first folder decodes to a\..\..\b, which splits into "a", "..", ".." and "b". The others
    // show plain slashes, control characters, and a copy folder that mixes both separators.
    const std::pair<int32_t, const char*> cases[] = {
        {CUploadLocation::MethodFTP, "127.0.0.1/a%5C..%5C..%5Cb"},
        {CUploadLocation::MethodSFTP, "127.0.0.1/home/u/../../etc"},
        {CUploadLocation::MethodSFTP, "127.0.0.1/a\r\nb"},
        {CUploadLocation::MethodCopy, "/tmp/rv_refused/..\\..\\x"},
    };
    for (const auto& [method, folder] : cases) {
        SCOPED_TRACE(folder);
        CUploadLocation location;
        location.m_strID = "Main";
        location.m_nUploadMethod = method;
        location.m_strLocation = folder;
        // Points at the listener, so that an attempt to connect would be seen there. The copy case
        // uses no port and is judged by its log line alone.
        location.m_nPort = int32_t(listener.GetPort());
        location.m_nTimeout = 30;
        std::vector<std::string> lines;
        CUploadTester tester([&](const std::string* text, uint32_t) {
            if (text)
                lines.push_back(*text);
        }, nullptr);
        EXPECT_NE(tester.Run(&location), 0);
        // The line must match in full, including the location's name from m_strID.
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "Upload test failed: The upload folder of location \"Main\" may not contain \"..\" or "
                            "control characters."),
                  lines.end());
        // A refused run still ends its log in the usual way, with the total time as the last line.
        EXPECT_EQ(lines.back().rfind("Total time: ", 0), 0u);
    }
    // Asked once after the loop, so it covers the FTP case and both SFTP cases together.
    EXPECT_FALSE(listener.WasConnected());
}

} // namespace
