// The edit boxes' variable names and spelling as the session composes them: those of the frame's
// open project while the frame lives, none without a frame, and no sources once the session's
// services go.
#include "foundation/edit_spelling.h"
#include "foundation/variable_name_source.h"
#include "tests/app/ui/composed_frame_test.h"
#include "tests/support/ui/ui_test_support.h"

#include <chrono>
#include <string>
#include <vector>
#include <wx/toplevel.h>

namespace {

class EditBoxSourcesTest : public ComposedFrameTest {
protected:
    EditBoxSourcesTest() : ComposedFrameTest("edit-box-sources") {}

    static std::vector<std::string> VariableNames()
    {
        std::vector<std::string> names;
        VariableNameSource()->GetVariableNames(names);
        return names;
    }
};

TEST_F(EditBoxSourcesTest, BoxesTakeTheFramesProjectWhileTheSessionLasts)
{
    EXPECT_EQ(VariableNameSource(), nullptr);
    EXPECT_EQ(EditSpellingSource(), nullptr);
    StartSession();
    ASSERT_NE(VariableNameSource(), nullptr);
    ASSERT_NE(EditSpellingSource(), nullptr);
    // No frame yet: no project to take names or preferences from.
    EXPECT_TRUE(VariableNames().empty());
    EXPECT_EQ(EditSpellingSource()->MakeSpelling(), nullptr);

    ASSERT_TRUE(m_pDoc->OnNewDocument());
    ASSERT_TRUE(ShowFrame());
    std::vector<std::string> expected;
    m_pDoc->GetVariableNames(expected);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(VariableNames(), expected);
    EXPECT_NE(EditSpellingSource()->MakeSpelling(), nullptr);

    m_pDoc->SetModifiedFlag(false);
    EXPECT_TRUE(m_pFrame->Close());
    ASSERT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(VariableNames().empty());
    EXPECT_EQ(EditSpellingSource()->MakeSpelling(), nullptr);

    m_pServices.reset();
    EXPECT_EQ(VariableNameSource(), nullptr);
    EXPECT_EQ(EditSpellingSource(), nullptr);
}

} // namespace
