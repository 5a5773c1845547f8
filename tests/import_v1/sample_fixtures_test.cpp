/*
 * Builds the sample project file and server file in a temporary folder and reads both back as an
 * import does. The project file loads directly, while the server file is first descrambled into a
 * copy, from which the rv1imp library extracts updateinfo.dat for CServerDataFile. A second pass
 * with another key must leave no data file.
 */
#include "tests/support/test_paths.h"
#include "tests/import_v1/fixture_tool/sample_fixtures.h"

#include "import_v1/server_file_container.h"
#include "import_v1/server_file_key.h"

#include "platform/shared_library.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

using namespace v1;

class SampleFixtures : public TempTree {};

TEST_F(SampleFixtures, WrittenFilesReadBackThroughTheImporterRoad)
{
    std::string error;
    ASSERT_TRUE(CV1SampleFixtures::WriteSamples(P(""), kDefaultServerFileKey, &error)) << error;

    CClientProjectFile project;
    EXPECT_EQ(project.Load(Read(CV1SampleFixtures::kProjectFileName)), "");
    EXPECT_EQ(project.m_projectInfo.m_strProductName, "Sample Product");
    EXPECT_EQ(project.m_lstScreens.size(), 3u);
    EXPECT_EQ(project.m_lstLanguages.size(), 2u);
    ASSERT_EQ(project.m_lstVariables.size(), 2u);
    EXPECT_EQ(project.m_lstVariables[1]->m_strVariable, "%Greeting%");
    EXPECT_EQ(project.m_lstServerLocations.size(), 2u);

    // Descramble, extract with the converter library, read, check the password.
    Write("temp/marker", "");
    ASSERT_TRUE(CServerFileContainer::Descramble(P(CV1SampleFixtures::kServerFileName),
                                                 P("temp/_qm_rv1imp_tmpfile.tmp"),
                                                 kDefaultServerFileKey, &error))
        << error;
    CSharedLibrary library(TestBuildPath("rv1imp"));
    auto extract = library.Find<int (*)(const char*, const char*)>("ALExtractDataFile");
    ASSERT_NE(extract, nullptr);
    // The return code is not looked at here, because the load of updateinfo.dat just below fails
    // when nothing was extracted.
    extract(P("temp/_qm_rv1imp_tmpfile.tmp").c_str(), P("temp").c_str());
    CServerDataFile data;
    EXPECT_EQ(data.Load(Read("temp/updateinfo.dat")), "");
    EXPECT_TRUE(data.AcceptsPassword(true, CV1SampleFixtures::kServerPassword));
    EXPECT_FALSE(data.AcceptsPassword(true, "sample password"));
    ASSERT_EQ(data.m_lstVersions.size(), 2u);
    EXPECT_EQ(data.m_lstVersions[1]->m_strUpdateSize, "1.2 MB");
    // The second sample version is the richer record, so its counts show that nested identifier
    // and action lists survive the trip.
    EXPECT_EQ(data.m_lstVersions[1]->m_lstIdentifiers.size(), 3u);
    EXPECT_EQ(data.m_lstVersions[1]->m_lstActions.size(), 5u);

    // With another key the container does not open.
    Write("other/marker", "");
    // Descrambling has no means to notice a wrong key: it succeeds and writes unusable bytes. The
    // failure first appears when the extraction returns nonzero.
    ASSERT_TRUE(CServerFileContainer::Descramble(P(CV1SampleFixtures::kServerFileName),
                                                 P("other/copy.tmp"), "12345678901234567890123456",
                                                 &error));
    EXPECT_NE(extract(P("other/copy.tmp").c_str(), P("other").c_str()), 0);
    EXPECT_FALSE(Exists("other/updateinfo.dat"));
}
