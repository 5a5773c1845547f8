/*
 * Publishes a small set of server files into folders of a temporary tree by file copy, then checks
 * the return code, the exact log text, the copied files and the ".tsx" record left at the
 * location. The fixture supplies the local files, a clock fixed at a known time and a builder that
 * keeps its log. Tests enter either through PublishServerFiles, which walks the upload locations
 * of a build, or through PublishByFileCopy, which takes one location and a signature. The record
 * found at a location decides whether ".ts3" is sent again, so tests seed that record first or
 * publish twice.
 */
#include "builder/project_builder.h"
#include "foundation/clock.h"
#include "foundation/native_path.h"
#include "foundation/xml_document.h"
#include "project/rv_build_data.h"
#include "project/server_publish_data.h"
#include "project/upload_location.h"
#include "tests/builder/versioned_exe.h"
#include "tests/foundation/temp_tree.h"

#include "recording_builder.h"
#include "server_publish_records.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

class PublishByFileCopyTest : public TempTree {
protected:
    void SetUp() override
    {
        TempTree::SetUp();
        Write("out/myproduct.ts1", "server configuration");
        Write("out/myproduct.ts2", "client data");
        Write("out/myproduct.ts3", VersionedExe(2, 0, 0, 0));
        m_builder.SetServerFileName("myproduct");
        // The builder gets the project's settings apart from the build that PublishServerFiles is
        // given, because the upload time is stamped on the project's locations and not on the
        // build's.
        m_builder.SetProjectBuildData(&m_project);
    }
    void TearDown() override
    {
        TempTree::TearDown();
    }

    // The stored form joins folder and name with a backslash and has no extension; a publish adds
    // ".ts1" and so on. Expected log lines pass it through DisplayPath, since the log shows "/"
    // instead.
    std::string Base() const { return P("out") + "\\myproduct"; }

    // The returned reference stays valid when more locations are added: the vector may move its
    // pointers, but the location itself stays where it was allocated. Tests use it to switch a
    // location off or to give it a login.
    CUploadLocation& AddLocation(CRVBuildData& data, const std::string& id,
                                 const std::string& folder, int32_t method = CUploadLocation::MethodCopy)
    {
        auto location = std::make_unique<CUploadLocation>();
        location->m_strID = id;
        location->m_nUploadMethod = method;
        location->m_strLocation = folder;
        data.m_aUploadLocations.push_back(std::move(location));
        return *data.m_aUploadLocations.back();
    }

    // The record written at the location, read back.
    std::unique_ptr<CServerPublishData> ReadRecord(const std::string& relative)
    {
        // A record that fails to load is reported with EXPECT, because ASSERT cannot be used in a
        // function that returns a value. The caller still gets a non-null record, so its own
        // checks run on and may fail as well.
        auto record = std::make_unique<CServerPublishData>();
        CXmlDocument doc;
        EXPECT_TRUE(doc.LoadFile(P(relative)));
        EXPECT_TRUE(record->LoadXML(doc));
        return record;
    }

    CFixedClock m_clock{std::chrono::system_clock::from_time_t(kPublishNow)};
    // Must stay declared after m_clock: members are destroyed in reverse order, so the
    // registration ends before the clock it refers to is gone.
    ScopedService<const IClock> m_clockScope{m_clock};
    CRecordingBuilder m_builder;
    CRVBuildData m_project; // the open project's build settings
};

// A skipped ".ts3" and a warning are separate expectations, since an equal client is skipped
// silently while a newer one is skipped with a warning.
struct SendRuleCase {
    const char* name;
    std::string locationRecord; // "" for none
    bool ts3Sent;
    bool warned;
};

} // namespace

TEST_F(PublishByFileCopyTest, SendRules)
{
    const SendRuleCase cases[] = {
        {"no record at the location", "", true, false},
        {"record that is not XML", "not a record <", true, false},
        {"XML without the record root", "<Other><Version>9.0.0.0</Version></Other>", true, false},
        {"location holds an older client", LocationRecordText("1.9.9.9", "sigA"), true, false},
        {"same client and signature", LocationRecordText("2.0.0.0", "sigA"), false, false},
        {"same version, other signature", LocationRecordText("2.0", "sigB"), true, false},
        {"signatures compared with case", LocationRecordText("2.0.0.0", "SIGA"), true, false},
        {"location holds a newer client", LocationRecordText("2.0.0.1", "sigA"), false, true},
    };
    int index = 0;
    for (const SendRuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case, "loc0" to "loc7", so that a file copied by an earlier case cannot
        // satisfy the checks of a later one.
        const std::string folder = "loc" + std::to_string(index++);
        // Without a record nothing is written here, so the first case also shows that the publish
        // makes the location's folder itself.
        if (!c.locationRecord.empty())
            Write(folder + "/myproduct.tsx", c.locationRecord);
        CUploadLocation location;
        location.m_strLocation = P(folder) + "\\";
        // A fresh builder starts with an empty log and no warnings, which the exact warning count
        // below relies on.
        CRecordingBuilder builder;
        builder.SetServerFileName("myproduct");

        EXPECT_EQ(builder.PublishByFileCopy(&location, Base(), "sigA"), 0);

        EXPECT_EQ(Read(folder + "/myproduct.ts1"), "server configuration");
        EXPECT_EQ(Read(folder + "/myproduct.ts2"), "client data");
        // No case puts a ".ts3" at the location, so its presence means that this publish copied
        // it. It also means the skip rests on the record: the file is skipped even though the
        // location does not hold it.
        EXPECT_EQ(Exists(folder + "/myproduct.ts3"), c.ts3Sent);
        EXPECT_EQ(builder.GetWarningCount(), c.warned ? 1 : 0);
        EXPECT_EQ(builder.Text().find("Warning 7406: Server .ts3 file is a newer version than "
                                        "the local copy.\r\n") != std::string::npos,
                  c.warned);
        EXPECT_EQ(builder.Text().find("skipped.\r\n>> Location contains current version") !=
                      std::string::npos,
                  !c.ts3Sent);

        auto written = ReadRecord(folder + "/myproduct.tsx");
        EXPECT_EQ(written->GetClientVersion(), "2.0.0.0");
        EXPECT_EQ(written->GetBuildDataSignature(), "sigA");
        // When ".ts3" is skipped, the client date is carried over from the old record instead of
        // being set to today.
        EXPECT_EQ(written->GetClientPublishDate(), c.ts3Sent ? kPublishToday : kEarlierPublishDay);
        EXPECT_EQ(written->GetDataPublishDate(), kPublishToday); // ".ts2" is always copied
        EXPECT_EQ(written->GetServerFilePublishDate(), kPublishToday);
        EXPECT_TRUE(written->GetCRCInfo().GetEntries().empty());
    }
}

TEST_F(PublishByFileCopyTest, GoldenLogOfTwoLocations)
{
    CRVBuildData build;
    // The folder ends in two backslashes, while the golden log expects a single "/" after it:
    // trailing separators are reduced to one.
    CUploadLocation& first = AddLocation(build, "Mirror", P("pub/new") + "\\\\");
    first.m_strPassword = "s3cret-pass";
    first.m_strUsername = "uploader";
    // A location that is switched off gets no "Processing" line in the golden log, and its folder
    // is not created.
    AddLocation(build, "Disabled", P("never")).m_bUpload = 0;
    AddLocation(build, "Current", P("pub/current"));
    // The signature has to be the build's own, because PublishServerFiles compares the record with
    // that one. With any other, ".ts3" would be sent and the skip lines at the end of the golden
    // log would be missing.
    Write("pub/current/myproduct.tsx", LocationRecordText("2.0.0.0", build.GetSignature()));
    AddLocation(m_project, "Mirror", "");
    AddLocation(m_project, "Mirror", "");
    AddLocation(m_project, "Other", "");

    ASSERT_EQ(m_builder.PublishServerFiles(&build, Base()), 0);

    // Paths shown to a person use "/".
    const std::string newFolder = P("pub/new") + "/";
    const std::string currentFolder = P("pub/current") + "/";
    const std::string base = DisplayPath(Base());
    // The log is compared as a whole, so a line added to or dropped from the publish shows up
    // here. Writing the record succeeds without a line of its own.
    const std::string golden =
        "Publishing Server Files...\r\n"
        "> Processing Mirror\r\n"
        ">> Copying: " + base + ".ts1\r\n>> To: " + newFolder + "\r\n"
        ">> The operation completed successfully.\r\n"
        ">> Copying: " + base + ".ts2\r\n>> To: " + newFolder + "\r\n"
        ">> The operation completed successfully.\r\n"
        ">> Copying: " + base + ".ts3\r\n>> To: " + newFolder + "\r\n"
        ">> The operation completed successfully.\r\n"
        "> Processing Current\r\n"
        ">> Copying: " + base + ".ts1\r\n>> To: " + currentFolder + "\r\n"
        ">> The operation completed successfully.\r\n"
        ">> Copying: " + base + ".ts2\r\n>> To: " + currentFolder + "\r\n"
        ">> The operation completed successfully.\r\n"
        ">> Upload of: " + base + ".ts3 skipped.\r\n"
        ">> Location contains current version\r\n";
    EXPECT_EQ(m_builder.Text(), golden);
    EXPECT_EQ(m_builder.Text().find("s3cret-pass"), std::string::npos);
    EXPECT_FALSE(Exists("never"));
    EXPECT_EQ(ReadRecord("pub/new/myproduct.tsx")->GetClientPublishDate(), kPublishToday);
    EXPECT_EQ(ReadRecord("pub/current/myproduct.tsx")->GetClientPublishDate(), kEarlierPublishDay);

    // Both project locations named "Mirror" carry the time of the upload; the others do not.
    EXPECT_EQ(m_project.m_aUploadLocations[0]->m_nLastUploadDate, uint32_t(kPublishNow));
    EXPECT_EQ(m_project.m_aUploadLocations[1]->m_nLastUploadDate, uint32_t(kPublishNow));
    EXPECT_EQ(m_project.m_aUploadLocations[2]->m_nLastUploadDate, 0u);
    EXPECT_EQ(build.m_aUploadLocations[0]->m_nLastUploadDate, 0u); // the build's copy is not the project's
}

TEST_F(PublishByFileCopyTest, FailedCopiesAreErrorsAndStopTheLocation)
{
    // A plain file cannot be a parent folder, so creating "blocker/sub" fails.
    Write("blocker", "a file where a folder should be");
    struct Case {
        const char* name;
        const char* missingExtension; // local server file removed first, or null
        const char* folder;
        int32_t code;
        const char* errorFormat;      // the error line, "@S" the source, "@D" the destination
        // Whether the project's location gets the upload time although the publish failed: it does
        // once ".ts1" has arrived, so a failure at ".ts2" or ".ts3" still stamps it.
        bool stamped;
    };
    // The code tells which file failed: 4001 for ".ts1" or the folder, 4002 for ".ts2", 4003 for
    // ".ts3". The 4001 text has ">> " before its parts and the other two do not, and the match is
    // exact.
    const Case cases[] = {
        {".ts1 missing", ".ts1", "dest", 4001,
         "Error 4001: >> Copying: @S\r\n>> To: @D failed\r\n>> Reason: Source file does not exist.\r\n",
         false},
        {"folder cannot be made", nullptr, "blocker/sub", 4001,
         "Error 4001: >> Copying: @S\r\n>> To: @D failed\r\n"
         ">> Reason: Destination directory does not exist.\r\n",
         false},
        {".ts2 missing", ".ts2", "dest", 4002,
         "Error 4002: Copying: @S\r\nTo: @D failed\r\nReason: Source file does not exist.\r\n", true},
        {".ts3 missing", ".ts3", "dest", 4003,
         "Error 4003: Copying: @S\r\nTo: @D failed\r\nReason: Source file does not exist.\r\n", true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string root = "case" + std::to_string(index++) + "/";
        for (const char* ext : {".ts1", ".ts2", ".ts3"}) {
            if (!c.missingExtension || std::string(ext) != c.missingExtension)
                Write(root + "out/myproduct" + ext, "data");
        }
        const std::string base = P(root + "out") + "\\myproduct";
        // "dest" lies under the case's own root, but "blocker/sub" is taken from the top of the
        // tree, where the blocking file was written once before the loop.
        const std::string folder = std::string(c.folder) == "dest" ? P(root + "dest") : P(c.folder);
        CRVBuildData build;
        AddLocation(build, "Broken", folder);
        // A second, valid location shows that the first failure ends the whole publish: its folder
        // must not appear.
        AddLocation(build, "Next", P(root + "next"));
        CRVBuildData project;
        AddLocation(project, "Broken", "");
        CRecordingBuilder builder;
        builder.SetServerFileName("myproduct");
        builder.SetProjectBuildData(&project);

        EXPECT_EQ(builder.PublishServerFiles(&build, base), c.code);

        std::string errorLine = c.errorFormat;
        // With no file missing, the folder is what fails, and that surfaces at the first copy, so
        // the source named is ".ts1".
        errorLine.replace(errorLine.find("@S"), 2,
                          DisplayPath(base) + (c.missingExtension ? c.missingExtension : ".ts1"));
        errorLine.replace(errorLine.find("@D"), 2, folder + "/");
        EXPECT_NE(builder.Text().find(errorLine), std::string::npos) << builder.Text();
        EXPECT_EQ(builder.GetErrorCount(), 1);
        // "> " with its blank matches the heading of a location but not the ">> " lines that may
        // follow a successful copy within the same one.
        EXPECT_EQ(builder.Text().find("completed successfully.\r\n> ") , std::string::npos);
        EXPECT_FALSE(Exists(root + "dest/myproduct.tsx")) << "the record is written after every file";
        EXPECT_FALSE(Exists(root + "next"));
        EXPECT_EQ(builder.Text().find("> Processing Next"), std::string::npos);
        EXPECT_EQ(project.m_aUploadLocations[0]->m_nLastUploadDate == uint32_t(kPublishNow), c.stamped);
    }
}

TEST_F(PublishByFileCopyTest, RecordThatCannotBeWrittenIsAnError)
{
    // A folder in the record's place: it is neither readable as a record nor replaceable.
    std::filesystem::create_directories(P("dest/myproduct.tsx"));
    CUploadLocation location;
    location.m_strLocation = P("dest");

    // The code is the same 4003 as for a failed ".ts3", although ".ts3" has already arrived; the
    // name "myproduct.tsx" in the error text tells the two apart.
    EXPECT_EQ(m_builder.PublishByFileCopy(&location, Base(), "sigA"), 4003);

    EXPECT_TRUE(Exists("dest/myproduct.ts3"));
    EXPECT_EQ(m_builder.GetErrorCount(), 1);
    const std::string start = "Error 4003: Copying: myproduct.tsx\r\nTo: " + P("dest") +
                              "/ failed\r\nReason: ";
    EXPECT_NE(m_builder.Text().find(start), std::string::npos) << m_builder.Text();
}

// A file that cannot be copied is named with the system's reason.
TEST_F(PublishByFileCopyTest, FailedCopyGivesTheSystemsReason)
{
    std::filesystem::remove(P("out/myproduct.ts2"));
    // A named pipe exists but is not a regular file, so the publish gets past "Source file does
    // not exist." and fails in the copy itself. The old file has to be removed first, because
    // mkfifo does not replace an existing path.
    ASSERT_EQ(::mkfifo(P("out/myproduct.ts2").c_str(), 0600), 0);
    CUploadLocation location;
    location.m_strLocation = P("dest");

    EXPECT_EQ(m_builder.PublishByFileCopy(&location, Base(), "sigA"), 4002);

    EXPECT_NE(m_builder.Text().find("Error 4002: Copying: " + P("out/myproduct.ts2") + "\r\nTo: " +
                                      P("dest") + "/ failed\r\nReason: Failed to copy one or more "
                                                  "files. (Invalid argument)"),
              std::string::npos)
        << m_builder.Text();
}

TEST_F(PublishByFileCopyTest, EntryAndDispatch)
{
    // A missing build is refused after the heading has been logged, with a code of its own; a
    // missing location gives 4000 from both functions that take one.
    EXPECT_EQ(m_builder.PublishServerFiles(nullptr, Base()), 1010);
    EXPECT_EQ(m_builder.Text(), "Publishing Server Files...\r\n");
    EXPECT_EQ(m_builder.PublishToLocation(nullptr, Base(), ""), 4000);
    EXPECT_EQ(m_builder.PublishByFileCopy(nullptr, Base(), ""), 4000);

    m_builder.Clear();
    CRVBuildData none;
    AddLocation(none, "Off", P("off")).m_bUpload = 0;
    // A null entry in the list is passed over like a disabled one, and having nothing to publish
    // counts as success.
    none.m_aUploadLocations.push_back(nullptr);
    EXPECT_EQ(m_builder.PublishServerFiles(&none, Base()), 0);
    EXPECT_EQ(m_builder.Text(), "Publishing Server Files...\r\n");

    // An unknown method is passed over; the next location is published.
    m_builder.Clear();
    CRVBuildData mixed;
    AddLocation(mixed, "Odd", P("odd"), 3);
    AddLocation(mixed, "Copy", P("copy"));
    EXPECT_EQ(m_builder.PublishServerFiles(&mixed, Base()), 0);
    // rfind with position 0 tests that the log starts with this text. The unknown method still
    // gets its heading, with the next location's heading directly after it.
    EXPECT_EQ(m_builder.Text().rfind("Publishing Server Files...\r\n> Processing Odd\r\n"
                                       "> Processing Copy\r\n", 0), 0u);
    EXPECT_TRUE(Exists("copy/myproduct.tsx"));
    EXPECT_FALSE(Exists("odd"));
}

TEST_F(PublishByFileCopyTest, ProgressTakesTenStepsPerFileAndRecord)
{
    // Counts single steps, so the totals below do not depend on the range or step size given to
    // the bar.
    struct CountingBar : IBuildProgressBar {
        bool Exists() const override { return true; }
        void SetRange(int, int) override {}
        void SetStep(int) override {}
        void SetPos(int position) override { pos = position; }
        void StepIt() override { ++pos; }
        int pos = 0;
    } bar;
    m_builder.GetProgress().Init(1, &bar);
    CUploadLocation location;
    location.m_strLocation = P("dest");
    ASSERT_EQ(m_builder.PublishByFileCopy(&location, Base(), "sigA"), 0);
    EXPECT_EQ(bar.pos, 40); // three copies and the record; no record was there to read

    bar.pos = 0;
    // The location now holds the record of the first run, with the same version and signature, so
    // this run takes the path that skips ".ts3".
    ASSERT_EQ(m_builder.PublishByFileCopy(&location, Base(), "sigA"), 0);
    EXPECT_EQ(bar.pos, 40); // record read, two copies, ".ts3" skipped, record written
}
