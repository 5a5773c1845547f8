/*
 * Shows the splash window over the sample data folder, once closable and once not, and sends it a
 * click. It then points the install folder elsewhere to see a splash without its picture.
 */
#include "shell/ui/splash_dlg.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"

#include "foundation/app_context.h"

#include <gtest/gtest.h>

TEST(SplashDlg, TakesThePictureSizeAndAClickClosesItWhenClosable)
{
    // The install folder is shared by the whole process, so it is remembered here and put back at
    // the end.
    const std::string installFolder = AppContext().GetInstallFolder();
    AppContext().SetInstallFolder(TestSourceDir() + "/data");
    for (bool closable : {true, false}) {
        CSplashDlg splash(nullptr, closable);
        ASSERT_TRUE(splash.IsLoaded());
        EXPECT_EQ(splash.GetTitle(), "Ravolin");
        EXPECT_EQ(splash.GetClientSize(), wxSize(460, 300));
        splash.Show();
        ASSERT_TRUE(UiTest::WaitUntilPlaced(&splash)) << "the splash was not placed";
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetEventObject(&splash);
        splash.ProcessWindowEvent(click);
        // The same click hides the closable splash and leaves the other one up.
        EXPECT_EQ(splash.IsShown(), !closable);
    }
    AppContext().SetInstallFolder(UiTest::ConfigHome());
    CSplashDlg missing(nullptr);
    EXPECT_FALSE(missing.IsLoaded());
    AppContext().SetInstallFolder(installFolder);
}
