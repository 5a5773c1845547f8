// Texts are Windows-1252 inside, file names UTF-8 on disk: whole builds of projects whose names and
// folders hold characters outside ASCII, checked by what a person sees with `ls` and in the
// report, and new projects that build on a machine without the executable compressor.
#include "builder/app_command_line.h"
#include "builder/unattended_build.h"
#include "headless_build_fixture.h"

#include "foundation/native_path.h"
#include "project/upx_locator.h"
#include "tests/project/test_design_doc.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(NativePathText, TextsBecomeUtf8AndNativePathsShowInWindows1252)
{
    const struct {
        const char* text;   // as a stored path holds it
        const char* native; // the file name on disk
        const char* log;    // as a log line shows it
        const char* html;   // as the report shows it
    } cases[] = {
        {"Caf\xE9 \x80uro", "Caf\xC3\xA9 \xE2\x82\xACuro", "Caf\xE9 \x80uro", "Caf\xE9 \x80uro"},
        // A native folder that a path variable put into the text stays as it is.
        {"Dossier \xC3\xA9 \xE2\x82\xAC\\Caf\xE9", "Dossier \xC3\xA9 \xE2\x82\xAC/Caf\xC3\xA9",
         "Dossier \xE9 \x80/Caf\xE9", "Dossier \xE9 \x80/Caf\xE9"},
        {"\xE6\x9B\xB4\xE6\x96\xB0\\a", "\xE6\x9B\xB4\xE6\x96\xB0/a", "?" "?/a", "&#26356;&#26032;/a"},
        // Bytes that are not UTF-8 are Windows-1252 characters.
        {"bad\xFF\xC3", "bad\xC3\xBF\xC3\x83", "bad\xFF\xC3", "bad\xFF\xC3"},
        {"plain/ascii", "plain/ascii", "plain/ascii", "plain/ascii"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToNativePath(c.text).string(), c.native) << c.text;
        EXPECT_EQ(DisplayPath(c.text), c.log) << c.text;
        EXPECT_EQ(DisplayPath(c.native), c.log) << c.text;
        EXPECT_EQ(Utf8PathToAnsi(c.native, HtmlReferenceFor), c.html) << c.text;
    }
}

namespace {

class NativeFileNamesTest : public HeadlessBuildTest {
protected:
    // A project with the sample's settings in folder (UTF-8), with that product name and client
    // file name (Windows-1252), saved and built from the command line.
    int32_t BuildIn(const std::string& folder, const std::string& product,
                    const std::string& clientFile)
    {
        m_project = P(folder + "/p.rv2");
        fs::create_directories(P(folder));
        {
            CTestDesignDoc doc;
            doc.Environment().Preferences().m_defaultLanguages = {"English"};
            doc.Environment().Preferences().m_strDefaultLang = "English";
            EXPECT_TRUE(doc.OnNewDocument());
            sample_project::Configure(doc);
            doc.SessionVars().SetVar("%ProductName%", product, 10);
            doc.ProjectData().m_BuildData.m_strCliFilename = clientFile;
            EXPECT_TRUE(doc.OnSaveDocument(m_project));
        }
        CAppCommandLine commandLine({"/BUILD", m_project, "/LOG:" + P("b.log")});
        commandLine.Parse();
        return RunUnattendedBuild(commandLine);
    }
    std::string m_project;
};

} // namespace

TEST_F(NativeFileNamesTest, OutputFilesHaveUtf8NamesAndTheReportShowsThemRight)
{
    const struct {
        const char* folder;     // UTF-8, as `ls` shows it
        const char* reportPath; // the output folder as the Windows-1252 report shows it
    } cases[] = {
        {"Dossier \xC3\xA9 \xE2\x82\xAC", "Dossier \xE9 \x80/Output"},
        {"\xE6\x9B\xB4\xE6\x96\xB0 \xE5\x8C\x85", "&#26356;&#26032; &#21253;/Output"},
    };
    const std::string product = "Caf\xE9 \x80uro";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_EQ(BuildIn(c.folder, product, product + " Update.exe"), 0) << Read("b.log");
        const std::string output = std::string(c.folder) + "/Output/";
        EXPECT_TRUE(Exists(output + "Caf\xC3\xA9 \xE2\x82\xACuro Update.exe"));
        EXPECT_TRUE(Exists(output + "Caf\xC3\xA9 \xE2\x82\xACuro Update.dat"));
        const std::string reportName = output + "Caf\xC3\xA9 \xE2\x82\xACuro Publish Report.htm";
        ASSERT_TRUE(Exists(reportName));
        const std::string report = Read(reportName);
        EXPECT_NE(report.find("<h1>Ravolin Publish Report - Caf\xE9 \x80uro</h1>"), std::string::npos);
        EXPECT_NE(report.find(std::string(c.reportPath) + "/Caf\xE9 \x80uro Update.exe\r\n"),
                  std::string::npos)
            << report;
        EXPECT_EQ(report.find("\xC3"), std::string::npos) << "UTF-8 in the Windows-1252 page";
        EXPECT_EQ(Read("b.log").find("\xC3\xA9"), std::string::npos) << "UTF-8 in the log";
        // The project file keeps the product's Windows-1252 bytes.
        EXPECT_NE(Read(std::string(c.folder) + "/p.rv2").find(product + " Update.exe"),
                  std::string::npos);
    }
}

TEST_F(NativeFileNamesTest, NewProjectBuildsWithoutTheCompressor)
{
    CScopedEnv path("PATH", P("empty-bin").c_str());
    ASSERT_EQ(CUpxLocator::Find(ProgramFolder() + "/data"), "");
    {
        CTestDesignDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_EQ(doc.ProjectData().m_BuildData.m_bCompressExecutable, 0u);
    }
    // A new project as File > New makes it builds.
    fs::create_directories(P("new"));
    {
        CTestDesignDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_TRUE(doc.OnSaveDocument(P("new/new.rv2")));
    }
    CAppCommandLine commandLine({"/BUILD", P("new/new.rv2"), "/LOG:" + P("b.log")});
    commandLine.Parse();
    EXPECT_EQ(RunUnattendedBuild(commandLine), 0) << Read("b.log");

    // A project that asks for compression still stops where there is none.
    {
        CTestDesignDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(P("new/new.rv2")));
        doc.ProjectData().m_BuildData.m_bCompressExecutable = 1;
        EXPECT_TRUE(doc.OnSaveDocument(P("new/new.rv2")));
    }
    EXPECT_EQ(RunUnattendedBuild(commandLine), 4200) << Read("b.log");

    // With a compressor in the data folder, a new project asks for compression again.
    Write("prog/data/Data/upx.exe", "");
    CTestDesignDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.ProjectData().m_BuildData.m_bCompressExecutable, 1u);
}
