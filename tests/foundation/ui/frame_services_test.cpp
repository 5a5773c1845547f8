/*
 * Checks how frame services behave with no frame, and how one help service stands in for another.
 * The first test calls CNoFrameServices directly and checks its neutral answers. The second looks
 * up FrameHelp() before, inside and after two nested ScopedService blocks, comparing addresses and
 * the topics each recorder kept.
 */
#include "foundation/ui/frame_help.h"
#include "foundation/ui/no_frame_services.h"

#include "foundation/scoped_service.h"
#include "tests/support/ui/recording_frame_services.h"

#include <gtest/gtest.h>

// With no frame open, nothing is shown or known, the save question lets the caller go on, and
// what would wait for the frame runs at once.
TEST(FrameServices, WithoutAFrameNothingIsShownAndWorkRunsAtOnce)
{
    CNoFrameServices none;
    EXPECT_EQ(none.GetFrameWindow(), nullptr);
    EXPECT_EQ(none.GetPaneWindow(1501), nullptr);
    EXPECT_FALSE(none.ShowTopic("HIDD_ABOUTBOX"));
    EXPECT_FALSE(none.ShowActionHelp("Dialog.Message"));
    EXPECT_FALSE(none.OpenProject("/nowhere/project.rv2"));
    EXPECT_TRUE(none.SaveModified());
    EXPECT_TRUE(none.GetShortcutKeys().empty());
    EXPECT_TRUE(none.ShortcutKeysOf(100).empty());
    EXPECT_EQ(none.CommandOfShortcut("Ctrl+S"), 0);
    EXPECT_EQ(none.GetCommandText(100), "");
    EXPECT_FALSE(none.IsDocumentJobRunning());
    EXPECT_FALSE(none.IsBuildRunning());
    EXPECT_EQ(none.RunDocumentJob([] { return 7; }), 7);
    int calls = 0;
    // Both callbacks capture the local counter by reference and must have run before the check
    // below, with no event loop turning in between.
    none.CallAfterDocumentJob([&] { ++calls; });
    none.CallAfterFirstPaint([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST(FrameServices, ScopesInstallTheHelpAndPutBackWhatTheyReplaced)
{
    // Remembered by address, so the last lookup can prove that the very same object is back.
    IFrameHelp* none = &FrameHelp();
    EXPECT_FALSE(none->ShowTopic("HIDD_ABOUTBOX"));
    // Declared outside the blocks, so the recorders outlive the scopes that refer to them and
    // their topics can still be read afterwards.
    CRecordingFrameServices outer;
    CRecordingFrameServices inner;
    {
        const ScopedService<IFrameHelp> outerScope(outer);
        EXPECT_EQ(&FrameHelp(), static_cast<IFrameHelp*>(&outer));
        {
            const ScopedService<IFrameHelp> innerScope(inner);
            EXPECT_TRUE(FrameHelp().ShowTopic("HIDD_INNER"));
        }
        EXPECT_EQ(&FrameHelp(), static_cast<IFrameHelp*>(&outer));
        FrameHelp().ShowTopic("HIDD_OUTER");
    }
    EXPECT_EQ(&FrameHelp(), none);
    EXPECT_EQ(inner.m_aTopics, std::vector<std::string>{"HIDD_INNER"});
    EXPECT_EQ(outer.m_aTopics, std::vector<std::string>{"HIDD_OUTER"});
}
