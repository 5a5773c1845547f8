// The client's window drawn around a screen: frame, caption and close box around the client area.
#include "designer/screen_window_frame.h"

#include <gtest/gtest.h>

TEST(ScreenWindowFrameTest, RectanglesAroundTheClientArea)
{
    const CScreenWindowFrame frame({497, 362});
    EXPECT_EQ(frame.GetWindowSize(), (CSize{503, 390}));
    EXPECT_EQ(frame.GetWindowRect(), (CRect{0, 0, 503, 390}));
    EXPECT_EQ(frame.GetCaptionRect(), (CRect{3, 3, 500, 25}));
    EXPECT_EQ(frame.GetClientRect(), (CRect{3, 25, 500, 387}));
    EXPECT_EQ(frame.GetCloseBoxRect(), (CRect{479, 6, 497, 22}));
    EXPECT_EQ(frame.GetTitleRect(), (CRect{9, 3, 476, 25}));
}
