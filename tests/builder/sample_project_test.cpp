// The sample project shipped in data/Samples, made by our own code: with
// RV_REGENERATE_SAMPLE=1 this test writes it into the source tree; otherwise it checks that the
// shipped file opens, carries the sample's settings and is saved again byte for byte.
#include "tests/support/test_paths.h"
#include "headless_build_fixture.h"
#include "tests/project/test_design_doc.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const std::filesystem::path kShipped = std::filesystem::path(TestSourceDir()) / "data" / "Samples" /
                                        "Sample Product" / "Sample Product.rv2";

} // namespace

class SampleProjectTest : public HeadlessBuildTest {};

TEST_F(SampleProjectTest, ShippedSampleOpensAndSavesUnchanged)
{
    const char* regenerate = std::getenv("RV_REGENERATE_SAMPLE");
    if (regenerate && std::string(regenerate) == "1") {
        MakeProject();
        std::filesystem::create_directories(kShipped.parent_path());
        std::filesystem::copy_file(ProjectPath(), kShipped,
                                   std::filesystem::copy_options::overwrite_existing);
        return;
    }
    std::string shipped;
    ASSERT_TRUE(ReadFileBytes(kShipped, shipped))
        << kShipped << "; run with RV_REGENERATE_SAMPLE=1";

    CTestDesignDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(kShipped.string()));
    const CRVBuildData& build = doc.ProjectData().m_BuildData;
    EXPECT_EQ(doc.SessionVars().GetValue("%ProductName%"), sample_project::kProductName);
    EXPECT_EQ(build.m_strCliFolder, sample_project::kOutputFolder);
    EXPECT_EQ(build.m_bCompressExecutable, 0u);
    ASSERT_EQ(build.m_aUploadLocations.size(), 1u);
    EXPECT_EQ(build.m_aUploadLocations[0]->m_nUploadMethod, CUploadLocation::MethodCopy);
    EXPECT_EQ(build.m_aUploadLocations[0]->m_strLocation, sample_project::kUploadFolder);

    ASSERT_TRUE(doc.SaveProject(P("again.rv2"), true));
    EXPECT_EQ(Read("again.rv2"), shipped) << "the sample differs from what the program writes; "
                                             "run with RV_REGENERATE_SAMPLE=1";
}
