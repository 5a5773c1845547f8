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

#include "loopback_servers.h"
#include "transfer_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

// 15 March 2024, noon UTC: Julian day 2460385 in every time zone within 11 hours of UTC.
constexpr std::time_t kNow = 1710504000;
constexpr const char* kToday = "2460385";
constexpr const char* kEarlierDay = "2460000";
constexpr const char* kSignature = "0123456789abcdef0123456789abcdef";

class CTestBuilder : public CProjectBuilder {
public:
    void LogLine(const std::string& text) override { m_strLog += text + "\r\n"; }
    bool IsCancelled() override { return m_bCancelled; }
    void PumpMessages() override
    {
        if (m_onPump)
            m_onPump(*this);
    }
    int32_t TransferCounter() { return GetProgress().m_nTransferCounter; }

    std::string m_strLog;
    bool m_bCancelled = false;
    std::function<void(CTestBuilder&)> m_onPump;
};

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

std::string RecordText(const std::string& version, const std::string& signature)
{
    return "<RV20ServerData><ClientExe><Version>" + version + "</Version><LastPublishDate>" +
           kEarlierDay + "</LastPublishDate><BuildDataSignature>" + signature +
           "</BuildDataSignature></ClientExe><ClientData><LastPublishDate>" + kEarlierDay +
           "</LastPublishDate></ClientData></RV20ServerData>";
}

std::unique_ptr<CServerPublishData> ParseRecord(const std::string& text)
{
    auto record = std::make_unique<CServerPublishData>();
    CXmlDocument doc;
    EXPECT_TRUE(doc.SetDocumentText(text)) << text;
    EXPECT_TRUE(record->LoadXML(doc)) << text;
    return record;
}

// The local server files of a build of client 2.0.0.0, and the builder and project around them.
class PublishFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_temp.Path().empty());
        SetClock(&m_clock);
        m_context.SetSettingsFolder((m_temp.Path() / "settings").string());
        SetAppContext(&m_context);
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
    void TearDown() override
    {
        SetAppContext(nullptr);
        SetClock(nullptr);
    }

    std::string Out(const std::string& name) const { return (m_temp.Path() / "out" / name).string(); }
    // The stored form the build passes: the output folder and the server file name joined by a
    // backslash.
    std::string Base() const { return (m_temp.Path() / "out").string() + "\\myproduct"; }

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

    CTempFolder m_temp;
    CFixedClock m_clock{std::chrono::system_clock::from_time_t(kNow)};
    CAppContext m_context;
    CTestBuilder m_builder;
    CCountingBar m_bar;
    CRVBuildData m_build;    // the settings the build works on
    CRVBuildData m_project;  // the open project's settings, which carry the stamp
};

// ---- FTP ----

class PublishByFtpTest : public PublishFixture {
protected:
    static void SetUpTestSuite()
    {
        s_work = std::make_unique<CTempFolder>();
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
            GTEST_SKIP() << s_reason;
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

    static inline std::unique_ptr<CTempFolder> s_work;
    static inline std::unique_ptr<CLoopbackFtpServer> s_server;
    static inline EServerStart s_started = EServerStart::Failed;
    static inline std::string s_reason;
};

TEST_F(PublishByFtpTest, FirstPublishSendsEverythingAndTheSecondSkipsWhatIsCurrent)
{
    AddFtpLocation("first/updates/");
    m_build.UpdateSignature();

    ASSERT_EQ(Publish(), 0) << m_builder.m_strLog;
    const std::string url = "ftp://127.0.0.1/first/updates/myproduct";
    const std::string golden =
        "Publishing Server Files...\r\n"
        "> Processing Server\r\n"
        ">> Uploading: " + DisplayPath(Base()) + ".ts1\r\n>> To: " + url + ".ts1\r\n>> Success\r\n"
        ">> Uploading: " + DisplayPath(Base()) + ".ts2\r\n>> To: " + url + ".ts2\r\n>> Success\r\n"
        ">> Uploading: " + DisplayPath(Base()) + ".ts3\r\n>> To: " + url + ".ts3\r\n>> Success\r\n"
        ">> Uploading information data file\r\n>> Success\r\n";
    EXPECT_EQ(m_builder.m_strLog, golden);
    EXPECT_EQ(ReadWholeFile(Root() / "first/updates/myproduct.ts1"), "server configuration");
    EXPECT_EQ(ReadWholeFile(Root() / "first/updates/myproduct.ts2"), ReadWholeFile(Out("myproduct.ts2")));
    EXPECT_EQ(ReadWholeFile(Root() / "first/updates/myproduct.ts3"), ReadWholeFile(Out("myproduct.ts3")));
    auto record = ParseRecord(ReadWholeFile(Root() / "first/updates/myproduct.tsx"));
    EXPECT_EQ(record->GetClientVersion(), "2.0.0.0");
    EXPECT_EQ(record->GetBuildDataSignature(), m_build.GetSignature());
    EXPECT_EQ(record->GetClientPublishDate(), kToday);
    ASSERT_EQ(record->GetCRCInfo().GetEntries().size(), 1u);
    EXPECT_EQ(Stamp(), uint32_t(kNow));
    EXPECT_EQ(m_bar.pos, 40);  // no record to fetch; ten steps for each file and the record

    // The same build again, the server's record dated earlier: ".ts1" only, dates kept.
    WriteWholeFile(Root() / "first/updates/myproduct.ts3", "left alone");
    std::string previous = ReadWholeFile(Root() / "first/updates/myproduct.tsx");
    previous = CStringHelper::Replace(previous, kToday, kEarlierDay, true);
    WriteWholeFile(Root() / "first/updates/myproduct.tsx", previous);
    m_builder.m_strLog.clear();
    m_bar.pos = 0;

    ASSERT_EQ(Publish(), 0) << m_builder.m_strLog;
    EXPECT_NE(m_builder.m_strLog.find(">> Upload of: " + Base() + ".ts2 skipped.\r\n>> Server contains current version\r\n"
                                      ">> Upload of: " + Base() + ".ts3 skipped.\r\n>> Server contains current version\r\n"),
              std::string::npos) << m_builder.m_strLog;
    EXPECT_EQ(ReadWholeFile(Root() / "first/updates/myproduct.ts3"), "left alone");
    record = ParseRecord(ReadWholeFile(Root() / "first/updates/myproduct.tsx"));
    EXPECT_EQ(record->GetClientPublishDate(), kEarlierDay);
    EXPECT_EQ(record->GetDataPublishDate(), kEarlierDay);
    EXPECT_EQ(record->GetServerFilePublishDate(), kToday);
    EXPECT_EQ(m_builder.GetErrorCount(), 0);
    EXPECT_EQ(m_builder.GetWarningCount(), 0);
    EXPECT_EQ(m_bar.pos, 50);  // the record fetched, ".ts1", two skips, the new record
}

TEST_F(PublishByFtpTest, NewerClientOnTheServerIsKeptWithAWarning)
{
    AddFtpLocation("newer");
    m_build.UpdateSignature();
    WriteWholeFile(Root() / "newer/myproduct.tsx", RecordText("2.0.0.1", kSignature));
    WriteWholeFile(Root() / "newer/myproduct.ts3", "newer client");

    ASSERT_EQ(Publish(), 0) << m_builder.m_strLog;
    EXPECT_EQ(m_builder.GetWarningCount(), 1);
    EXPECT_NE(m_builder.m_strLog.find("Warning 7406: Server .ts3 file is a newer version than the local copy."),
              std::string::npos);
    EXPECT_EQ(ReadWholeFile(Root() / "newer/myproduct.ts3"), "newer client");
    EXPECT_TRUE(fs::exists(Root() / "newer/myproduct.ts2"));  // a different archive
    EXPECT_EQ(ParseRecord(ReadWholeFile(Root() / "newer/myproduct.tsx"))->GetClientVersion(), "2.0.0.0");
}

TEST_F(PublishByFtpTest, RefusedLoginIsAnErrorThatNeitherStampsNorShowsThePassword)
{
    const std::string wrong = "Wrong-Pass-77";
    AddFtpLocation("refused", wrong);
    WriteWholeFile(Root() / "refused/myproduct.tsx", RecordText("1.0.0.0", kSignature));

    EXPECT_EQ(Publish(), 4001);
    EXPECT_EQ(m_builder.GetErrorCount(), 1);
    EXPECT_NE(m_builder.m_strLog.find("Error 4001: Uploading: " + DisplayPath(Base()) + ".ts1\r\nTo: ftp://127.0.0.1/refused/"
                                      "myproduct.ts1 failed\r\nReason: "),
              std::string::npos) << m_builder.m_strLog;
    EXPECT_EQ(m_builder.m_strLog.find(wrong), std::string::npos);
    EXPECT_EQ(Stamp(), 0u);
    EXPECT_FALSE(fs::exists(Root() / "refused/myproduct.ts1"));
    EXPECT_EQ(ReadWholeFile(Root() / "refused/myproduct.tsx"), RecordText("1.0.0.0", kSignature));
}

TEST_F(PublishByFtpTest, CancelDuringATransferNeitherCountsNorStampsIt)
{
    AddFtpLocation("cancel");
    WriteWholeFile(Out("myproduct.ts1"), PatternBytes(16u << 20));
    WriteWholeFile(Root() / "cancel/myproduct.tsx", RecordText("1.0.0.0", kSignature));
    m_builder.m_onPump = [](CTestBuilder& builder) {
        if (builder.TransferCounter() == kTs1Transfer)
            builder.m_bCancelled = true;
    };

    EXPECT_EQ(Publish(), 1000) << m_builder.m_strLog;
    EXPECT_EQ(m_builder.GetErrorCount(), 0) << m_builder.m_strLog;
    EXPECT_EQ(Stamp(), 0u);
    EXPECT_EQ(m_builder.m_strLog.find(".ts2"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(Root() / "cancel/myproduct.tsx"), RecordText("1.0.0.0", kSignature));
}

// The server dies while ".ts3" is on its way: the files sent before it stay, the record of the
// previous publish stays as it was.
TEST(PublishByFtpKilledServer, DroppedConnectionIsAnErrorAndKeepsTheOldRecord)
{
    CTempFolder work;
    const fs::path folder = work.Path() / "root" / "killed";
    WriteWholeFile(folder / "myproduct.tsx", RecordText("1.0.0.0", kSignature));
    CLoopbackFtpServer server;
    std::string reason;
    EServerStart started = server.Start(work.Path(), work.Path() / "root", SFtpServerOptions(), &reason);
    if (started == EServerStart::Unavailable)
        GTEST_SKIP() << reason;
    ASSERT_EQ(started, EServerStart::Started) << reason;
    WriteWholeFile(work.Path() / "out/myproduct.ts1", "server configuration");
    WriteWholeFile(work.Path() / "out/myproduct.ts2", "client data");
    std::string exe = VersionedExe(2, 0, 0, 0);
    WriteWholeFile(work.Path() / "out/myproduct.ts3", exe + PatternBytes(16u << 20));

    CTestBuilder builder;
    builder.SetServerFileName("myproduct");
    builder.m_onPump = [&](CTestBuilder& b) {
        if (b.TransferCounter() == kTs1Transfer + 2 && fs::exists(folder / "myproduct.ts3"))
            server.Stop();
    };
    CUploadLocation location;
    location.m_strLocation = "127.0.0.1/killed";
    location.m_nPort = int32_t(server.GetPort());
    location.m_nTimeout = 10;
    location.m_strUsername = server.GetOptions().user;
    location.m_strPassword = server.GetOptions().password;

    EXPECT_EQ(builder.PublishByFTP(&location, (work.Path() / "out").string() + "\\myproduct", kSignature), 4003);
    EXPECT_EQ(builder.GetErrorCount(), 1);
    EXPECT_NE(builder.m_strLog.find("Error 4003: Uploading: "), std::string::npos) << builder.m_strLog;
    EXPECT_EQ(ReadWholeFile(folder / "myproduct.ts1"), "server configuration");
    EXPECT_EQ(ReadWholeFile(folder / "myproduct.tsx"), RecordText("1.0.0.0", kSignature));
}

// ---- SFTP ----

class PublishBySftpTest : public PublishFixture {
protected:
    static void SetUpTestSuite()
    {
        s_work = std::make_unique<CTempFolder>();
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
            GTEST_SKIP() << s_reason;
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

    static inline std::unique_ptr<CTempFolder> s_work;
    static inline std::unique_ptr<CLoopbackSshServer> s_server;
    static inline EServerStart s_started = EServerStart::Failed;
    static inline std::string s_reason;
};

TEST_F(PublishBySftpTest, FirstPublishCreatesFoldersAndTheSecondSkipsWhatIsCurrent)
{
    TrustServerKey();
    AddSftpLocation("a/b/");
    m_build.UpdateSignature();

    ASSERT_EQ(Publish(), 0) << m_builder.m_strLog;
    const std::string url = "ftp://127.0.0.1" + Home().string() + "/a/b/myproduct";
    const std::string golden =
        "Publishing Server Files...\r\n"
        "> Processing Server\r\n"
        ">> Uploading: " + DisplayPath(Base()) + ".ts1\r\n>> To: " + url + ".ts1\r\n>> Upload Success\r\n"
        ">> Uploading: " + DisplayPath(Base()) + ".ts2\r\n>> To: " + url + ".ts2\r\n>> Upload Success\r\n"
        ">> Uploading: " + DisplayPath(Base()) + ".ts3\r\n>> To: " + url + ".ts3\r\n>> Upload Success\r\n";
    EXPECT_EQ(m_builder.m_strLog, golden);
    EXPECT_EQ(ReadWholeFile(Home() / "a/b/myproduct.ts1"), "server configuration");
    EXPECT_EQ(ReadWholeFile(Home() / "a/b/myproduct.ts3"), ReadWholeFile(Out("myproduct.ts3")));
    EXPECT_EQ(ParseRecord(ReadWholeFile(Home() / "a/b/myproduct.tsx"))->GetClientVersion(), "2.0.0.0");
    EXPECT_EQ(Stamp(), uint32_t(kNow));

    m_builder.m_strLog.clear();
    ASSERT_EQ(Publish(), 0) << m_builder.m_strLog;
    EXPECT_NE(m_builder.m_strLog.find(">> Upload of: " + Base() + ".ts2 skipped\r\n>> Server contains current version\r\n"
                                      ">> Upload of: " + Base() + ".ts3 skipped\r\n>> Server contains current version\r\n"),
              std::string::npos) << m_builder.m_strLog;
    EXPECT_EQ(m_builder.GetErrorCount(), 0);
}

TEST_F(PublishBySftpTest, UnknownHostKeyFailsTheBuildNamingItsFingerprint)
{
    AddSftpLocation("unknown");
    EXPECT_EQ(Publish(), 4004);
    const std::string start = "Error 4004: Error connecting to SFTP host: The host key of [127.0.0.1]:" +
                              std::to_string(s_server->GetPort()) + " (ssh-ed25519 key MD5:";
    EXPECT_NE(m_builder.m_strLog.find(start), std::string::npos) << m_builder.m_strLog;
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
    EXPECT_NE(m_builder.m_strLog.find("Error 4004: Error connecting to SFTP host: Login to sftp://127.0.0.1:"),
              std::string::npos) << m_builder.m_strLog;
    EXPECT_EQ(m_builder.m_strLog.find(wrong), std::string::npos);

    // A folder owned by root, in which the user can make nothing: the record there stays.
    fs::create_directories(Home() / "locked");
    WriteWholeFile(Home() / "locked/myproduct.tsx", RecordText("1.0.0.0", kSignature));
    m_build.m_aUploadLocations.clear();
    AddSftpLocation("locked/sub");
    m_builder.m_strLog.clear();
    EXPECT_EQ(Publish(), 4001);
    EXPECT_NE(m_builder.m_strLog.find("Error 4001: Uploading: " + DisplayPath(Base()) + ".ts1\r\nTo: "), std::string::npos)
        << m_builder.m_strLog;
    EXPECT_EQ(ReadWholeFile(Home() / "locked/myproduct.tsx"), RecordText("1.0.0.0", kSignature));
    EXPECT_EQ(Stamp(), 0u);
}

TEST_F(PublishBySftpTest, CancelDuringATransferNeitherCountsNorStampsIt)
{
    TrustServerKey();
    AddSftpLocation("cancel");
    WriteWholeFile(Out("myproduct.ts1"), PatternBytes(4u << 20));
    m_builder.m_onPump = [](CTestBuilder& builder) {
        if (builder.TransferCounter() == kTs1Transfer)
            builder.m_bCancelled = true;
    };
    EXPECT_EQ(Publish(), 1000) << m_builder.m_strLog;
    EXPECT_EQ(m_builder.GetErrorCount(), 0) << m_builder.m_strLog;
    EXPECT_EQ(m_builder.m_strLog.find("Upload Success"), std::string::npos);
    EXPECT_EQ(Stamp(), 0u);
    EXPECT_FALSE(fs::exists(Home() / "cancel/myproduct.tsx"));
}

} // namespace
