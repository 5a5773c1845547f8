// A project file dropped on the main window opens in the frame the drop target was made for.
#include "foundation/ui/ansi_wx_text.h"
#include "shell/ui/project_drop_target.h"
#include "tests/shell/ui/shown_main_frame.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class ProjectDropTargetTest : public ShownMainFrame {};

TEST_F(ProjectDropTargetTest, ADroppedProjectOpensInTheFrameItWasMadeFor)
{
    // The folder name holds a space and a non-ASCII letter in UTF-8, so the path has to survive
    // the conversion to wxString and back.
    const CScratchFolder scratch{"drop \xC3\xA9"};
    fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", scratch.Path(), fs::copy_options::recursive);
    const std::string project = (scratch.Path() / "Sample Product.rv2").string();
    CProjectDropTarget target(m_pFrame->DocumentLife());
    // A drop without files is refused and must leave the document alone.
    EXPECT_FALSE(target.OnDropFiles(0, 0, wxArrayString()));
    wxArrayString files;
    // Two paths are dropped, and the second names a file that was never created. The document must
    // end up with the first path, so the extra file neither replaces it nor makes the drop fail.
    files.Add(PathToWx(project));
    files.Add(PathToWx((scratch.Path() / "ignored.rv2").string()));
    EXPECT_TRUE(target.OnDropFiles(0, 0, files));
    EXPECT_EQ(m_Doc.GetPathName(), project);
    EXPECT_EQ(m_pFrame->GetTitle(), "Sample Product.rv2 - Ravolin");
}

} // namespace
