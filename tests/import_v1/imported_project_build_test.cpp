// A version-1.0 sample imported, then built by the program itself from the command line on a
// machine without a display.
#include "fixture_tool/language_samples.h"
#include "fixture_tool/sample_fixtures.h"
#include "import_v1/legacy_project_importer.h"
#include "import_v1/server_file_container.h"
#include "import_v1/server_file_key.h"
#include "recording_import_host.h"
#include "tests/builder/headless_build_fixture.h"

#include "foundation/child_process.h"
#include "tests/project/test_design_doc.h"
#include "project/design_doc.h"
#include "project/design_environment.h"

#include <functional>

namespace fs = std::filesystem;

namespace {

class ImportedProjectBuildTest : public HeadlessBuildTest {
protected:
    // Imports the files into ProjectPath(), then lets adjust set what the import's log asks for
    // before the project is saved again. Returns the import's log.
    std::string Import(const std::string& client, const std::string& server,
                       const std::function<void(CDesignDoc&, const std::string&)>& adjust = {})
    {
        CRecordingImportHost host;
        host.m_answer.m_strClientProject = client;
        host.m_answer.m_strServerFile = server;
        host.m_answer.m_bPasswordProtected = true;
        host.m_answer.m_strPassword = CV1SampleFixtures::kServerPassword;
        host.m_answer.m_strOutputPath = ProjectPath();
        CTestDesignDoc doc;
        doc.Environment().Preferences().m_defaultLanguages = {"English"};
        doc.Environment().Preferences().m_strDefaultLang = "English";
        doc.Environment().Preferences().Save();
        CLegacyProjectImporter importer(doc, host);
        EXPECT_EQ(importer.Import(client, ""), 0) << host.Log();
        if (adjust)
            adjust(doc, host.Log());
        // A new project compresses its client with UPX, which test machines need not have.
        doc.ProjectData().m_BuildData.m_bCompressExecutable = 0;
        EXPECT_TRUE(doc.OnSaveDocument(ProjectPath()));
        return host.Log();
    }

    // The program's own build of ProjectPath(); its exit code, and its output in log.
    int BuildHeadless(std::string& log)
    {
        CChildProcess child;
        child.SetOutputSinks([&log](std::string_view chunk) { log.append(chunk); },
                             [&log](std::string_view chunk) { log.append(chunk); });
        if (child.Start({BuiltProgram().string(), "/BUILD", ProjectPath(), "/STDOUT"}, "") != 0)
            return -1;
        child.Wait(nullptr);
        return child.GetExitCode();
    }
};

TEST_F(ImportedProjectBuildTest, ImportedSampleBuildsWithoutADisplay)
{
    ASSERT_EQ(std::getenv("DISPLAY"), nullptr);
    fs::create_directories(P("v1 é"));
    fs::create_directories(P("project"));
    v1::CClientProjectFile project;
    CV1SampleFixtures::FillProject(project);
    project.m_projectInfo.m_strOutputFolder = P("client output é");
    ASSERT_TRUE(WriteFileAtomic(P("v1 é/Sample.rvp"), project.Store()));
    v1::CServerDataFile data;
    CV1SampleFixtures::FillServerData(data);
    ASSERT_TRUE(CServerFileContainer::Write(P("v1 é/Sample.uif"), data.Store(), GetServerFileKey()));
    Import(P("v1 é/Sample.rvp"), P("v1 é/Sample.uif"));

    std::string log;
    EXPECT_EQ(BuildHeadless(log), 0) << log;
    EXPECT_TRUE(fs::exists(fs::path(P("client output é")) / "Update.exe")) << log;
}

// A project written on a Japanese, Arabic or Russian system builds once what the import's
// warnings name is set: a folder of this system for the output and a client file name without the
// characters the conversion lost. Its default language keeps no messages file of the installation:
// the import makes one in the user's languages folder, which the build then finds.
TEST_F(ImportedProjectBuildTest, ProjectsOfOtherLanguagesBuildOnceTheWarnedSettingsAreSet)
{
    fs::create_directories(P("v1 é"));
    fs::create_directories(P("project"));
    for (const SV1LanguageSample& sample : CV1LanguageSamples::Samples()) {
        const auto form = CV1LanguageSamples::EForm::kCodePage;
        std::string error;
        ASSERT_TRUE(CV1LanguageSamples::Write(P("v1 é"), GetServerFileKey(), sample, form, &error)) << error;
        const std::string output = P(std::string("client output ") + sample.m_szName);
        fs::path messagesFile;
        Import(CV1LanguageSamples::ProjectPath(P("v1 é"), sample, form),
               CV1LanguageSamples::ServerPath(P("v1 é"), sample, form), [&](CDesignDoc& doc, const std::string& log) {
                   for (int warning : {CLegacyProjectImporter::kDriveOutputFolder,
                                       CLegacyProjectImporter::kNoMessagesFile,
                                       CLegacyProjectImporter::kFileNameLostCharacters})
                       EXPECT_NE(log.find("WARNING (#" + std::to_string(warning) + ")"), std::string::npos)
                           << sample.m_szName << " " << warning << "\n" << log;
                   doc.ProjectData().m_BuildData.m_strCliFolder = output;
                   for (const auto& language : doc.Languages().List())
                       if (language->m_bDefault)
                           messagesFile = fs::path(CDesignEnvironment::UserLocalDataFolder("Languages")) /
                                          (language->m_strName + ".xml");
                   EXPECT_NE(messagesFile.filename(), "English.xml") << sample.m_szName;
                   doc.ProjectData().m_BuildData.m_strCliFilename = "Update.exe";
               });
        std::string log;
        EXPECT_EQ(BuildHeadless(log), 0) << sample.m_szName << "\n" << log;
        EXPECT_TRUE(fs::exists(fs::path(output) / "Update.exe")) << sample.m_szName << "\n" << log;
        EXPECT_TRUE(fs::is_regular_file(messagesFile)) << sample.m_szName << " " << messagesFile;
    }
}

} // namespace
