// Publishing to FTP and SFTP upload locations, against real servers on 127.0.0.1.
#include "builder/project_builder.h"
#include "foundation/native_path.h"
#include "foundation/app_context.h"
#include "foundation/clock.h"
#include "foundation/string_helper.h"
#include "foundation/xml_document.h"
#include "foundation/zip_archive_builder.h"
#include "project/rv_build_data.h"
#include "project/server_publish_data.h"
#include "project/upload_location.h"
#include "tests/builder/versioned_exe.h"
#include "foundation/third_party_leak_scope.h"

#include "tests/builder/support/loopback_servers.h"
#include "tests/builder/support/stall_release.h"
#include "recording_builder.h"
#include "server_publish_records.h"
#include "tests/builder/support/transfer_test_support.h"
#include "tests/support/outside_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSignature = "0123456789abcdef0123456789abcdef";

struct CCountingBar : IBuildProgressBar {
    bool Exists() const override { return true; }
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void SetPos(int position) override { pos = position; }
    void StepIt() override { ++pos; }
    int pos = 0;
};

// The transfer counter while ".ts1" is sent: one advance for the fetch of the record, one for it.
constexpr int32_t kTs1Transfer = 3;

// The log without its line about a record that could not be fetched (its words are the server's).
std::string WithoutFetchLine(std::string log)
{
    size_t start = log.find(">> Could not fetch ");
    if (start != std::string::npos)
        log.erase(start, log.find("\r\n", start) + 2 - start);
    return log;
}

// The server file name "café_pro" as the project holds it (Windows-1252) and as the local files
// are named (UTF-8, "caf\xC3\xA9_pro").
constexpr const char* kCafeName = "caf\xE9_pro";
constexpr char kNonAsciiWarning[] = ">> Warning: the server file names or their folder hold characters outside ASCII.";

// The names of a folder's entries, as bytes, sorted.
std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// True when text holds a control byte other than the line breaks of its lines.
bool HoldsControlBytes(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](unsigned char c) {
        return (c < 0x20 && c != '\r' && c != '\n') || c == 0x7F;
    });
}

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The local server files of a build of client 2.0.0.0, and the builder and project around them.
class PublishFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_temp.Path().empty());
        m_context.SetSettingsFolder((m_temp.Path() / "settings").string());
        WriteWholeFile(Out("myproduct.ts1"), "server configuration");
        WriteWholeFile(Out("payload.bin"), "client data payload");
        CZipArchiveBuilder zip;
        zip.SetArchiveName(Out("myproduct.ts2"));
        zip.SetPathOption(false);
        zip.AddFile(Out("payload.bin"));
        ASSERT_EQ(zip.Create(), 0);
        WriteWholeFile(Out("myproduct.ts3"), VersionedExe(2, 0, 0, 0));
        m_builder.SetServerFileName("myproduct");
        m_builder.SetProjectBuildData(&m_project);
        m_builder.GetProgress().Init(1, &m_bar);
    }

    std::string Out(const std::string& name) const { return (m_temp.Path() / "out" / name).string(); }
    // The stored form the build passes: the output folder and the server file name joined by a
    // backslash.
    std::string Base() const { return (m_temp.Path() / "out").string() + "\\" + m_builder.GetServerFileName(); }
    // Expects the server files, the record beside them, under the native names of the local
    // files, each with the local file's bytes.
    void ExpectLocalFilesIn(const fs::path& folder)
    {
        const std::string native = AnsiPathToUtf8(m_builder.GetServerFileName());
        EXPECT_EQ(NamesIn(folder),
                  (std::vector<std::string>{native + ".ts1", native + ".ts2", native + ".ts3", native + ".tsx"}));
        for (const char* extension : {".ts1", ".ts2", ".ts3"})
            EXPECT_EQ(ReadWholeFile(folder / (native + extension)), ReadWholeFile(ToNativePath(Base() + extension)))
                << extension;
    }
    // The server files under another server file name (Windows-1252), named on disk as a build
    // names them.
    void RenameServerFiles(const std::string& name)
    {
        m_builder.SetServerFileName(name);
        for (const char* extension : {".ts1", ".ts2", ".ts3"})
            fs::rename(Out(std::string("myproduct") + extension), ToNativePath(Base() + extension));
    }

    CUploadLocation& AddLocation(int32_t method, const std::string& address, unsigned port,
                                 const std::string& user, const std::string& password)
    {
        for (CRVBuildData* data : {&m_build, &m_project}) {
            auto location = std::make_unique<CUploadLocation>();
            location->m_strID = "Server";
            location->m_nUploadMethod = method;
            location->m_strLocation = address;
            location->m_nPort = int32_t(port);
            location->m_nTimeout = 10;
            location->m_strUsername = user;
            location->m_strPassword = password;
            data->m_aUploadLocations.push_back(std::move(location));
        }
        return *m_build.m_aUploadLocations.back();
    }
    uint32_t Stamp() const { return m_project.m_aUploadLocations.back()->m_nLastUploadDate; }
    int32_t Publish() { return m_builder.PublishServerFiles(&m_build, Base()); }

    CScratchFolder m_temp;
    CFixedClock m_clock{std::chrono::system_clock::from_time_t(kPublishNow)};
    ScopedService<const IClock> m_clockScope{m_clock};
    CAppContext m_context;
    ScopedService<CAppContext> m_contextScope{m_context};
    CRecordingBuilder m_builder;
    CCountingBar m_bar;
    CRVBuildData m_build;    // the settings the build works on
    CRVBuildData m_project;  // the open project's settings, which carry the stamp
};

// ---- FTP ----

class PublishByFtpTest : public PublishFixture {
protected:
    static void SetUpTestSuite()
    {
        s_work = std::make_unique<CScratchFolder>();
        s_server = std::make_unique<CLoopbackFtpServer>();
        fs::create_directories(s_work->Path() / "root");
        s_started = s_server->Start(s_work->Path(), s_work->Path() / "root", SFtpServerOptions(), &s_reason);
    }
    static void TearDownTestSuite()
    {
        s_server.reset();
        s_work.reset();
    }
    void SetUp() override
    {
        if (s_started == EServerStart::Unavailable)
            RV_MISSING_TOOL() << s_reason;
        ASSERT_EQ(s_started, EServerStart::Started) << s_reason;
        PublishFixture::SetUp();
    }

    // A folder of this test on the server, and the location that names it.
    CUploadLocation& AddFtpLocation(const std::string& folder, const std::string& password = "")
    {
        const SFtpServerOptions& options = s_server->GetOptions();
        return AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/" + folder, s_server->GetPort(),
                           options.user, password.empty() ? options.password : password);
    }
    static fs::path Root() { return s_work->Path() / "root"; }

    static inline std::unique_ptr<CScratchFolder> s_work;
    static inline std::unique_ptr<CLoopbackFtpServer> s_server;
    static inline EServerStart s_started = EServerStart::Failed;
    static inline std::string s_reason;
};

TEST_F(PublishByFtpTest, FirstPublishSendsEverythingAndTheSecondSkipsWhatIsCurrent)
{
    AddFtpLocation("first/updates/");
    m_build.UpdateSignature();

    ASSERT_EQ(Publish(), 0) << m_builder.Text();
    const std::string url = "ftp://127.0.0.1/first/updates/myproduct";
    const std::string golden =
        "Publishing Server Files...\r\n"
        "> Processing Server\r\n"
        ">> Uploading: " + DisplayPath(Base()) + ".ts1\r\n>> To: " + url + ".ts1\r\n>> Success\r\n"
        ">> Uploading: " + DisplayPath(Base()) + ".ts2\r\n>> To: " + url + ".ts2\r\n>> Success\r\n"
        ">> Uploading: " + DisplayPath(Base()) + ".ts3\r\n>> To: " + url + ".ts3\r\n>> Success\r\n"
        ">> Uploading information data file\r\n>> To: " + url + ".tsx\r\n>> Success\r\n";
    EXPECT_NE(m_builder.Text().find(">> Could not fetch " + url + ".tsx: "), std::string::npos) << m_builder.Text();
    EXPECT_EQ(WithoutFetchLine(m_builder.Text()), golden);
    EXPECT_EQ(ReadWholeFile(Root() / "first/updates/myproduct.ts1"), "server configuration");
    EXPECT_EQ(ReadWholeFile(Root() / "first/updates/myproduct.ts2"), ReadWholeFile(Out("myproduct.ts2")));
    EXPECT_EQ(ReadWholeFile(Root() / "first/updates/myproduct.ts3"), ReadWholeFile(Out("myproduct.ts3")));
    auto record = ParseRecord(ReadWholeFile(Root() / "first/updates/myproduct.tsx"));
    EXPECT_EQ(record->GetClientVersion(), "2.0.0.0");
    EXPECT_EQ(record->GetBuildDataSignature(), m_build.GetSignature());
    EXPECT_EQ(record->GetClientPublishDate(), kPublishToday);
    ASSERT_EQ(record->GetCRCInfo().GetEntries().size(), 1u);
    EXPECT_EQ(Stamp(), uint32_t(kPublishNow));
    EXPECT_EQ(m_bar.pos, 40);  // no record to fetch; ten steps for each file and the record

    // The same build again, the server's record dated earlier: ".ts1" only, dates kept. A file
    // of the right size counts as current.
    const std::string sameSize(ReadWholeFile(Out("myproduct.ts3")).size(), 'x');
    WriteWholeFile(Root() / "first/updates/myproduct.ts3", sameSize);
    std::string previous = ReadWholeFile(Root() / "first/updates/myproduct.tsx");
    previous = CStringHelper::Replace(previous, kPublishToday, kEarlierPublishDay, true);
    WriteWholeFile(Root() / "first/updates/myproduct.tsx", previous);
    m_builder.Clear();
    m_bar.pos = 0;

    ASSERT_EQ(Publish(), 0) << m_builder.Text();
    EXPECT_NE(m_builder.Text().find(">> Upload of: " + DisplayPath(Base()) + ".ts2 skipped.\r\n>> Server contains current version\r\n"
                                      ">> Upload of: " + DisplayPath(Base()) + ".ts3 skipped.\r\n>> Server contains current version\r\n"),
              std::string::npos) << m_builder.Text();
    EXPECT_EQ(ReadWholeFile(Root() / "first/updates/myproduct.ts3"), sameSize);
    record = ParseRecord(ReadWholeFile(Root() / "first/updates/myproduct.tsx"));
    EXPECT_EQ(record->GetClientPublishDate(), kEarlierPublishDay);
    EXPECT_EQ(record->GetDataPublishDate(), kEarlierPublishDay);
    EXPECT_EQ(record->GetServerFilePublishDate(), kPublishToday);
    EXPECT_EQ(m_builder.GetErrorCount(), 0);
    EXPECT_EQ(m_builder.GetWarningCount(), 0);
    EXPECT_EQ(m_bar.pos, 50);  // the record fetched, ".ts1", two skips, the new record

    // A truncated ".ts2" is not current, whatever the record says.
    WriteWholeFile(Root() / "first/updates/myproduct.ts2", "trunc");
    m_builder.Clear();
    ASSERT_EQ(Publish(), 0) << m_builder.Text();
    // The local path in the form every other line shows it, not the stored form with its backslash.
    EXPECT_NE(m_builder.Text().find(">> " + url + ".ts2 is not the size of " + DisplayPath(Base()) +
                                    ".ts2: it is sent again"),
              std::string::npos) << m_builder.Text();
    EXPECT_EQ(ReadWholeFile(Root() / "first/updates/myproduct.ts2"), ReadWholeFile(Out("myproduct.ts2")));
    EXPECT_EQ(ReadWholeFile(Root() / "first/updates/myproduct.ts3"), sameSize);
}

TEST_F(PublishByFtpTest, NewerClientOnTheServerIsKeptWithAWarning)
{
    AddFtpLocation("newer");
    m_build.UpdateSignature();
    WriteWholeFile(Root() / "newer/myproduct.tsx", LocationRecordText("2.0.0.1", kSignature));
    WriteWholeFile(Root() / "newer/myproduct.ts3", "newer client");

    ASSERT_EQ(Publish(), 0) << m_builder.Text();
    EXPECT_EQ(m_builder.GetWarningCount(), 1);
    EXPECT_NE(m_builder.Text().find("Warning 7406: Server .ts3 file is a newer version than the local copy."),
              std::string::npos);
    EXPECT_EQ(ReadWholeFile(Root() / "newer/myproduct.ts3"), "newer client");
    EXPECT_TRUE(fs::exists(Root() / "newer/myproduct.ts2"));  // a different archive
    EXPECT_EQ(ParseRecord(ReadWholeFile(Root() / "newer/myproduct.tsx"))->GetClientVersion(), "2.0.0.0");
}

TEST_F(PublishByFtpTest, RefusedLoginIsAnErrorThatNeitherStampsNorShowsThePassword)
{
    const std::string wrong = "Wrong-Pass-77";
    AddFtpLocation("refused", wrong);
    WriteWholeFile(Root() / "refused/myproduct.tsx", LocationRecordText("1.0.0.0", kSignature));

    EXPECT_EQ(Publish(), 4001);
    EXPECT_EQ(m_builder.GetErrorCount(), 1);
    EXPECT_NE(m_builder.Text().find("Error 4001: Uploading: " + DisplayPath(Base()) + ".ts1\r\nTo: ftp://127.0.0.1/refused/"
                                      "myproduct.ts1 failed\r\nReason: "),
              std::string::npos) << m_builder.Text();
    EXPECT_EQ(m_builder.Text().find(wrong), std::string::npos);
    EXPECT_EQ(Stamp(), 0u);
    EXPECT_FALSE(fs::exists(Root() / "refused/myproduct.ts1"));
    EXPECT_EQ(ReadWholeFile(Root() / "refused/myproduct.tsx"), LocationRecordText("1.0.0.0", kSignature));
}

// A record that cannot hold a name of the client data (a control character in a file name) is not
// sent without it: the location keeps its previous record and the build fails naming the character.
TEST_F(PublishByFtpTest, ARecordThatCannotHoldANameIsNotSentAndTheCharacterIsNamed)
{
    AddFtpLocation("control");
    m_build.UpdateSignature();
    WriteWholeFile(Out("page\f1.bin"), "a page");
    fs::remove(Out("myproduct.ts2"));
    CZipArchiveBuilder zip;
    zip.SetArchiveName(Out("myproduct.ts2"));
    zip.SetPathOption(false);
    zip.AddFile(Out("page\f1.bin"));
    ASSERT_EQ(zip.Create(), 0);

    EXPECT_EQ(Publish(), 4003) << m_builder.Text();
    EXPECT_NE(m_builder.Text().find("Error 4003: Uploading: myproduct.tsx\r\nTo: ftp://127.0.0.1/control/myproduct.tsx"
                                    " failed\r\nReason: The character U+000C in \""),
              std::string::npos) << m_builder.Text();
    EXPECT_NE(m_builder.Text().find("cannot be stored in an XML file."), std::string::npos);
    EXPECT_TRUE(fs::exists(Root() / "control/myproduct.ts2"));
    EXPECT_FALSE(fs::exists(Root() / "control/myproduct.tsx"));
}

// An address of another scheme than the location's method is refused before anything is connected:
// no login goes to the server by a method the user did not choose, and the error names the methods
// offered.
TEST_F(PublishByFtpTest, AnAddressOfAnotherSchemeSendsNoLogin)
{
    for (const char* scheme : {"ftps://", "sftp://", "http://"}) {
        SCOPED_TRACE(scheme);
        m_build.m_aUploadLocations.clear();
        m_builder.Clear();
        AddFtpLocation("scheme").m_strLocation = scheme + std::string("127.0.0.1/scheme");
        const size_t logins = s_server->CountCommands("USER ");
        EXPECT_EQ(Publish(), 4001) << m_builder.Text();
        EXPECT_NE(m_builder.Text().find("Error 4001: Upload location \"Server\": The address begins with \"" +
                                        std::string(scheme) + "\", which is not the location's method, FTP. This "
                                        "program sends files by FTP (ftp://), SFTP (sftp://) or file copy"),
                  std::string::npos) << m_builder.Text();
        EXPECT_EQ(s_server->CountCommands("USER "), logins);
        EXPECT_FALSE(fs::exists(Root() / "scheme"));
        EXPECT_EQ(Stamp(), 0u);
    }
}

TEST_F(PublishByFtpTest, CancelDuringATransferNeitherCountsNorStampsIt)
{
    AddFtpLocation("cancel");
    WriteWholeFile(Out("myproduct.ts1"), PatternBytes(16u << 20));
    WriteWholeFile(Root() / "cancel/myproduct.tsx", LocationRecordText("1.0.0.0", kSignature));
    m_builder.m_onPump = [](CRecordingBuilder& builder) {
        if (builder.TransferCounter() == kTs1Transfer)
            builder.m_bCancel = true;
    };

    EXPECT_EQ(Publish(), 1000) << m_builder.Text();
    EXPECT_EQ(m_builder.GetErrorCount(), 0) << m_builder.Text();
    EXPECT_EQ(Stamp(), 0u);
    EXPECT_EQ(m_builder.Text().find(".ts2"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(Root() / "cancel/myproduct.tsx"), LocationRecordText("1.0.0.0", kSignature));
}

// ---- SFTP ----

class PublishBySftpTest : public PublishFixture {
protected:
    static void SetUpTestSuite()
    {
        s_work = std::make_unique<CScratchFolder>();
        s_server = std::make_unique<CLoopbackSshServer>();
        s_started = s_server->Start(s_work->Path(), &s_reason);
    }
    static void TearDownTestSuite()
    {
        s_server.reset();
        s_work.reset();
    }
    void SetUp() override
    {
        if (s_started == EServerStart::Unavailable)
            RV_MISSING_TOOL() << s_reason;
        ASSERT_EQ(s_started, EServerStart::Started) << s_reason;
        PublishFixture::SetUp();
    }
    void TrustServerKey() { WriteWholeFile(m_temp.Path() / "settings/known_hosts", s_server->GetKnownHostsLine() + "\n"); }
    CUploadLocation& AddSftpLocation(const std::string& folder, const std::string& password = "")
    {
        return AddLocation(CUploadLocation::MethodSFTP, "127.0.0.1" + Home().string() + "/" + folder,
                           s_server->GetPort(), s_server->GetUser(),
                           password.empty() ? s_server->GetPassword() : password);
    }
    static fs::path Home() { return s_server->GetHome(); }

    static inline std::unique_ptr<CScratchFolder> s_work;
    static inline std::unique_ptr<CLoopbackSshServer> s_server;
    static inline EServerStart s_started = EServerStart::Failed;
    static inline std::string s_reason;
};

TEST_F(PublishBySftpTest, FirstPublishCreatesFoldersAndTheSecondSkipsWhatIsCurrent)
{
    TrustServerKey();
    AddSftpLocation("a/b/");
    m_build.UpdateSignature();

    ASSERT_EQ(Publish(), 0) << m_builder.Text();
    const std::string url = "sftp://127.0.0.1" + Home().string() + "/a/b/myproduct";
    const std::string golden =
        "Publishing Server Files...\r\n"
        "> Processing Server\r\n"
        ">> Uploading: " + DisplayPath(Base()) + ".ts1\r\n>> To: " + url + ".ts1\r\n>> Upload Success\r\n"
        ">> Uploading: " + DisplayPath(Base()) + ".ts2\r\n>> To: " + url + ".ts2\r\n>> Upload Success\r\n"
        ">> Uploading: " + DisplayPath(Base()) + ".ts3\r\n>> To: " + url + ".ts3\r\n>> Upload Success\r\n"
        ">> Uploading information data file\r\n>> To: " + url + ".tsx\r\n>> Upload Success\r\n";
    EXPECT_NE(m_builder.Text().find(">> Could not fetch " + url + ".tsx: "), std::string::npos) << m_builder.Text();
    EXPECT_EQ(WithoutFetchLine(m_builder.Text()), golden);
    EXPECT_EQ(ReadWholeFile(Home() / "a/b/myproduct.ts1"), "server configuration");
    EXPECT_EQ(ReadWholeFile(Home() / "a/b/myproduct.ts3"), ReadWholeFile(Out("myproduct.ts3")));
    EXPECT_EQ(ParseRecord(ReadWholeFile(Home() / "a/b/myproduct.tsx"))->GetClientVersion(), "2.0.0.0");
    EXPECT_EQ(Stamp(), uint32_t(kPublishNow));

    m_builder.Clear();
    ASSERT_EQ(Publish(), 0) << m_builder.Text();
    EXPECT_NE(m_builder.Text().find(">> Upload of: " + DisplayPath(Base()) + ".ts2 skipped\r\n>> Server contains current version\r\n"
                                      ">> Upload of: " + DisplayPath(Base()) + ".ts3 skipped\r\n>> Server contains current version\r\n"),
              std::string::npos) << m_builder.Text();
    EXPECT_EQ(m_builder.GetErrorCount(), 0);
}

// Every SFTP request costs a round trip to a server some way off: a listing serves every question
// asked before the folder changes (an upload's answered writes add its temporary to it), a folder
// that lists is not made again, only the levels that are missing are made (so a deep server path
// costs no more than a shallow one), and files move in large blocks, not one answer per kilobyte.
// The first publish and the republish stay within a budget of the server's round trips, counted
// by a relay in front of it.
TEST_F(PublishBySftpTest, APublishStaysWithinItsRoundTripBudget)
{
    CSlowRelay relay(s_server->GetPort(), std::chrono::milliseconds(0));
    WriteWholeFile(m_temp.Path() / "settings/known_hosts", s_server->GetKnownHostsLine(relay.GetPort()) + "\n");
    WriteWholeFile(Out("myproduct.ts1"), std::string(64u << 10, 'c'));
    // Eight levels that are there already, writable by the server's user, and one that is not.
    fs::path existing = Home();
    for (const char* level : {"d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8"}) {
        existing /= level;
        fs::create_directory(existing);
        fs::permissions(existing, fs::perms::all);
    }
    AddLocation(CUploadLocation::MethodSFTP, "127.0.0.1" + existing.string() + "/budget/", relay.GetPort(),
                s_server->GetUser(), s_server->GetPassword());
    m_build.UpdateSignature();
    for (const size_t budget : {size_t(56), size_t(56)}) {
        const size_t before = relay.CountRoundTrips();
        m_builder.Clear();
        ASSERT_EQ(Publish(), 0) << m_builder.Text();
        ExpectLocalFilesIn(existing / "budget");
        EXPECT_LE(relay.CountRoundTrips() - before, budget);
    }
}

// Names outside ASCII reach the server as the local files are named, and the next publish finds
// them.
TEST_F(PublishBySftpTest, ServerHoldsTheLocalNamesByteForByte)
{
    TrustServerKey();
    RenameServerFiles(kCafeName);
    AddSftpLocation("caf\xE9/");
    m_build.UpdateSignature();

    ASSERT_EQ(Publish(), 0) << m_builder.Text();
    ExpectLocalFilesIn(Home() / "caf\xC3\xA9");
    EXPECT_EQ(Count(m_builder.Text(), kNonAsciiWarning), 1u) << m_builder.Text();
    EXPECT_NE(m_builder.Text().find("/caf\xE9/caf\xE9_pro.ts1\r\n>> Upload Success"), std::string::npos)
        << m_builder.Text();

    m_builder.Clear();
    ASSERT_EQ(Publish(), 0) << m_builder.Text();
    EXPECT_EQ(Count(m_builder.Text(), " skipped\r\n>> Server contains current version"), 2u) << m_builder.Text();
    EXPECT_EQ(m_builder.GetErrorCount(), 0);
}

TEST_F(PublishBySftpTest, UnknownHostKeyFailsTheBuildNamingItsFingerprint)
{
    AddSftpLocation("unknown");
    EXPECT_EQ(Publish(), 4004);
    const std::string start = "Error 4004: Error connecting to SFTP host: The host key of [127.0.0.1]:" +
                              std::to_string(s_server->GetPort()) + " (ssh-ed25519 key SHA256:";
    EXPECT_NE(m_builder.Text().find(start), std::string::npos) << m_builder.Text();
    EXPECT_FALSE(fs::exists(m_temp.Path() / "settings/known_hosts"));
    EXPECT_FALSE(fs::exists(Home() / "unknown"));
    EXPECT_EQ(Stamp(), 0u);
}

TEST_F(PublishBySftpTest, RefusedLoginAndAFolderThatCannotBeMadeAreErrors)
{
    TrustServerKey();
    const std::string wrong = "Wrong-Pass-88";
    AddSftpLocation("refused", wrong);
    EXPECT_EQ(Publish(), 4004);
    EXPECT_NE(m_builder.Text().find("Error 4004: Error connecting to SFTP host: Login to sftp://127.0.0.1:"),
              std::string::npos) << m_builder.Text();
    EXPECT_EQ(m_builder.Text().find(wrong), std::string::npos);

    // A folder owned by root, in which the user can make nothing: the record there stays.
    fs::create_directories(Home() / "locked");
    WriteWholeFile(Home() / "locked/myproduct.tsx", LocationRecordText("1.0.0.0", kSignature));
    m_build.m_aUploadLocations.clear();
    AddSftpLocation("locked/sub");
    m_builder.Clear();
    EXPECT_EQ(Publish(), 4001);
    EXPECT_NE(m_builder.Text().find("Error 4001: Uploading: " + DisplayPath(Base()) + ".ts1\r\nTo: "), std::string::npos)
        << m_builder.Text();
    EXPECT_EQ(ReadWholeFile(Home() / "locked/myproduct.tsx"), LocationRecordText("1.0.0.0", kSignature));
    EXPECT_EQ(Stamp(), 0u);
}

TEST_F(PublishBySftpTest, CancelDuringATransferNeitherCountsNorStampsIt)
{
    TrustServerKey();
    AddSftpLocation("cancel");
    WriteWholeFile(Out("myproduct.ts1"), PatternBytes(4u << 20));
    m_builder.m_onPump = [](CRecordingBuilder& builder) {
        if (builder.TransferCounter() == kTs1Transfer)
            builder.m_bCancel = true;
    };
    EXPECT_EQ(Publish(), 1000) << m_builder.Text();
    EXPECT_EQ(m_builder.GetErrorCount(), 0) << m_builder.Text();
    EXPECT_EQ(m_builder.Text().find("Upload Success"), std::string::npos);
    EXPECT_EQ(Stamp(), 0u);
    EXPECT_FALSE(fs::exists(Home() / "cancel/myproduct.tsx"));
}

// ---- Names outside ASCII: on the server as on disk, and checked after each upload ----

class PublishNativeNamesTest : public PublishFixture {
protected:
    void SetUp() override
    {
        PublishFixture::SetUp();
        RenameServerFiles(kCafeName);
    }
    // An FTP server of its own, serving a root of its own; null (the test skipped) without
    // pyftpdlib.
    CLoopbackFtpServer* StartFtp(const SFtpServerOptions& options)
    {
        auto work = std::make_unique<CScratchFolder>();
        fs::create_directories(work->Path() / "root");
        auto server = std::make_unique<CLoopbackFtpServer>();
        std::string reason;
        EServerStart started = server->Start(work->Path(), work->Path() / "root", options, &reason);
        if (started != EServerStart::Started) {
            EXPECT_EQ(started, EServerStart::Unavailable) << reason;
            return nullptr;
        }
        m_works.push_back(std::move(work));
        m_servers.push_back(std::move(server));
        return m_servers.back().get();
    }
    fs::path RootOf(size_t server) const { return m_works[server]->Path() / "root"; }
    CUploadLocation& AddFtpLocation(const CLoopbackFtpServer& server, const std::string& folder)
    {
        return AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/" + folder, server.GetPort(),
                           server.GetOptions().user, server.GetOptions().password);
    }

    std::vector<std::unique_ptr<CScratchFolder>> m_works;
    std::vector<std::unique_ptr<CLoopbackFtpServer>> m_servers;
};

// A server that lists UTF8 is told to use it, one that does not still gets UTF-8 names, and a
// copy location gets them too: every server holds the local names byte for byte, and the next
// publish finds what the first one sent. The log warns once per publish.
TEST_F(PublishNativeNamesTest, ServersHoldTheLocalNamesByteForByte)
{
    const struct {
        bool listUtf8;
    } servers[] = {{true}, {false}};
    for (const auto& server : servers) {
        SFtpServerOptions options;
        options.listUtf8 = server.listUtf8;
        CLoopbackFtpServer* started = StartFtp(options);
        if (!started)
            RV_MISSING_TOOL() << "no FTP server (pyftpdlib)";
        AddFtpLocation(*started, "caf\xE9/");
    }
    AddLocation(CUploadLocation::MethodCopy, (m_temp.Path() / "copy").string() + "\\caf\xE9", 0, "", "");
    m_build.UpdateSignature();

    ASSERT_EQ(Publish(), 0) << m_builder.Text();
    for (size_t i = 0; i < std::size(servers); ++i) {
        SCOPED_TRACE(servers[i].listUtf8 ? "UTF8 listed" : "UTF8 not listed");
        ExpectLocalFilesIn(RootOf(i) / "caf\xC3\xA9");
        const std::string commands = m_servers[i]->GetCommands();
        EXPECT_NE(commands.find("FEAT\n"), std::string::npos) << commands;
        EXPECT_EQ(commands.find("OPTS UTF8 ON\n") != std::string::npos, servers[i].listUtf8) << commands;
        EXPECT_NE(commands.find("RNTO /caf\xC3\xA9/caf\xC3\xA9_pro.ts1\n"), std::string::npos) << commands;
        EXPECT_EQ(commands.find('\xE9'), std::string::npos) << "a Windows-1252 byte on the wire: " << commands;
    }
    ExpectLocalFilesIn(m_temp.Path() / "copy" / "caf\xC3\xA9");
    const std::string& log = m_builder.Text();
    EXPECT_EQ(Count(log, kNonAsciiWarning), 1u) << log;
    EXPECT_EQ(Count(log, ">> To: ftp://127.0.0.1/caf\xE9/caf\xE9_pro.ts3\r\n>> Success\r\n"), 2u) << log;
    EXPECT_EQ(m_builder.GetErrorCount(), 0);
    // The warning counts in the summary and is listed with the other warnings.
    EXPECT_EQ(m_builder.GetWarningCount(), 1);
    EXPECT_EQ(m_builder.GetWarningText().rfind(kNonAsciiWarning, 0), 0u) << m_builder.GetWarningText();

    m_builder.Clear();
    ASSERT_EQ(Publish(), 0) << m_builder.Text();
    EXPECT_EQ(Count(m_builder.Text(), ".ts2 skipped.\r\n>> Server contains current version"), 2u) << m_builder.Text();
    EXPECT_EQ(Count(m_builder.Text(), kNonAsciiWarning), 1u);
    EXPECT_EQ(Count(m_builder.Text(), "Could not fetch"), 0u) << m_builder.Text();
}

// A server that keeps a file under another name, or fewer bytes than were sent, fails the publish
// with the file as the server has it, before any line says it was sent.
TEST_F(PublishNativeNamesTest, ServerThatRenamesOrTruncatesFailsWithWhatItHolds)
{
    SFtpServerOptions latin1;
    latin1.listUtf8 = false;
    latin1.nameEncoding = "latin-1";
    SFtpServerOptions truncating;
    truncating.truncateUploads = true;
    const struct {
        SFtpServerOptions options;
        const char* reason;
    } cases[] = {
        // Read as Latin-1, the two bytes of "é" become "Ã©", stored in UTF-8; the log shows them
        // in Windows-1252.
        {latin1, "The server does not list caf\xE9_pro.ts1 after the upload; it holds caf\xC3\xA9_pro.ts1"},
        {truncating, "The server holds caf\xE9_pro.ts1 with 10 bytes, not the 20 bytes sent; nothing was replaced"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        CLoopbackFtpServer* server = StartFtp(c.options);
        if (!server)
            RV_MISSING_TOOL() << "no FTP server (pyftpdlib)";
        m_build.m_aUploadLocations.clear();
        m_builder.Clear();
        AddFtpLocation(*server, "updates");
        EXPECT_EQ(Publish(), 4001);
        const std::string& log = m_builder.Text();
        EXPECT_NE(log.find(std::string("Reason: ") + c.reason), std::string::npos) << log;
        EXPECT_NE(log.find(">> To: ftp://127.0.0.1/updates/caf\xE9_pro.ts1\r\n>> " + std::string(c.reason)),
                  std::string::npos) << log;
        EXPECT_EQ(log.find(">> Success"), std::string::npos) << log;
        EXPECT_EQ(log.find(".ts2"), std::string::npos) << log;
        EXPECT_EQ(Stamp(), 0u);
    }
}

// ---- Folders that could leave the location, and servers that do not answer ----

class PublishRefusalTest : public PublishFixture {
protected:
    // True once the folder holds some bytes of the temporary of the server file with this
    // extension: its transfer is under way.
    static bool HoldsSomeOf(const fs::path& folder, const std::string& extension)
    {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().filename().string().find("myproduct" + extension + ".tmp-") == 0 &&
                entry.file_size(ec) > 0)
                return true;
        return false;
    }
};

// Every spelling of ".." and every control character is refused before any connection is made,
// whatever the method.
TEST_F(PublishRefusalTest, FoldersThatCouldLeaveTheLocationAreRefusedBeforeConnecting)
{
    const char* folders[] = {
        "/updates\\..\\..\\x\\", "/updates%5C..%5C..%5Cx", "/a/%2E%2E/b", "/a/%2e%2E", "/a/../b", "/..",
        ("/a\x01" "b"), "/a%0Ab", "/a\r\nDELE b", "/a%7F",
    };
    CSilentListener listener;
    ASSERT_NE(listener.GetPort(), 0u);
    for (int32_t method : {CUploadLocation::MethodFTP, CUploadLocation::MethodSFTP, CUploadLocation::MethodCopy}) {
        for (const char* folder : folders) {
            SCOPED_TRACE(std::to_string(method) + std::string(" ") + folder);
            m_build.m_aUploadLocations.clear();
            m_builder.Clear();
            std::string address = method == CUploadLocation::MethodCopy ? (m_temp.Path() / "copy").string() + folder
                                                                        : std::string("127.0.0.1") + folder;
            AddLocation(method, address, listener.GetPort(), "user", "Secret-Pw-5");
            EXPECT_EQ(Publish(), 4001);
            EXPECT_NE(m_builder.Text().find("Error 4001: The upload folder of location \"Server\" may not contain "
                                              "\"..\" or control characters."),
                      std::string::npos) << m_builder.Text();
            EXPECT_EQ(m_builder.Text().find("Secret-Pw-5"), std::string::npos);
        }
    }
    EXPECT_FALSE(listener.WasConnected());
    EXPECT_FALSE(fs::exists(m_temp.Path() / "x"));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "b"));
    EXPECT_EQ(Stamp(), 0u);
}

// A server that accepts the connection and never says a word costs one time-out, not more.
TEST_F(PublishRefusalTest, SilentServerFailsWithinItsTimeOut)
{
    CSilentListener listener;
    ASSERT_NE(listener.GetPort(), 0u);
    for (int32_t method : {CUploadLocation::MethodFTP, CUploadLocation::MethodSFTP}) {
        SCOPED_TRACE(method);
        m_build.m_aUploadLocations.clear();
        m_builder.Clear();
        AddLocation(method, "127.0.0.1/updates", listener.GetPort(), "user", "pw").m_nTimeout = 2;
        const int errors = m_builder.GetErrorCount();
        // A publish that ignored the time-out would wait for ever; hung up on, it fails otherwise.
        CStallRelease hangUp(std::chrono::seconds(60), [&] { listener.HangUp(); });
        EXPECT_EQ(Publish(), method == CUploadLocation::MethodFTP ? 4001 : 4004) << m_builder.Text();
        ASSERT_FALSE(hangUp.Finish()) << "the 2 s time-out did not end the publish to the silent server within 60 s\n"
                                      << m_builder.Text();
        EXPECT_NE(m_builder.Text().find("timed out"), std::string::npos) << m_builder.Text();
        EXPECT_EQ(m_builder.GetErrorCount(), errors + 1);
    }
}

// A server that will not rename onto an existing file has that file renamed aside, never deleted,
// and the aside copy goes once the new file is in place; one that refuses renaming at all fails
// the file with an error that names both names.
TEST_F(PublishRefusalTest, RenamesOverOldFilesAndNamesARefusedRename)
{
    CScratchFolder work;
    fs::create_directories(work.Path() / "root");
    SFtpServerOptions options;
    options.refuseRenameOver = true;
    auto server = std::make_unique<CLoopbackFtpServer>();
    std::string reason;
    EServerStart started = server->Start(work.Path(), work.Path() / "root", options, &reason);
    if (started == EServerStart::Unavailable)
        RV_MISSING_TOOL() << reason;
    ASSERT_EQ(started, EServerStart::Started) << reason;
    AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/over", server->GetPort(), server->GetOptions().user,
                server->GetOptions().password);
    ASSERT_EQ(Publish(), 0) << m_builder.Text();
    WriteWholeFile(Out("myproduct.ts1"), "second configuration");
    ASSERT_EQ(Publish(), 0) << m_builder.Text();
    EXPECT_EQ(ReadWholeFile(work.Path() / "root/over/myproduct.ts1"), "second configuration");
    EXPECT_EQ(std::distance(fs::directory_iterator(work.Path() / "root/over"), fs::directory_iterator()), 4);
    EXPECT_EQ(server->GetCommands().find("DELE /over/myproduct.ts1\n"), std::string::npos) << server->GetCommands();
    EXPECT_NE(server->GetCommands().find("RNTO /over/myproduct.ts1.old-"), std::string::npos) << server->GetCommands();

    options.refuseRenameOver = false;
    options.permissions = "elradmwMT";  // no renaming
    server = std::make_unique<CLoopbackFtpServer>();
    ASSERT_EQ(server->Start(work.Path(), work.Path() / "root", options, &reason), EServerStart::Started) << reason;
    m_build.m_aUploadLocations.clear();
    AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/locked", server->GetPort(), server->GetOptions().user,
                server->GetOptions().password);
    m_builder.Clear();
    EXPECT_EQ(Publish(), 4001);
    EXPECT_NE(m_builder.Text().find("Reason: The server refused to rename /locked/myproduct.ts1.tmp-"),
              std::string::npos) << m_builder.Text();
    EXPECT_NE(m_builder.Text().find(" to /locked/myproduct.ts1: 550"), std::string::npos) << m_builder.Text();
    EXPECT_FALSE(fs::exists(work.Path() / "root/locked/myproduct.ts1"));
}

// ---- Publishes interrupted by a dead server or a cut connection ----

// Two builds of one product: A (client 1.0.0.0) and B (client 2.0.0.0, every file larger).
struct SBuildFiles {
    std::string base;
    std::map<std::string, std::string> bytes;  // by extension
    std::string version;
};

SBuildFiles MakeBuild(const fs::path& out, int major, size_t extra)
{
    fs::create_directories(out);
    WriteWholeFile(out / "myproduct.ts1", "server configuration " + std::to_string(major) + std::string(extra / 64, 'c'));
    WriteWholeFile(out / "payload.bin", "client data " + std::to_string(major) + PatternBytes(extra / 64));
    CZipArchiveBuilder zip;
    zip.SetArchiveName((out / "myproduct.ts2").string());
    zip.SetPathOption(false);
    zip.AddFile((out / "payload.bin").string());
    EXPECT_EQ(zip.Create(), 0);
    WriteWholeFile(out / "myproduct.ts3", VersionedExe(uint16_t(major), 0, 0, 0) + PatternBytes(extra));
    SBuildFiles build;
    build.base = out.string() + "\\myproduct";
    for (const char* extension : {".ts1", ".ts2", ".ts3"})
        build.bytes[extension] = ReadWholeFile(out / (std::string("myproduct") + extension));
    build.version = std::to_string(major) + ".0.0.0";
    return build;
}

// A server folder that a test can cut off in the middle of a transfer and reach again after.
struct SInterruptibleServer {
    fs::path folder;
    std::function<void(CUploadLocation&)> reach;  // address, port and login, as it stands now
    std::function<void()> interrupt;
    std::function<void()> resume;
};

class InterruptedPublishTest : public PublishFixture {
protected:
    // Publishes A whole, then B until the file with the given extension is on its way, when the
    // server is cut off; checks that every server file is whole, then that publishing A and then
    // B again leaves the server with exactly the files of each.
    void Run(SInterruptibleServer& server, const std::string& cutExtension, int32_t expected)
    {
        const SBuildFiles a = MakeBuild(m_temp.Path() / "a", 1, 1000);
        const SBuildFiles b = MakeBuild(m_temp.Path() / "b", 2, m_nLargeSize);
        CUploadLocation& location = *m_build.m_aUploadLocations.back();
        server.reach(location);
        ASSERT_EQ(Publish(a), 0) << m_builder.Text();
        ExpectServerHolds(server.folder, a);

        // The transfers of a publish: the record fetched, ".ts1" to ".ts3", the new record.
        const int32_t cutTransfer = m_builder.TransferCounter() + (cutExtension == ".tsx" ? 5 : 4);
        bool cut = false;
        m_builder.m_onPump = [&](CRecordingBuilder& builder) {
            if (cut || builder.TransferCounter() != cutTransfer || !HoldsTempFile(server.folder, cutExtension))
                return;
            cut = true;
            server.interrupt();
        };
        EXPECT_EQ(Publish(b), expected) << m_builder.Text();
        m_builder.m_onPump = nullptr;
        EXPECT_TRUE(cut);
        for (const char* extension : {".ts1", ".ts2", ".ts3"}) {
            std::string held = ReadWholeFile(server.folder / (std::string("myproduct") + extension));
            EXPECT_TRUE(held == a.bytes.at(extension) || held == b.bytes.at(extension)) << extension;
        }
        EXPECT_EQ(ParseRecord(ReadWholeFile(server.folder / "myproduct.tsx"))->GetClientVersion(), a.version);

        server.resume();
        server.reach(location);
        for (const SBuildFiles* build : {&a, &b}) {
            SCOPED_TRACE(build->version);
            m_builder.Clear();
            ASSERT_EQ(Publish(*build), 0) << m_builder.Text();
            ExpectServerHolds(server.folder, *build);
        }
    }

    int32_t Publish(const SBuildFiles& build) { return m_builder.PublishServerFiles(&m_build, build.base); }

    size_t m_nLargeSize = 16u << 20;  // of build B's ".ts3", sent long enough to be cut

    static bool HoldsTempFile(const fs::path& folder, const std::string& extension)
    {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().filename().string().find("myproduct" + extension + ".tmp-") == 0 &&
                (extension == ".tsx" || entry.file_size(ec) > 0))
                return true;
        return false;
    }

    static void ExpectServerHolds(const fs::path& folder, const SBuildFiles& build)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"myproduct.ts1", "myproduct.ts2", "myproduct.ts3", "myproduct.tsx"}));
        for (const auto& [extension, bytes] : build.bytes)
            EXPECT_TRUE(ReadWholeFile(folder / ("myproduct" + extension)) == bytes) << extension;
        EXPECT_EQ(ParseRecord(ReadWholeFile(folder / "myproduct.tsx"))->GetClientVersion(), build.version);
    }
};

class InterruptedFtpPublishTest : public InterruptedPublishTest,
                                  public ::testing::WithParamInterface<const char*> {};

// The FTP server dies; a new one serves the same folder afterwards.
TEST_P(InterruptedFtpPublishTest, ServerFilesStayWholeAndTheNextPublishMendsThem)
{
    CScratchFolder work;
    auto ftp = std::make_unique<CLoopbackFtpServer>();
    std::string reason;
    fs::create_directories(work.Path() / "root");
    EServerStart started = ftp->Start(work.Path(), work.Path() / "root", SFtpServerOptions(), &reason);
    if (started == EServerStart::Unavailable)
        RV_MISSING_TOOL() << reason;
    ASSERT_EQ(started, EServerStart::Started) << reason;
    AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/in%20terrupted\\updates", 0, "", "");
    SInterruptibleServer server;
    server.folder = work.Path() / "root/in terrupted/updates";
    server.reach = [&](CUploadLocation& location) {
        location.m_nPort = int32_t(ftp->GetPort());
        location.m_strUsername = ftp->GetOptions().user;
        location.m_strPassword = ftp->GetOptions().password;
    };
    server.interrupt = [&] { ftp->Stop(); };
    server.resume = [&] {
        ftp = std::make_unique<CLoopbackFtpServer>();
        ASSERT_EQ(ftp->Start(work.Path(), work.Path() / "root", SFtpServerOptions(), &reason), EServerStart::Started);
    };
    const std::string extension = GetParam();
    Run(server, extension, 4003);
}

INSTANTIATE_TEST_SUITE_P(CutWhileSending, InterruptedFtpPublishTest, ::testing::Values(".ts3", ".tsx"));

class InterruptedSftpPublishTest : public InterruptedPublishTest,
                                   public ::testing::WithParamInterface<const char*> {};

// The connection to sshd is cut by a relay in front of it; afterwards sshd is reached directly.
TEST_P(InterruptedSftpPublishTest, ServerFilesStayWholeAndTheNextPublishMendsThem)
{
    CScratchFolder work;
    CLoopbackSshServer ssh;
    std::string reason;
    EServerStart started = ssh.Start(work.Path(), &reason);
    if (started == EServerStart::Unavailable)
        RV_MISSING_TOOL() << reason;
    ASSERT_EQ(started, EServerStart::Started) << reason;
    CCuttableProxy proxy(ssh.GetPort());
    ASSERT_NE(proxy.GetPort(), 0u);
    std::string line = ssh.GetKnownHostsLine();
    std::string key = line.substr(line.find(' '));
    WriteWholeFile(m_temp.Path() / "settings/known_hosts",
                   line + "\n[127.0.0.1]:" + std::to_string(proxy.GetPort()) + key + "\n");
    AddLocation(CUploadLocation::MethodSFTP, "127.0.0.1" + ssh.GetHome().string() + "/%C3%A9t%C3%A9\\updates", 0,
                ssh.GetUser(), ssh.GetPassword());
    bool direct = false;
    m_nLargeSize = 4u << 20;  // SFTP moves 1024-byte blocks, each written on its own
    SInterruptibleServer server;
    server.folder = ssh.GetHome() / "\xC3\xA9t\xC3\xA9/updates";
    server.reach = [&](CUploadLocation& location) {
        location.m_nPort = int32_t(direct ? ssh.GetPort() : proxy.GetPort());
    };
    server.interrupt = [&] { proxy.Cut(); };
    server.resume = [&] {
        // The failure says what happened, to which file; the password is in no line.
        const std::string extension = GetParam();
        EXPECT_NE(m_builder.Text().find(extension == ".tsx" ? ".tsx failed\r\nReason: The connection to sftp://"
                                                              : ".ts3 failed\r\nReason: The connection to sftp://"),
                  std::string::npos) << m_builder.Text();
        EXPECT_NE(m_builder.Text().find(" was dropped while sending "), std::string::npos) << m_builder.Text();
        EXPECT_EQ(m_builder.Text().find(ssh.GetPassword()), std::string::npos);
        direct = true;
    };
    Run(server, GetParam(), 4003);
}

INSTANTIATE_TEST_SUITE_P(CutWhileSending, InterruptedSftpPublishTest, ::testing::Values(".ts3", ".tsx"));

// sshd falls silent in the middle of the ".ts1": the publish fails within a few time-outs and no
// partial file takes the real name.
TEST_F(PublishRefusalTest, SftpServerFallingSilentFailsWithinAFewTimeOuts)
{
    CScratchFolder work;
    CLoopbackSshServer ssh;
    std::string reason;
    EServerStart started = ssh.Start(work.Path(), &reason);
    if (started == EServerStart::Unavailable)
        RV_MISSING_TOOL() << reason;
    ASSERT_EQ(started, EServerStart::Started) << reason;
    CCuttableProxy proxy(ssh.GetPort());
    std::string line = ssh.GetKnownHostsLine();
    WriteWholeFile(m_temp.Path() / "settings/known_hosts",
                   "[127.0.0.1]:" + std::to_string(proxy.GetPort()) + line.substr(line.find(' ')) + "\n");
    CUploadLocation& location = AddLocation(CUploadLocation::MethodSFTP, "127.0.0.1" + ssh.GetHome().string() + "/q",
                                            proxy.GetPort(), ssh.GetUser(), ssh.GetPassword());
    // The location's time-out also bounds each connection, whose handshake with sshd takes seconds
    // on a busy machine.
    constexpr int kTimeOutSeconds = 5;
    location.m_nTimeout = kTimeOutSeconds;
    WriteWholeFile(Out("myproduct.ts1"), PatternBytes(4u << 20));
    const int32_t ts1Transfer = m_builder.TransferCounter() + 2;
    bool frozen = false;
    m_builder.m_onPump = [&](CRecordingBuilder& builder) {
        if (frozen || builder.TransferCounter() != ts1Transfer || !HoldsSomeOf(ssh.GetHome() / "q", ".ts1"))
            return;
        frozen = true;
        proxy.Freeze();
    };
    {
        // libcurl 7.88 gives up the SSH session of a transfer that timed out without freeing it.
        [[maybe_unused]] CThirdPartyLeakScope abandonedSession;
        // A publish waiting a time-out per block would outlast this; cut off, it fails otherwise.
        CStallRelease cut(std::chrono::seconds(60), [&] { proxy.Cut(); });
        EXPECT_EQ(Publish(), 4001) << m_builder.Text();
        EXPECT_FALSE(cut.Finish()) << "the " << kTimeOutSeconds
                                   << " s time-out did not end the publish to the silent server within 60 s\n"
                                   << m_builder.Text();
    }
    ASSERT_TRUE(frozen) << m_builder.Text();
    EXPECT_NE(m_builder.Text().find("Reason: The operation timed out."), std::string::npos) << m_builder.Text();
    EXPECT_FALSE(fs::exists(ssh.GetHome() / "q/myproduct.ts1"));
    EXPECT_FALSE(fs::exists(ssh.GetHome() / "q/myproduct.tsx"));
}

// A stalled transfer reports no progress: the build's cancel still ends it (libcurl asks about once
// a second while nothing moves), long before the location's time-out of ten minutes, which only a
// publish that ignored the cancel would reach; that one is cut off and fails.
TEST_F(PublishRefusalTest, CancelEndsAStalledTransferLongBeforeItsTimeOut)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kTimeOutSeconds = 600;
    constexpr std::chrono::seconds kPatience(60);
    auto cancelAfterASecondOfTs1 = [&](int32_t ts1Transfer) {
        auto since = std::make_shared<Clock::time_point>();
        return [since, ts1Transfer](CRecordingBuilder& builder) {
            if (builder.TransferCounter() != ts1Transfer || builder.m_bCancel)
                return;
            if (*since == Clock::time_point())
                *since = Clock::now();
            if (Clock::now() - *since < std::chrono::seconds(1))
                return;
            builder.m_bCancel = true;
        };
    };
    WriteWholeFile(Out("myproduct.ts1"), PatternBytes(32u << 20));

    CScratchFolder work;
    fs::create_directories(work.Path() / "root");
    SFtpServerOptions options;
    options.stallUploadsAfter = 64u << 10;
    CLoopbackFtpServer ftp;
    std::string reason;
    EServerStart started = ftp.Start(work.Path(), work.Path() / "root", options, &reason);
    ASSERT_NE(started, EServerStart::Failed) << reason;
    // Each server's case runs when that server can start; a missing one is reported at the end.
    const std::string ftpMissing = started == EServerStart::Started ? "" : reason;
    if (ftpMissing.empty()) {
        SCOPED_TRACE("FTP");
        AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/stall", ftp.GetPort(), ftp.GetOptions().user,
                    ftp.GetOptions().password)
            .m_nTimeout = kTimeOutSeconds;
        m_builder.m_onPump = cancelAfterASecondOfTs1(m_builder.TransferCounter() + 2);
        CStallRelease stop(kPatience, [&] { ftp.Stop(); });
        EXPECT_EQ(Publish(), 1000) << m_builder.Text();
        EXPECT_FALSE(stop.Finish()) << "the cancel did not end the stalled FTP transfer within 60 s\n"
                                    << m_builder.Text();
        EXPECT_TRUE(m_builder.m_bCancel) << m_builder.Text();
        EXPECT_FALSE(fs::exists(work.Path() / "root/stall/myproduct.ts1"));
    }

    CLoopbackSshServer ssh;
    started = ssh.Start(work.Path(), &reason);
    ASSERT_NE(started, EServerStart::Failed) << reason;
    if (started != EServerStart::Started)
        RV_MISSING_TOOL() << reason << (ftpMissing.empty() ? "" : "; " + ftpMissing);
    SCOPED_TRACE("SFTP");
    CCuttableProxy proxy(ssh.GetPort());
    std::string line = ssh.GetKnownHostsLine();
    WriteWholeFile(m_temp.Path() / "settings/known_hosts",
                   "[127.0.0.1]:" + std::to_string(proxy.GetPort()) + line.substr(line.find(' ')) + "\n");
    m_build.m_aUploadLocations.clear();
    m_builder.Clear();
    m_builder.m_bCancel = false;
    AddLocation(CUploadLocation::MethodSFTP, "127.0.0.1" + ssh.GetHome().string() + "/stall", proxy.GetPort(),
                ssh.GetUser(), ssh.GetPassword())
        .m_nTimeout = kTimeOutSeconds;
    const int32_t ts1Transfer = m_builder.TransferCounter() + 2;
    auto cancel = cancelAfterASecondOfTs1(ts1Transfer);
    m_builder.m_onPump = [&](CRecordingBuilder& builder) {
        if (builder.TransferCounter() == ts1Transfer)
            proxy.Freeze();
        cancel(builder);
    };
    {
        // libcurl 7.88 gives up the SSH session of a transfer it abandons without freeing it.
        [[maybe_unused]] CThirdPartyLeakScope abandonedSession;
        CStallRelease cut(kPatience, [&] { proxy.Cut(); });
        EXPECT_EQ(Publish(), 1000) << m_builder.Text();
        EXPECT_FALSE(cut.Finish()) << "the cancel did not end the stalled SFTP transfer within 60 s\n"
                                   << m_builder.Text();
    }
    EXPECT_TRUE(m_builder.m_bCancel) << m_builder.Text();
    EXPECT_FALSE(fs::exists(ssh.GetHome() / "stall/myproduct.ts1"));
    if (!ftpMissing.empty())
        RV_MISSING_TOOL() << ftpMissing;
}

// OpenSSH signs with an RSA key only by SHA-2, which the SSH library cannot check: the error names
// the types the server offers rather than the library's bare "Failed initialization".
TEST_F(PublishRefusalTest, ServerWithOnlyUnusableHostKeyTypesIsNamed)
{
    CScratchFolder work;
    CLoopbackSshServer ssh;
    ssh.SetHostKeyType("rsa");
    std::string reason;
    EServerStart started = ssh.Start(work.Path(), &reason);
    if (started == EServerStart::Unavailable)
        RV_MISSING_TOOL() << reason;
    ASSERT_EQ(started, EServerStart::Started) << reason;
    WriteWholeFile(m_temp.Path() / "settings/known_hosts", ssh.GetKnownHostsLine() + "\n");
    AddLocation(CUploadLocation::MethodSFTP, "127.0.0.1" + ssh.GetHome().string() + "/rsa", ssh.GetPort(),
                ssh.GetUser(), ssh.GetPassword());
    EXPECT_EQ(Publish(), 4004);
    EXPECT_NE(m_builder.Text().find("Error 4004: Error connecting to SFTP host: The server [127.0.0.1]:" +
                                    std::to_string(ssh.GetPort()) +
                                    " proves its identity only with host key types that this program cannot "
                                    "check: rsa-sha2-512, rsa-sha2-256."),
              std::string::npos) << m_builder.Text();
    EXPECT_FALSE(fs::exists(ssh.GetHome() / "rsa"));
}

// ---- Quirky servers: a failed publish leaves the server as good as it was ----

// Build A is published whole by a well-behaved server; build B then meets a server with a quirk
// serving the same folder. Whatever B's publish ends in, the server still offers every file and a
// record that describes them, and a clean republish of B leaves exactly B.
class QuirkyServerPublishTest : public InterruptedPublishTest {
protected:
    void SetUp() override
    {
        InterruptedPublishTest::SetUp();
        m_a = MakeBuild(m_temp.Path() / "a", 1, 1000);
        m_b = MakeBuild(m_temp.Path() / "b", 2, 64u << 10);
    }
    // An FTP server on the test's root; null (the test then skips) without pyftpdlib.
    CLoopbackFtpServer* StartFtp(const SFtpServerOptions& options)
    {
        m_ftp = std::make_unique<CLoopbackFtpServer>();
        fs::create_directories(m_work.Path() / "root");
        std::string reason;
        EServerStart started = m_ftp->Start(m_work.Path(), m_work.Path() / "root", options, &reason);
        if (started != EServerStart::Started) {
            EXPECT_EQ(started, EServerStart::Unavailable) << reason;
            return nullptr;
        }
        CUploadLocation& location = *m_build.m_aUploadLocations.back();
        location.m_nPort = int32_t(m_ftp->GetPort());
        location.m_strUsername = m_ftp->GetOptions().user;
        location.m_strPassword = m_ftp->GetOptions().password;
        return m_ftp.get();
    }
    // The files of the folder: the four server files, each A's or B's, the record A's.
    void ExpectWholeFilesOfA(const fs::path& folder, const std::string& keptFromA)
    {
        EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"myproduct.ts1", "myproduct.ts2", "myproduct.ts3",
                                                             "myproduct.tsx"}));
        for (const char* extension : {".ts1", ".ts2", ".ts3"}) {
            const std::string held = ReadWholeFile(folder / (std::string("myproduct") + extension));
            if (keptFromA.find(extension) != std::string::npos)
                EXPECT_TRUE(held == m_a.bytes.at(extension)) << extension << " is not A's";
            else
                EXPECT_TRUE(held == m_a.bytes.at(extension) || held == m_b.bytes.at(extension)) << extension;
        }
        EXPECT_EQ(ParseRecord(ReadWholeFile(folder / "myproduct.tsx"))->GetClientVersion(), m_a.version);
    }

    CScratchFolder m_work;
    std::unique_ptr<CLoopbackFtpServer> m_ftp;
    SBuildFiles m_a;
    SBuildFiles m_b;
};

TEST_F(QuirkyServerPublishTest, FtpServerQuirksNeverCostAGoodFile)
{
    SFtpServerOptions refusesRename;
    refusesRename.refuseRename = true;
    SFtpServerOptions renamesOntoFreeNamesOnly;
    renamesOntoFreeNamesOnly.refuseRenameOver = true;
    SFtpServerOptions cutsUploads;
    cutsUploads.cutUploadsAfter = 2048;
    SFtpServerOptions noListing;
    noListing.listNames = false;
    SFtpServerOptions offersHash;
    offersHash.offerHash = true;
    SFtpServerOptions changesBytes = offersHash;
    changesBytes.corruptUploads = true;
    SFtpServerOptions manglesNames;
    manglesNames.listUtf8 = false;
    manglesNames.nameEncoding = "mangle";
    SFtpServerOptions noSizeCutsUploads = cutsUploads;
    noSizeCutsUploads.refuseSize = true;
    SFtpServerOptions noSizeWithMlstCutsUploads = noSizeCutsUploads;
    noSizeWithMlstCutsUploads.offerMlst = true;
    SFtpServerOptions floodsListings;
    floodsListings.floodListings = true;
    SFtpServerOptions controlBytesInNames;
    controlBytesInNames.controlBytesInNames = true;
    SFtpServerOptions storesNothing;
    storesNothing.storeNothing = true;
    SFtpServerOptions renamesNothing;
    renamesNothing.renameNothing = true;
    SFtpServerOptions upperCasesNames;
    upperCasesNames.upperCaseNames = true;
    SFtpServerOptions dosListsCutsUploads = noSizeCutsUploads;
    dosListsCutsUploads.dosListings = true;
    const struct {
        const char* quirk;
        SFtpServerOptions options;
        int32_t expected;
        const char* keptFromA;  // the files that must still be A's after B's publish
        const char* reason;     // in the error
        bool ts1OfTheSameSize = false;  // B's ".ts1" as large as A's, as padded files often are
    } cases[] = {
        {"RNTO refused", refusesRename, 4001, ".ts1.ts2.ts3",
         "The server refused to rename /pub/caf\xE9_pro/myproduct.ts1.tmp-"},
        {"RNTO onto free names only", renamesOntoFreeNamesOnly, 0, "", ""},
        {"226 after a cut", cutsUploads, 4003, ".ts3", "The server holds myproduct.ts3 with 2048 bytes, not the "},
        {"no NLST", noListing, 4001, ".ts1.ts2.ts3", "502 Command not implemented."},
        {"HASH offered", offersHash, 0, "", ""},
        {"HASH offered, bytes changed", changesBytes, 4001, ".ts1.ts2.ts3",
         "The server holds myproduct.ts1 with other bytes than were sent (SHA-256 "},
        {"names mangled to ?", manglesNames, 4001, ".ts1.ts2.ts3",
         "The server's folder is \"/pub/caf??_pro\" where the folder \"/pub/caf\xE9_pro\" was asked for (the "
         "server does not list UTF8 among its features, so it may read names in another encoding)"},
        // Without SIZE the size comes from LIST, or from MLST where FEAT lists it.
        {"no SIZE, 226 after a cut", noSizeCutsUploads, 4003, ".ts3",
         "The server holds myproduct.ts3 with 2048 bytes, not the "},
        {"no SIZE but MLST, 226 after a cut", noSizeWithMlstCutsUploads, 4003, ".ts3",
         "The server holds myproduct.ts3 with 2048 bytes, not the "},
        {"listing without end", floodsListings, 4001, ".ts1.ts2.ts3",
         "Reason: The server's listing of /pub/caf\xE9_pro/ is longer than 64 MiB; it was not read"},
        // The server lists no name as sent; the names it lists show their control bytes escaped.
        {"control bytes in names", controlBytesInNames, 4001, ".ts2.ts3",
         "The server does not list myproduct.ts1 after the upload; it holds \\x1b]0;owned\\x07myproduct.ts1"},
        // Answered as done and not done: the temporary is not there, or still there after its rename.
        {"226 and nothing stored", storesNothing, 4001, ".ts1.ts2.ts3",
         "The server does not hold myproduct.ts1 after its upload (myproduct.ts1.tmp-", true},
        {"250 to RNTO and nothing renamed", renamesNothing, 4001, ".ts1.ts2.ts3",
         "The server still holds myproduct.ts1.tmp-", true},
        // Without SIZE, MLST and STAT, the size comes from a LIST in the DOS form.
        {"DOS listing, no SIZE nor STAT, 226 after a cut", dosListsCutsUploads, 4003, ".ts3",
         "The server holds myproduct.ts3 with 2048 bytes, not the "},
        {"names stored upper-cased", upperCasesNames, 4001, ".ts1.ts2.ts3",
         "The server holds myproduct.ts1 as MYPRODUCT.TS1, a name the clients do not ask for; nothing was replaced"},
    };
    AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/pub/caf\xE9_pro", 0, "", "");
    const fs::path folder = m_work.Path() / "root/pub/caf\xC3\xA9_pro";
    const SBuildFiles b = m_b;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quirk);
        fs::remove_all(m_work.Path() / "root");
        m_builder.Clear();
        m_b = b;
        if (c.ts1OfTheSameSize)
            m_b.bytes[".ts1"] = std::string(m_a.bytes.at(".ts1").size(), 'b');
        WriteWholeFile(ToNativePath(m_b.base + ".ts1"), m_b.bytes.at(".ts1"));
        if (!StartFtp(SFtpServerOptions()))
            RV_MISSING_TOOL() << "no FTP server (pyftpdlib)";
        ASSERT_EQ(Publish(m_a), 0) << m_builder.Text();
        ExpectServerHolds(folder, m_a);

        m_builder.Clear();
        ASSERT_TRUE(StartFtp(c.options));
        const int errors = m_builder.GetErrorCount();
        EXPECT_EQ(Publish(m_b), c.expected) << m_builder.Text();
        if (c.expected == 0) {
            ExpectServerHolds(folder, m_b);
            EXPECT_EQ(m_ftp->GetCommands().find("DELE /pub/caf\xC3\xA9_pro/myproduct.ts1\n"), std::string::npos);
            EXPECT_EQ(m_ftp->GetCommands().find("HASH /pub/caf\xC3\xA9_pro/myproduct.ts1.tmp-") != std::string::npos,
                      c.options.offerHash);
        } else {
            ExpectWholeFilesOfA(folder, c.keptFromA);
            EXPECT_NE(m_builder.Text().find(c.reason), std::string::npos) << m_builder.Text();
            EXPECT_EQ(m_builder.Text().find("errno"), std::string::npos) << m_builder.Text();
            EXPECT_EQ(m_builder.GetErrorCount(), errors + 1) << m_builder.Text();
        }
        EXPECT_FALSE(HoldsControlBytes(m_builder.Text())) << m_builder.Text();
        // Nothing of B's landed under a name the server made up.
        const fs::path mangled = m_work.Path() / "root/pub/caf??_pro";
        EXPECT_TRUE(!fs::exists(mangled) || fs::is_empty(mangled));

        m_builder.Clear();
        ASSERT_TRUE(StartFtp(SFtpServerOptions()));
        ASSERT_EQ(Publish(m_b), 0) << m_builder.Text();
        ExpectServerHolds(folder, m_b);
    }
}

// A server that tells the size of no file (no SIZE, MLST or LIST) keeps what it was sent, but the
// publish says for every file that it could not verify it, each a counted warning, and one line
// counts them: never a plain success.
TEST_F(QuirkyServerPublishTest, AnUploadNoServerCanSizeIsACountedWarning)
{
    AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/pub", 0, "", "");
    if (!StartFtp(SFtpServerOptions()))
        RV_MISSING_TOOL() << "no FTP server (pyftpdlib)";
    ASSERT_EQ(Publish(m_a), 0) << m_builder.Text();
    const fs::path folder = m_work.Path() / "root/pub";

    SFtpServerOptions sizesNothing;
    sizesNothing.refuseSize = true;
    sizesNothing.refuseListSizes = true;
    ASSERT_TRUE(StartFtp(sizesNothing));
    m_builder.Clear();
    const int warnings = m_builder.GetWarningCount();
    ASSERT_EQ(Publish(m_b), 0) << m_builder.Text();
    ExpectServerHolds(folder, m_b);
    EXPECT_EQ(m_builder.GetWarningCount(), warnings + 4) << m_builder.Text();
    EXPECT_EQ(m_builder.Text().find(">> Success"), std::string::npos) << m_builder.Text();
    EXPECT_EQ(m_builder.Count(">> Sent, not verified"), 4u) << m_builder.Text();
    for (const char* extension : {".ts1", ".ts2", ".ts3", ".tsx"})
        EXPECT_TRUE(m_builder.HasLine(">> Warning: The server tells no size of myproduct" + std::string(extension) +
                                      " (neither SIZE nor MLST nor LIST), so its upload could not be verified."))
            << extension << "\n" << m_builder.Text();
    EXPECT_TRUE(m_builder.HasLine("> 4 file(s) went live unverified: the server could tell no size of them"))
        << m_builder.Text();

    ASSERT_TRUE(StartFtp(SFtpServerOptions()));
    m_builder.Clear();
    const int before = m_builder.GetWarningCount();
    ASSERT_EQ(Publish(m_b), 0) << m_builder.Text();
    ExpectServerHolds(folder, m_b);
    EXPECT_EQ(m_builder.GetWarningCount(), before) << m_builder.Text();
    EXPECT_EQ(m_builder.Count("went live unverified"), 0u) << m_builder.Text();
}

// A server file of the right size with other bytes is not current where the server computes
// checksums: the republish sends it again rather than trusting the record.
TEST_F(QuirkyServerPublishTest, AServersChecksumDecidesWhetherAFileIsCurrent)
{
    AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/pub", 0, "", "");
    SFtpServerOptions offersHash;
    offersHash.offerHash = true;
    if (!StartFtp(offersHash))
        RV_MISSING_TOOL() << "no FTP server (pyftpdlib)";
    ASSERT_EQ(Publish(m_a), 0) << m_builder.Text();
    const fs::path folder = m_work.Path() / "root/pub";
    std::string damaged = m_a.bytes.at(".ts2");
    damaged[damaged.size() / 2] ^= 0x55;
    WriteWholeFile(folder / "myproduct.ts2", damaged);

    m_builder.Clear();
    ASSERT_EQ(Publish(m_a), 0) << m_builder.Text();
    const std::string& log = m_builder.Text();
    EXPECT_NE(log.find(".ts2 does not hold the bytes of " + DisplayPath(m_a.base) + ".ts2 (SHA-256 "), std::string::npos)
        << log;
    EXPECT_EQ(log.find(".ts2 skipped."), std::string::npos) << log;
    EXPECT_NE(log.find(".ts3 skipped."), std::string::npos) << log;
    ExpectServerHolds(folder, m_a);

    m_builder.Clear();
    ASSERT_EQ(Publish(m_a), 0) << m_builder.Text();
    EXPECT_NE(m_builder.Text().find(".ts2 skipped."), std::string::npos) << m_builder.Text();
    ExpectServerHolds(folder, m_a);
}

// A whole publish, to a server that answers late, logs in once and makes and checks each folder
// once: a server some way off costs a round trip per command.
TEST_F(QuirkyServerPublishTest, APublishLogsInOnceAndMakesEachFolderOnce)
{
    AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/pub/deep/er", 0, "", "");
    SFtpServerOptions slow;
    slow.replyDelayMs = 5;
    if (!StartFtp(slow))
        RV_MISSING_TOOL() << "no FTP server (pyftpdlib)";
    for (const SBuildFiles* build : {&m_a, &m_b}) {
        SCOPED_TRACE(build->version);
        const size_t logins = m_ftp->CountCommands("USER ");
        const size_t checks = m_ftp->CountCommands("PWD");
        m_builder.Clear();
        ASSERT_EQ(Publish(*build), 0) << m_builder.Text();
        ExpectServerHolds(m_work.Path() / "root/pub/deep/er", *build);
        EXPECT_EQ(m_ftp->CountCommands("USER ") - logins, 1u) << m_ftp->GetCommands();
        // One PWD after the login, one where the folder is checked.
        EXPECT_EQ(m_ftp->CountCommands("PWD") - checks, 2u) << m_ftp->GetCommands();
    }
    for (const char* folder : {"MKD /pub\n", "MKD /pub/deep\n", "MKD /pub/deep/er\n"})
        EXPECT_EQ(Count(m_ftp->GetCommands(), folder), 2u) << folder;  // once in each publish
}

// Every command costs a round trip to a server some way off: the first publish of a build and its
// republish stay within a budget of commands over one login, whether the server describes a single
// file by MLST or by STAT (the proof of each placed file without a listing) or has to list its
// folder for each.
TEST_F(QuirkyServerPublishTest, APublishStaysWithinItsCommandBudget)
{
    SFtpServerOptions offersMlst;
    offersMlst.offerMlst = true;
    SFtpServerOptions listsOnlyNames;
    listsOnlyNames.refuseListSizes = true;
    const struct {
        const char* server;
        SFtpServerOptions options;
        size_t first;  // commands of the first publish
        size_t again;  // of the republish of the same build
    } cases[] = {
        {"MLST offered", offersMlst, 39, 31},
        {"STAT of a file", SFtpServerOptions(), 39, 31},
        {"neither: NLST after each file", listsOnlyNames, 55, 39},
    };
    // A blank in the folder: MLST names the file after its facts and a blank.
    AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/pub files", 0, "", "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        fs::remove_all(m_work.Path() / "root");
        if (!StartFtp(c.options))
            RV_MISSING_TOOL() << "no FTP server (pyftpdlib)";
        for (const size_t budget : {c.first, c.again}) {
            const size_t commands = m_ftp->CountCommands(), logins = m_ftp->CountCommands("USER ");
            m_builder.Clear();
            ASSERT_EQ(Publish(m_a), 0) << m_builder.Text();
            ExpectServerHolds(m_work.Path() / "root/pub files", m_a);
            EXPECT_LE(m_ftp->CountCommands() - commands, budget) << m_ftp->GetCommands();
            EXPECT_EQ(m_ftp->CountCommands("USER ") - logins, 1u) << m_ftp->GetCommands();
        }
    }
}

// Renames whose reply is lost after the server did them, a put-back the server refuses, a greeting
// that refuses the connection, a PWD naming the root, an upload the server ends half-way: after
// B's publish no partial file is left, and every name holds A's file or B's (the ones given
// B's for certain), no live name was deleted, the log says what happened, and a clean republish
// leaves exactly B.
TEST_F(QuirkyServerPublishTest, FtpReplyQuirksLeaveEveryNameFilled)
{
    SFtpServerOptions putBackRefused;
    putBackRefused.refuseRenameOnto = "\\.ts1$";
    SFtpServerOptions asideReplyLost;
    asideReplyLost.refuseRenameOver = true;
    asideReplyLost.loseRenameReplyOnto = "\\.old-";
    SFtpServerOptions renameInReplyLost;
    renameInReplyLost.loseRenameReplyOnto = "\\.ts[123x]$";
    SFtpServerOptions greeting421;
    greeting421.refusalGreeting = "421 Service not available, closing control connection.";
    SFtpServerOptions pwdAtRoot;
    pwdAtRoot.pwdFolder = "/";
    SFtpServerOptions diskFull;
    diskFull.failUploadsAfter = 4096;
    SFtpServerOptions tlsRequired;
    tlsRequired.requireTls = true;
    SFtpServerOptions closesOnRename;
    closesOnRename.closeOnRenameOnto = "\\.ts1$";
    const struct {
        const char* quirk;
        SFtpServerOptions options;
        int32_t expected;
        const char* fromB;   // the files that must be B's after B's publish (the rest A's)
        std::vector<std::string> lines;  // in the log, in this order
    } cases[] = {
        {"put-back refused", putBackRefused, 4001, ".ts1",
         {"Error 4001: Uploading: ", "Reason: The server refused to rename /pub/myproduct.ts1.tmp-",
          " to /pub/myproduct.ts1: 550 Will not rename onto that name.; putting the old file back was refused too: "
          "The server refused to rename /pub/myproduct.ts1.old-",
          "; the new file was stored under myproduct.ts1 directly and checked"}},
        {"reply lost after the aside rename", asideReplyLost, 0, ".ts1.ts2.ts3.tsx", {}},
        {"reply lost after the rename in", renameInReplyLost, 0, ".ts1.ts2.ts3.tsx", {}},
        {"TLS required", tlsRequired, 4001, "",
         {"Error 4001: Uploading: ",
          "Reason: The login request was denied: 550 SSL/TLS required on the control channel."}},
        {"greeting 421", greeting421, 4001, "",
         {">> Could not fetch ftp://127.0.0.1/pub/myproduct.tsx: The server returned extended information: 421 "
          "Service not available, closing control connection.",
          "Error 4001: Uploading: ",
          "Reason: The server returned extended information: 421 Service not available, closing control "
          "connection."}},
        {"PWD names the root", pwdAtRoot, 4001, "",
         {"Reason: The server's folder is \"/\" where the folder \"/pub\" was asked for"}},
        {"421 to every rename onto the name", closesOnRename, 4001, ".ts1",
         {"Reason: The server closed the connection while renaming /pub/myproduct.ts1.tmp-",
          " to /pub/myproduct.ts1: 421 Service not available, closing control connection.",
          "; the new file was stored under myproduct.ts1 directly and checked"}},
        {"upload ended half-way", diskFull, 4003, ".ts1.ts2",
         {"Uploading: ", "myproduct.ts3\r\nTo: ftp://127.0.0.1/pub/myproduct.ts3 failed\r\nReason: "}},
    };
    AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/pub", 0, "", "");
    const fs::path folder = m_work.Path() / "root/pub";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quirk);
        fs::remove_all(m_work.Path() / "root");
        m_builder.Clear();
        if (!StartFtp(SFtpServerOptions()))
            RV_MISSING_TOOL() << "no FTP server (pyftpdlib)";
        ASSERT_EQ(Publish(m_a), 0) << m_builder.Text();

        m_builder.Clear();
        ASSERT_TRUE(StartFtp(c.options));
        EXPECT_EQ(Publish(m_b), c.expected) << m_builder.Text();
        EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"myproduct.ts1", "myproduct.ts2", "myproduct.ts3",
                                                             "myproduct.tsx"}));
        for (const char* extension : {".ts1", ".ts2", ".ts3"}) {
            const SBuildFiles& build = std::string(c.fromB).find(extension) != std::string::npos ? m_b : m_a;
            EXPECT_TRUE(ReadWholeFile(folder / (std::string("myproduct") + extension)) == build.bytes.at(extension))
                << extension << " is not " << build.version << "'s";
        }
        const bool recordOfB = std::string(c.fromB).find(".tsx") != std::string::npos;
        EXPECT_EQ(ParseRecord(ReadWholeFile(folder / "myproduct.tsx"))->GetClientVersion(),
                  recordOfB ? m_b.version : m_a.version);
        size_t at = 0;
        for (const std::string& line : c.lines) {
            at = m_builder.Text().find(line, at);
            EXPECT_NE(at, std::string::npos) << line << "\n" << m_builder.Text();
        }
        if (c.expected == 0) {
            EXPECT_EQ(m_builder.Text().find("Error"), std::string::npos) << m_builder.Text();
        }
        for (const char* extension : {".ts1", ".ts2", ".ts3", ".tsx"}) {
            EXPECT_EQ(m_ftp->GetCommands().find(std::string("DELE /pub/myproduct") + extension + "\n"),
                      std::string::npos) << m_ftp->GetCommands();
        }

        m_builder.Clear();
        ASSERT_TRUE(StartFtp(SFtpServerOptions()));
        ASSERT_EQ(Publish(m_b), 0) << m_builder.Text();
        ExpectServerHolds(folder, m_b);
    }
}

// A publish that stopped between moving the old file aside and renaming the new one in left the
// old file under its aside name: the next publish puts it back (and drops an aside copy whose
// real name is there), so a file the record calls current is found again.
TEST_F(QuirkyServerPublishTest, AnAsideCopyLeftBehindIsPutBack)
{
    AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/pub", 0, "", "");
    if (!StartFtp(SFtpServerOptions()))
        RV_MISSING_TOOL() << "no FTP server (pyftpdlib)";
    ASSERT_EQ(Publish(m_a), 0) << m_builder.Text();
    const fs::path folder = m_work.Path() / "root/pub";
    fs::rename(folder / "myproduct.ts2", folder / "myproduct.ts2.old-0123abcd");
    WriteWholeFile(folder / "myproduct.ts3.old-89abcdef", "an older client");

    m_builder.Clear();
    ASSERT_EQ(Publish(m_a), 0) << m_builder.Text();
    const std::string& log = m_builder.Text();
    EXPECT_NE(log.find(">> Put back myproduct.ts2, left aside as myproduct.ts2.old-0123abcd by an interrupted "
                       "publish\r\n"),
              std::string::npos) << log;
    EXPECT_NE(log.find(">> Removed myproduct.ts3.old-89abcdef, left by an interrupted publish\r\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find(".ts2 skipped."), std::string::npos) << log;
    ExpectServerHolds(folder, m_a);
}

// Leftovers of an interrupted publish that the server will not remove or put back (its user may
// only read) are counted warnings that say so, never "Removed"; a server that will, mends them,
// the ones whose names it upper-cased included.
TEST_F(QuirkyServerPublishTest, LeftoversTheServerWillNotMendAreWarnings)
{
    AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/pub", 0, "", "");
    if (!StartFtp(SFtpServerOptions()))
        RV_MISSING_TOOL() << "no FTP server (pyftpdlib)";
    ASSERT_EQ(Publish(m_a), 0) << m_builder.Text();
    const fs::path folder = m_work.Path() / "root/pub";
    WriteWholeFile(folder / "myproduct.ts1.tmp-0123abcd", "part of an upload");
    fs::rename(folder / "myproduct.ts2", folder / "myproduct.ts2.old-0123abcd");

    SFtpServerOptions readOnly;
    readOnly.permissions = "elr";
    ASSERT_TRUE(StartFtp(readOnly));
    m_builder.Clear();
    const int warnings = m_builder.GetWarningCount();
    EXPECT_EQ(Publish(m_a), 4001) << m_builder.Text();
    const std::string& log = m_builder.Text();
    EXPECT_TRUE(m_builder.HasLine(">> Warning: Could not remove myproduct.ts1.tmp-0123abcd, left by an interrupted "
                                  "publish: The server refused to delete /pub/myproduct.ts1.tmp-0123abcd: 550 Not "
                                  "enough privileges.")) << log;
    EXPECT_NE(log.find(">> Warning: Could not put back myproduct.ts2 from myproduct.ts2.old-0123abcd: "),
              std::string::npos) << log;
    EXPECT_EQ(log.find("Removed "), std::string::npos) << log;
    EXPECT_EQ(m_builder.GetWarningCount(), warnings + 2) << log;

    WriteWholeFile(folder / "MYPRODUCT.TS3.TMP-89ABCDEF", "part of an upload, named by another server");
    ASSERT_TRUE(StartFtp(SFtpServerOptions()));
    m_builder.Clear();
    ASSERT_EQ(Publish(m_a), 0) << m_builder.Text();
    for (const char* line : {">> Removed myproduct.ts1.tmp-0123abcd, left by an interrupted publish\r\n",
                             ">> Removed MYPRODUCT.TS3.TMP-89ABCDEF, left by an interrupted publish\r\n",
                             ">> Put back myproduct.ts2, left aside as myproduct.ts2.old-0123abcd by an interrupted "
                             "publish\r\n"})
        EXPECT_NE(m_builder.Text().find(line), std::string::npos) << line << m_builder.Text();
    ExpectServerHolds(folder, m_a);
}

// A cancel (the window's Cancel and a termination signal alike: both are the build's cancel) that
// comes at any step of the ".ts1" replacement, from the rename of its uploaded temporary onto the
// name through the aside copy's removal, waits until the replacement is done: the publish ends as
// cancelled, with no error, the name holding A's file or B's and no aside copy left, and the next
// publish of A leaves exactly A. The servers refuse to rename over a file, so every replacement
// goes through an aside copy.
class CancelledReplaceTest : public QuirkyServerPublishTest {
protected:
    // Publishes A, then B with a cancel at the k-th step after ".ts1"'s temporary was whole on the
    // server, for k = 0, 1, ... until the cancel comes once the replacement is over. steps: the
    // server's count of commands (or round trips) so far.
    void CancelAtEveryStep(const fs::path& folder, const std::function<size_t()>& steps)
    {
        bool replacementOver = false;
        for (size_t k = 0; k < 40 && !replacementOver; ++k) {
            SCOPED_TRACE("cancel at step " + std::to_string(k));
            m_builder.Clear();
            m_builder.m_bCancel = false;
            ASSERT_EQ(Publish(m_a), 0) << m_builder.Text();
            ExpectServerHolds(folder, m_a);

            m_builder.Clear();
            std::optional<size_t> uploaded;
            m_builder.m_onPump = [&](CRecordingBuilder& builder) {
                if (builder.m_bCancel)
                    return;
                if (!uploaded && !HoldsWholeTemp(folder, ".ts1", m_b.bytes.at(".ts1").size()))
                    return;
                if (!uploaded)
                    uploaded = steps();
                if (steps() - *uploaded < k)
                    return;
                builder.m_bCancel = true;
                replacementOver = !HoldsAside(folder) && ReadWholeFile(folder / "myproduct.ts1") == m_b.bytes.at(".ts1");
            };
            EXPECT_EQ(Publish(m_b), 1000) << m_builder.Text();
            m_builder.m_onPump = nullptr;
            ASSERT_TRUE(m_builder.m_bCancel) << m_builder.Text();
            EXPECT_EQ(m_builder.GetErrorCount(), 0) << m_builder.Text();
            EXPECT_FALSE(HoldsAside(folder));
            const std::string ts1 = ReadWholeFile(folder / "myproduct.ts1");
            EXPECT_TRUE(ts1 == m_a.bytes.at(".ts1") || ts1 == m_b.bytes.at(".ts1"));
            EXPECT_EQ(ParseRecord(ReadWholeFile(folder / "myproduct.tsx"))->GetClientVersion(), m_a.version);
        }
        EXPECT_TRUE(replacementOver);
        m_builder.Clear();
        m_builder.m_bCancel = false;
        ASSERT_EQ(Publish(m_a), 0) << m_builder.Text();
        ExpectServerHolds(folder, m_a);
    }

    static bool HoldsWholeTemp(const fs::path& folder, const std::string& extension, uint64_t size)
    {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().filename().string().find("myproduct" + extension + ".tmp-") == 0 &&
                entry.file_size(ec) == size)
                return true;
        return false;
    }
    static bool HoldsAside(const fs::path& folder)
    {
        const std::vector<std::string> names = NamesIn(folder);
        return std::any_of(names.begin(), names.end(),
                           [](const std::string& name) { return name.find(".old-") != std::string::npos; });
    }
};

TEST_F(CancelledReplaceTest, AnFtpReplacementFinishesBeforeTheCancel)
{
    AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/pub", 0, "", "");
    SFtpServerOptions asideNeeded;
    asideNeeded.refuseRenameOver = true;
    asideNeeded.replyDelayMs = 10;  // the client waits on each reply and asks for the cancel meanwhile
    if (!StartFtp(asideNeeded))
        RV_MISSING_TOOL() << "no FTP server (pyftpdlib)";
    CancelAtEveryStep(m_work.Path() / "root/pub", [&] { return m_ftp->CountCommands(); });
}

TEST_F(CancelledReplaceTest, AnSftpReplacementFinishesBeforeTheCancel)
{
    CLoopbackSshServer ssh;
    std::string reason;
    const EServerStart started = ssh.Start(m_work.Path(), &reason);
    if (started == EServerStart::Unavailable)
        RV_MISSING_TOOL() << reason;
    ASSERT_EQ(started, EServerStart::Started) << reason;
    CSlowRelay relay(ssh.GetPort(), std::chrono::milliseconds(2));
    WriteWholeFile(m_temp.Path() / "settings/known_hosts", ssh.GetKnownHostsLine(relay.GetPort()) + "\n");
    AddLocation(CUploadLocation::MethodSFTP, "127.0.0.1" + ssh.GetHome().string() + "/pub", relay.GetPort(),
                ssh.GetUser(), ssh.GetPassword());
    CancelAtEveryStep(ssh.GetHome() / "pub", [&] { return relay.CountRoundTrips(); });
}

// An SFTP server that renames nothing: B's publish fails on its first file with A's files all in
// place, and once renaming works again B's republish leaves exactly B. (OpenSSH never renames over
// an existing file, so every ordinary republish goes through the aside copy.)
TEST_F(QuirkyServerPublishTest, SftpServerWithoutRenameKeepsTheGoodFiles)
{
    CLoopbackSshServer ssh;
    std::string reason;
    auto start = [&](const std::string& denied) {
        ssh.Stop();
        ssh.SetDeniedRequests(denied);
        // Started again on the same folder (and home), the server makes itself a new host key.
        fs::remove(m_work.Path() / "sshd/host_key");
        fs::remove(m_work.Path() / "sshd/host_key.pub");
        EServerStart started = ssh.Start(m_work.Path(), &reason);
        if (started == EServerStart::Started) {
            WriteWholeFile(m_temp.Path() / "settings/known_hosts", ssh.GetKnownHostsLine() + "\n");
            m_build.m_aUploadLocations.back()->m_nPort = int32_t(ssh.GetPort());
            m_build.m_aUploadLocations.back()->m_strUsername = ssh.GetUser();
            m_build.m_aUploadLocations.back()->m_strPassword = ssh.GetPassword();
        }
        return started;
    };
    AddLocation(CUploadLocation::MethodSFTP, "127.0.0.1" + (m_work.Path() / "home").string() + "/caf\xE9", 0, "", "");
    EServerStart started = start("");
    if (started == EServerStart::Unavailable)
        RV_MISSING_TOOL() << reason;
    ASSERT_EQ(started, EServerStart::Started) << reason;
    const fs::path folder = ssh.GetHome() / "caf\xC3\xA9";
    ASSERT_EQ(Publish(m_a), 0) << m_builder.Text();
    ExpectServerHolds(folder, m_a);

    ASSERT_EQ(start("rename,posix-rename"), EServerStart::Started) << reason << ssh.GetOutput();
    m_builder.Clear();
    EXPECT_EQ(Publish(m_b), 4001) << m_builder.Text();
    ExpectWholeFilesOfA(folder, ".ts1.ts2.ts3");
    EXPECT_NE(m_builder.Text().find("Reason: The server refused to rename "), std::string::npos) << m_builder.Text();

    ASSERT_EQ(start(""), EServerStart::Started) << reason;
    m_builder.Clear();
    ASSERT_EQ(Publish(m_b), 0) << m_builder.Text();
    ExpectServerHolds(folder, m_b);
}

// A server file name holding a percent sequence is sent as written, by FTP as by SFTP; nothing
// decodes it into a folder separator.
TEST_F(QuirkyServerPublishTest, PercentSequencesInNamesAreSentLiterally)
{
    AddLocation(CUploadLocation::MethodFTP, "127.0.0.1/pct", 0, "", "");
    if (!StartFtp(SFtpServerOptions()))
        RV_MISSING_TOOL() << "no FTP server (pyftpdlib)";
    for (const char* name : {"my%2fproduct", "my%5cproduct", "my%5Cproduct"}) {
        SCOPED_TRACE(name);
        RenameServerFiles(name);
        m_builder.Clear();
        ASSERT_EQ(PublishFixture::Publish(), 0) << m_builder.Text();
        for (const char* extension : {".ts1", ".ts2", ".ts3", ".tsx"})
            EXPECT_TRUE(fs::exists(m_work.Path() / "root/pct" / (std::string(name) + extension))) << extension;
        EXPECT_EQ(m_builder.Text().find("Resource temporarily unavailable"), std::string::npos) << m_builder.Text();
        for (const char* extension : {".ts1", ".ts2", ".ts3"})
            fs::rename(ToNativePath(Base() + extension), Out(std::string("myproduct") + extension));
        m_builder.SetServerFileName("myproduct");
    }
}

} // namespace
