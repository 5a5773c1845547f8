/*
 * Runs the client data writer against a real folder, then inspects the archive, the changed
 * content and the build messages. The fixture fills a small project in memory and fixes the clock;
 * a test adjusts that content or the output folder, calls WriteClientDataFile and looks at what
 * remains. Names and checksums are read through CZipDirectory, while entry contents come from the
 * external unzip program, which needs the password. The failure tests put an obstacle in the way,
 * such as a full disk or a missing input, and check error 1012, its text and the files left
 * behind.
 */
#include "builder/client_data_file_writer.h"
#include "build_step_fixture.h"

#include "foundation/app_context.h"
#include "foundation/archive.h"
#include "foundation/child_process.h"
#include "foundation/clock.h"
#include "foundation/zip_directory.h"
#include "project/screen_list_data.h"
#include "screens/session_var.h"

#include "tests/support/outside_tool.h"
#include "tests/support/scoped_tmpfs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Taken from the writer class, so a changed default needs no change here.
constexpr const char* kArchivePassword = CClientDataFileWriter::kDefaultArchivePassword;
// In hexadecimal this is 0x6553F100, so its little-endian bytes are 00 F1 53 65, which the first
// test expects in "_RVProjDT.dat".
constexpr uint32_t kWriteTime = 1700000000;

// Looks for the same fixed path that RunUnzip starts, so a copy elsewhere on the search path does
// not count.
bool HaveUnzip()
{
    return fs::exists("/usr/bin/unzip");
}

// Standard output of unzip with the password and option on the archive (and the member).
std::string RunUnzip(const std::string& password, const std::string& option,
                     const std::string& archive, const std::string& member = "")
{
    // The option picks the mode: "-l" lists, "-p" sends a member's bytes to standard output, "-t"
    // tests the archive. The arguments go as a list, so a password with a space stays one
    // argument.
    std::vector<std::string> argv = {"/usr/bin/unzip", "-P", password, option, archive};
    if (!member.empty())
        argv.push_back(member);
    // The sink below writes into this string by reference, so it has to outlive the child's run.
    std::string output;
    CChildProcess unzip;
    unzip.SetOutputSinks([&output](std::string_view piece) { output.append(piece); },
                         [](std::string_view) {});
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(unzip.Start(argv, ""), 0);
    // The outcome of the run is not checked here: a wrong password is one of the cases under test,
    // and callers judge by the text that came out.
    unzip.Wait(nullptr);
    return output;
}

// Gives the entry names in the order the archive's directory lists them, which lets tests check
// the order of inclusion. No password is needed for this.
std::vector<std::string> EntryNames(const std::string& archive)
{
    CZipDirectory directory;
    EXPECT_EQ(directory.Read(archive, "*.*", true), 0);
    std::vector<std::string> names;
    for (const auto& entry : directory.GetEntries())
        names.push_back(entry->m_strName);
    return names;
}

// Holds one small project and a writer bound to it. Tests may change m_content after the writer is
// constructed, as SetUp itself does, and the next write uses the changed values.
class ClientDataFileWriterTest : public BuildStepTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the next line already uses m_root.
        BuildStepTest::SetUp();
        fs::create_directories(m_root / "out");
        // The key, the variable and the script set here are the values the first test reads back
        // out of the archive.
        m_content.m_ClientData.m_strEncryptionKey = "project key";
        m_content.m_ClientData.m_strShortFileName = "Update";
        m_content.m_SessionVars.SetVar("%ProductName%", "Widget", 1);
        m_content.m_IncludeList.GetFiles().push_back(std::make_unique<CGlobalIncludeLuaFile>());
        m_content.m_IncludeList.GetFiles().back()->m_strFilename = "Constant Definitions";
        m_content.m_IncludeList.GetFiles().back()->m_strScript = "A=1;\r\n";
    }
    void TearDown() override
    {
        BuildStepTest::TearDown();
    }

    // Include scripts of several megabytes in all.
    void AddLargeIncludes()
    {
        // 3000 scripts of 1000 characters make 3,000,000 bytes before names are counted. The
        // letter changes with the index (0 gives 'a', 25 gives 'z', 26 gives 'a' again), so a lost
        // or swapped stretch of data would show in a comparison.
        for (int i = 0; i < 3000; ++i) {
            m_content.m_IncludeList.GetFiles().push_back(std::make_unique<CGlobalIncludeLuaFile>());
            m_content.m_IncludeList.GetFiles().back()->m_strFilename = "Part " + std::to_string(i);
            m_content.m_IncludeList.GetFiles().back()->m_strScript = std::string(1000, 'a' + i % 26);
        }
    }

    // The order of these three members matters: the clock must exist before the scope that
    // registers it, and both come before the writer. Destruction runs backwards, so the
    // registration ends before the clock does.
    CFixedClock m_clock{std::chrono::system_clock::time_point(std::chrono::seconds(kWriteTime))};
    ScopedService<const IClock> m_clockScope{m_clock};
    CClientDataFileWriter m_writer{m_builder, m_content};
};

TEST_F(ClientDataFileWriterTest, ASmallProjectGivesThePasswordArchiveOfItsTwoInnerFiles)
{
    // The backslash is deliberate: the writer has to accept it as a separator, and the archive is
    // looked for under "out/Update.dat" below.
    const std::string path = P("out") + "\\Update.dat";

    ASSERT_EQ(m_writer.WriteClientDataFile(path), 0);

    const std::string archive = P("out/Update.dat");
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"_RVProj.dat", "_RVProjDT.dat"}));
    EXPECT_FALSE(Exists("out/_RVProj.dat"));
    EXPECT_FALSE(Exists("out/_RVProjDT.dat"));
    // Compares the whole message list, so an additional line of any kind would fail the test.
    EXPECT_EQ(m_builder.m_aLines, std::vector<std::string>{"Creating client data file..."});
    // The server data now lists the archive's entries.
    const auto& crcs = m_content.m_ServerData.m_ZipCRCInfo.GetEntries();
    // Must stop the test on a mismatch, since the entries are indexed below.
    ASSERT_EQ(crcs.size(), 2u);
    CZipDirectory directory;
    ASSERT_EQ(directory.Read(archive, "*.*", true), 0);
    EXPECT_EQ(crcs[0]->GetFN(), "_RVProj.dat");
    EXPECT_EQ(crcs[0]->GetCRC(), directory.GetEntries()[0]->m_nCrc32);

    // The checks above need no outside tool, so they come before this point.
    if (!HaveUnzip())
        RV_MISSING_TOOL() << "/usr/bin/unzip is not installed";
    const std::string listing = RunUnzip(kArchivePassword, "-l", archive);
    EXPECT_NE(listing.find("_RVProj.dat"), std::string::npos) << listing;
    EXPECT_NE(listing.find("_RVProjDT.dat"), std::string::npos) << listing;
    // Without the password nothing comes out.
    EXPECT_EQ(RunUnzip("wrong", "-p", archive, "_RVProjDT.dat"), "");

    const std::string time = RunUnzip(kArchivePassword, "-p", archive, "_RVProjDT.dat");
    EXPECT_EQ(time, std::string("\x00\xF1\x53\x65", 4));

    // The project data reads back in the layout the client expects.
    const std::string data = RunUnzip(kArchivePassword, "-p", archive, "_RVProj.dat");
    CArchive ar{std::string_view(data)};
    // Starts at 1 so that the later check for 0 proves the value was really read.
    uint32_t leading = 1;
    ar >> leading;
    CClientData client;
    // The parts carry no names to look up here; they are read strictly in the order they were
    // written. A part added to the writer needs a matching read at the same place, or the ones
    // after it go wrong.
    client.Serialize(ar);
    CEmbeddedFontList fonts;
    fonts.Serialize(ar);
    CImageInfoList images;
    images.Serialize(ar);
    std::vector<std::unique_ptr<CVYXLanguageFile>> languages;
    ar.ReadObjectList(languages);
    CSessionVarList vars;
    vars.Serialize(ar);
    CGlobalIncludeList includes;
    includes.Serialize(ar);
    ASSERT_TRUE(ar.IsOk()) << ar.GetError();
    // Nothing may be left over, which would mean that the writer stores a part this sequence does
    // not read.
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    EXPECT_EQ(leading, 0u);
    EXPECT_EQ(client.m_strEncryptionKey, "project key");
    EXPECT_EQ(vars.GetValue("%ProductName%"), "Widget");
    ASSERT_EQ(includes.GetFiles().size(), 1u);
    EXPECT_EQ(includes.GetFiles()[0]->m_strScript, "A=1;\r\n");
}

// Project data of several megabytes goes to its file as it is made; the file holds the content's
// binary form all the same.
TEST_F(ClientDataFileWriterTest, LargeProjectDataIsTheContentsBinaryForm)
{
    if (!HaveUnzip())
        RV_MISSING_TOOL() << "/usr/bin/unzip is not installed";
    AddLargeIncludes();
    // Built from the same content by hand, part by part, in the order the first test reads them.
    std::string expected;
    {
        // The inner block ends the archive object's life before the string is measured and
        // compared.
        CArchive ar(expected);
        ar << uint32_t(0);
        m_content.m_ClientData.Serialize(ar);
        m_content.m_EmbeddedFonts.Serialize(ar);
        m_content.m_Images.Serialize(ar);
        ar.WriteObjectList(m_content.m_aLanguageFiles);
        m_content.m_SessionVars.Serialize(ar);
        m_content.m_IncludeList.Serialize(ar);
    }
    // Guards the test's own premise: the data must exceed two file pieces, or writing in pieces
    // would not be exercised.
    ASSERT_GT(expected.size(), 2 * CArchive::kFilePiece);

    ASSERT_EQ(m_writer.WriteClientDataFile(P("out/Update.dat")), 0);

    const std::string data = RunUnzip(kArchivePassword, "-p", P("out/Update.dat"), "_RVProj.dat");
    // A plain truth check with the two sizes keeps a failure from printing megabytes of data.
    EXPECT_TRUE(data == expected) << data.size() << " bytes against " << expected.size();
}

// A disk that fills while the project data is written: the build stops with the system's reason
// and leaves no inner file behind.
TEST_F(ClientDataFileWriterTest, ProjectDataThatFillsTheDiskStopsTheBuild)
{
    AddLargeIncludes();
    // About 3,000,000 bytes of scripts cannot fit in 256 KiB (262,144 bytes), so the write fails
    // partway. The mount lasts to the end of the test, so the emptiness check below sees the small
    // disk and not the folder beneath it.
    const CScopedTmpfs out(P("out"), "size=256k");
    if (!out.IsMounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";

    EXPECT_EQ(m_writer.WriteClientDataFile(P("out/Update.dat")), 1012);

    EXPECT_EQ(m_builder.Numbered(),
              std::vector<std::string>{"Error 1012: Failed to open config file for writing: " +
                                       P("out") + "/_RVProj.dat (Cannot write \"" + P("out") +
                                       "/_RVProj.dat\": No space left on device)"});
    EXPECT_TRUE(fs::is_empty(P("out")));
}

TEST_F(ClientDataFileWriterTest, CollectedFilesComeFirstAndOnlyTheTemporaryOnesAreDeleted)
{
    Write("tmp/QMIMG1.BMP", "image");
    Write("plugin/Tools.lmd", "plugin");
    Write("icon/App.ico", "icon");
    m_content.m_aTempFiles = {P("tmp/QMIMG1.BMP")};
    m_content.m_aSupportFiles = {P("plugin/Tools.lmd")};
    m_content.m_ClientData.m_WindowSettings.m_bUseCustomIcon = 1;
    m_content.m_ClientData.m_WindowSettings.m_strCustomIcon = P("icon/App.ico");

    // Has to run before the write: it adds the icon to the files to include and cuts the stored
    // path to the bare name, which matches the entry name in the archive.
    EXPECT_EQ(m_writer.CollectExternalFiles(), 0);
    EXPECT_EQ(m_content.m_ClientData.m_WindowSettings.m_strCustomIcon, "App.ico");
    ASSERT_EQ(m_writer.WriteClientDataFile(P("out/Update.dat")), 0);

    // The order is temporary files, support files with the icon after them, then the two inner
    // files.
    EXPECT_EQ(EntryNames(P("out/Update.dat")),
              (std::vector<std::string>{"QMIMG1.BMP", "Tools.lmd", "App.ico", "_RVProj.dat",
                                        "_RVProjDT.dat"}));
    EXPECT_FALSE(Exists("tmp/QMIMG1.BMP"));
    EXPECT_TRUE(Exists("plugin/Tools.lmd"));
    EXPECT_TRUE(Exists("icon/App.ico"));
}

TEST_F(ClientDataFileWriterTest, AMissingCustomIconChangesNothing)
{
    CRVWindowSettings& window = m_content.m_ClientData.m_WindowSettings;
    // With 0 the path exists but the custom icon is switched off; with 1 it is switched on but the
    // file does not exist. Either way the path stays whole and nothing is added to the support
    // files.
    for (uint32_t use : {0u, 1u}) {
        window.m_bUseCustomIcon = use;
        window.m_strCustomIcon = use ? P("icon/None.ico") : P("out");
        EXPECT_EQ(m_writer.CollectExternalFiles(), 0);
        EXPECT_EQ(window.m_strCustomIcon, use ? P("icon/None.ico") : P("out"));
        EXPECT_TRUE(m_content.m_aSupportFiles.empty());
    }
}

TEST_F(ClientDataFileWriterTest, TwoBuildsDifferOnlyInTheBuildTime)
{
    ASSERT_EQ(m_writer.WriteClientDataFile(P("out/First.dat")), 0);
    // The stored time goes from 1700000000 to 1700000005, which changes its first byte from 00 to
    // 05 and with it the checksum of "_RVProjDT.dat".
    m_clock.Advance(std::chrono::seconds(5));
    ASSERT_EQ(m_writer.WriteClientDataFile(P("out/Second.dat")), 0);

    CZipDirectory first, second;
    ASSERT_EQ(first.Read(P("out/First.dat"), "*.*", true), 0);
    ASSERT_EQ(second.Read(P("out/Second.dat"), "*.*", true), 0);
    // Equal checksums also show that the first build's changes to the content, such as the server
    // data's checksum list, do not reach the project data.
    EXPECT_EQ(first.FindEntry("_RVProj.dat")->m_nCrc32, second.FindEntry("_RVProj.dat")->m_nCrc32);
    EXPECT_NE(first.FindEntry("_RVProjDT.dat")->m_nCrc32,
              second.FindEntry("_RVProjDT.dat")->m_nCrc32);
}

TEST_F(ClientDataFileWriterTest, AnInnerFileThatCannotBeWrittenStopsTheBuild)
{
    // A folder in the way of "_RVProj.dat" can be neither deleted nor replaced.
    Write("out/_RVProj.dat/held", "x");
    Write("tmp/QMIMG1.BMP", "image");
    m_content.m_aTempFiles = {P("tmp/QMIMG1.BMP")};

    EXPECT_EQ(m_writer.WriteClientDataFile(P("out/Update.dat")), 1012);

    EXPECT_EQ(m_builder.Numbered(),
              std::vector<std::string>{"Error 1012: Failed to open config file for writing: " +
                                       P("out") + "/_RVProj.dat (Cannot replace \"" + P("out") +
                                       "/_RVProj.dat\": Is a directory)"});
    EXPECT_FALSE(Exists("out/Update.dat"));
    // The failure comes before the archive step, so the temporary input is still there. Compare
    // the next test, where the archive step itself fails and the input is deleted.
    EXPECT_TRUE(Exists("tmp/QMIMG1.BMP"));
}

TEST_F(ClientDataFileWriterTest, AnArchiveThatCannotBeMadeIsAnErrorAndLeavesNoInnerFiles)
{
    Write("out/Update.dat", "old archive");
    Write("tmp/QMIMG1.BMP", "image");
    m_content.m_aTempFiles = {P("tmp/QMIMG1.BMP")};
    // This file is never created, and that is what makes the archive fail after both inner files
    // could be written.
    m_content.m_aSupportFiles = {P("plugin/Missing.lmd")};
    // An entry from before the build, to show below that a failed build neither adds to the
    // checksum list nor clears it.
    m_content.m_ServerData.m_ZipCRCInfo.Add("earlier", 1);

    EXPECT_EQ(m_writer.WriteClientDataFile(P("out/Update.dat")), 1012);

    std::vector<std::string> numbered = m_builder.Numbered();
    ASSERT_EQ(numbered.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks a prefix.
    // The reason that follows it is left open.
    EXPECT_EQ(numbered[0].rfind("Error 1012: Failed to create client data file: " +
                                    P("out/Update.dat"), 0),
              0u)
        << numbered[0];
    // The message goes to the build output, so the archive password must not appear in it.
    EXPECT_EQ(numbered[0].find(kArchivePassword), std::string::npos);
    // The old archive is gone too: a failed build does not leave an outdated file that could pass
    // for the new one.
    EXPECT_FALSE(Exists("out/Update.dat"));
    EXPECT_FALSE(Exists("out/_RVProj.dat"));
    EXPECT_FALSE(Exists("out/_RVProjDT.dat"));
    EXPECT_FALSE(Exists("tmp/QMIMG1.BMP"));
    ASSERT_EQ(m_content.m_ServerData.m_ZipCRCInfo.GetEntries().size(), 1u);
}

// A folder that takes the inner files but no further file: libzip cannot make the temporary it
// writes the archive through, and the error gives the system's reason.
TEST_F(ClientDataFileWriterTest, AnArchiveWhoseTemporaryCannotBeMadeSaysWhy)
{
    // Lies outside the small mount, so it uses none of the three inodes.
    Write("tmp/QMIMG1.BMP", "image");
    m_content.m_aTempFiles = {P("tmp/QMIMG1.BMP")};
    // The folder itself and the two inner files.
    const CScopedTmpfs out(P("out"), "nr_inodes=3");
    if (!out.IsMounted())
        GTEST_SKIP() << "mounting a tmpfs is not allowed here";

    EXPECT_EQ(m_writer.WriteClientDataFile(P("out/Update.dat")), 1012);

    // The system gives this same reason when inodes run out, even though there is room for more
    // bytes.
    EXPECT_EQ(m_builder.Numbered(),
              std::vector<std::string>{"Error 1012: Failed to create client data file: " + P("out/Update.dat") +
                                       " (Failure to create temporary file: No space left on device)"});
    EXPECT_FALSE(Exists("out/Update.dat"));
    EXPECT_FALSE(Exists("out/_RVProj.dat"));
}

// A plug-in listed twice would go into the archive twice: the error names it.
TEST_F(ClientDataFileWriterTest, AFileIncludedTwiceIsNamedInTheError)
{
    Write("plugin/Tools.lmd", "plugin");
    // Both paths end in the same entry name, and it is that name, not the full path, which the
    // error quotes.
    m_content.m_aSupportFiles = {P("plugin/Tools.lmd"), P("plugin/Tools.lmd")};

    EXPECT_EQ(m_writer.WriteClientDataFile(P("out/Update.dat")), 1012);

    std::vector<std::string> numbered = m_builder.Numbered();
    ASSERT_EQ(numbered.size(), 1u);
    EXPECT_NE(numbered[0].find("\"Tools.lmd\" is included twice)"), std::string::npos) << numbered[0];
}

} // namespace

TEST_F(ClientDataFileWriterTest, TheArchivePasswordIsAProfileSetting)
{
    if (!HaveUnzip())
        RV_MISSING_TOOL() << "/usr/bin/unzip is not installed";
    CAppContext context;
    context.SetSettingsFolder(P("settings"));
    ASSERT_TRUE(context.WriteProfileString("Keys", "ClientDataPassword", "Another Password"));
    // Optional, so that the writer can be constructed inside the block below and still be used
    // after it.
    std::optional<CClientDataFileWriter> writer;
    {
        const ScopedService<CAppContext> contextScope(context);
        // The password is picked up at construction: the context is no longer registered when the
        // archive is written, yet the setting still applies.
        writer.emplace(m_builder, m_content);
    }

    ASSERT_EQ(writer->WriteClientDataFile(P("out") + "\\Update.dat"), 0);
    const std::string archive = P("out/Update.dat");
    EXPECT_NE(RunUnzip("Another Password", "-t", archive).find("No errors detected"),
              std::string::npos);
    // The default must now fail, which shows that the setting replaces it.
    EXPECT_EQ(RunUnzip(kArchivePassword, "-t", archive).find("No errors detected"), std::string::npos);
}
