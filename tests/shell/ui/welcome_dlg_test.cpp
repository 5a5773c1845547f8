/*
 * Checks how pictures are taken out of a password-protected archive, and how the welcome dialog
 * built over that archive behaves. The dialog tests run against a real main window with a
 * recording notifier in place. Their input is queued with CallAfter before ShowModal, so it runs
 * inside the modal loop and has to end that loop itself; the outcome is read after ShowModal
 * returns. Placement is checked twice: as plain arithmetic on rectangles, and with a main window
 * that grows under the open dialog.
 */
#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "shell/archive_image_extractor.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/hover_image_button.h"
#include "shell/ui/welcome_dlg.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <zip.h>

namespace {

const std::string kArchive = TestSourceDir() + "/data/Data/intro.izp";

class WelcomeDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(100, 100), wxSize(800, 600));
        m_pFrame->Show();
        // A fatal failure here skips the test body, but TearDown still runs and destroys the
        // frame.
        ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the main window was not placed";
    }
    void TearDown() override
    {
        // Destroy only queues a top-level window for deletion, so the wait below has to keep
        // events running until wx has dropped it from its list.
        m_pFrame->Destroy();
        // The lambda gets a copy of the pointer and only compares its address; the frame itself is
        // not touched once it may be gone.
        wxFrame* frame = m_pFrame;
        EXPECT_TRUE(UiTest::WaitFor([frame] { return !wxTopLevelWindows.Find(frame); }))
            << "the main window was never destroyed";
    }
    CRecordingNotifier m_Notifier;
    // Declared after m_Notifier, so that the registration ends before the notifier it refers to is
    // destroyed.
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    wxFrame* m_pFrame = nullptr;
};

} // namespace

TEST(ArchiveImageExtractor, ReadsMembersWithThePasswordOnly)
{
    std::string bytes;
    int error = 0;
    // Opened directly with libzip to learn the picture's unpacked size, which the calls below pass
    // as their size argument. Reading the entry's data about itself needs no password.
    zip_t* archive = zip_open(kArchive.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    zip_stat_t stat;
    ASSERT_EQ(zip_stat(archive, "bg.png", 0, &stat), 0);
    zip_discard(archive);

    // The name comes in quotes and in capitals and must still find the member bg.png.
    EXPECT_EQ(CArchiveImageExtractor::ExtractToMemory(kArchive, "\"BG.PNG\"", bytes, stat.size,
                                                      CWelcomeDlg::kDefaultArchivePassword), 0);
    // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // The archive's encryption checks a password against one byte of its header, which the build
    // makes anew each time: one wrong password in 256 passes that check and fails later, when the
    // data does not inflate. No wrong password may give the picture, and the check catches most.
    int refusedByCheck = 0;
    for (const char* wrong : {"wrongpw", "Welcome", "welcome2"}) {
        // The buffer still holds the real picture from the call above; left there, its PNG could
        // be taken for the result of a wrong password.
        bytes.clear();
        const int result = CArchiveImageExtractor::ExtractToMemory(kArchive, "bg.png", bytes, stat.size, wrong);
        EXPECT_NE(result, 0) << wrong;
        EXPECT_EQ(bytes.find("PNG"), std::string::npos) << wrong;
        refusedByCheck += result == ZIP_ER_WRONGPASSWD;
    }
    // All three wrong passwords slip past the one-byte check only once in 256 * 256 * 256 builds,
    // about 16.7 million, so asking for one refusal is stable while asking for three would not be.
    EXPECT_GE(refusedByCheck, 1);
    EXPECT_EQ(CArchiveImageExtractor::ExtractToMemory(kArchive, "none.png", bytes, 10, "welcome"),
              ZIP_ER_NOENT);
    // One byte less than the picture's real size must end in an error, not in a success with a
    // shortened picture.
    EXPECT_EQ(CArchiveImageExtractor::ExtractToMemory(kArchive, "bg.png", bytes, stat.size - 1, "welcome"),
              ZIP_ER_INCONS);
    EXPECT_NE(CArchiveImageExtractor::ExtractToMemory("/nonexistent/intro.izp", "bg.png", bytes, 1, "welcome"), 0);
}

TEST_F(WelcomeDlgTest, WithoutALastProjectRestoreIsDisabledAndEscapeDoesNothing)
{
    CWelcomeDlg dialog(m_pFrame, kArchive, "");
    EXPECT_TRUE(m_Notifier.m_shown.empty());
    EXPECT_EQ(dialog.GetClientSize(), wxSize(520, 300));
    CHoverImageButton* restore = dialog.GetButton(CWelcomeDlg::kRestore);
    EXPECT_EQ(restore->GetState(), CHoverImageButton::kDisabled);
    EXPECT_EQ(restore->GetToolTipText(), "");
    EXPECT_EQ(dialog.GetButton(CWelcomeDlg::kOpen)->GetPosition(), wxPoint(30, 97));

    // Shown without a modal loop just for the screenshot, then hidden again so that ShowModal
    // opens it afresh.
    dialog.Show();
    EXPECT_FALSE(UiTest::SaveScreenshot(&dialog, "welcome_dialog").empty());
    dialog.Hide();
    int result = -1;
    // Queued now, run once ShowModal dispatches events. The captured locals stay valid, because
    // ShowModal does not return to this function before the dialog ends.
    dialog.CallAfter([&] {
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        dialog.ProcessWindowEvent(escape);
        // Still open: a click on disabled Restore changes nothing either, then Exit ends it.
        wxCommandEvent click(wxEVT_BUTTON, restore->GetId());
        restore->ProcessWindowEvent(click);
        EXPECT_TRUE(dialog.IsModal());
        // Exit has to be pressed here: neither input before it ends the loop, and ShowModal would
        // otherwise never return.
        wxCommandEvent exit(wxEVT_BUTTON, dialog.GetButton(CWelcomeDlg::kExit)->GetId());
        dialog.GetButton(CWelcomeDlg::kExit)->ProcessWindowEvent(exit);
    });
    result = dialog.ShowModal();
    // The return code only says that the dialog ended with a choice; which choice it was comes
    // from GetResult.
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetResult(), CWelcomeDlg::kExit);
}

TEST_F(WelcomeDlgTest, LastProjectEnablesRestoreWithItsPathAsTooltip)
{
    CWelcomeDlg dialog(m_pFrame, kArchive, "/projects/Last One.rv2");
    CHoverImageButton* restore = dialog.GetButton(CWelcomeDlg::kRestore);
    EXPECT_EQ(restore->GetState(), CHoverImageButton::kNormal);
    EXPECT_EQ(restore->GetToolTipText(), "/projects/Last One.rv2");
    dialog.CallAfter([&] {
        // Restore is enabled here, so this one click both makes the choice and ends the modal
        // loop.
        wxCommandEvent click(wxEVT_BUTTON, restore->GetId());
        restore->ProcessWindowEvent(click);
    });
    dialog.ShowModal();
    EXPECT_EQ(dialog.GetResult(), CWelcomeDlg::kRestore);
}

TEST_F(WelcomeDlgTest, MissingArchiveSaysSoAndStillOpens)
{
    CWelcomeDlg dialog(m_pFrame, "/nonexistent/intro.izp", "");
    // The notice is already there when the constructor returns, so no modal loop is run. The
    // assertion also guards the access to the first element below.
    ASSERT_EQ(m_Notifier.m_shown.size(), 1u);
    EXPECT_EQ(m_Notifier.m_shown[0], "Error: Failed to init archive image: /nonexistent/intro.izp");
}

// The main window reaches its saved size after the dialog opened over it: the dialog follows it
// to its centre. F1 shows the dialog's help.
TEST_F(WelcomeDlgTest, StaysCentredOverTheGrowingMainWindowAndF1ShowsItsHelp)
{
    std::vector<std::string> topics;
    const CHelpTopicBinding::Handler help = [&](const std::string& key) {
        topics.push_back(key);
        return true;
    };
    // Registered before the dialog is built and dropped after it has gone; topics is declared
    // earlier still, so the handler can write to it for as long as it is registered.
    const ScopedService<const CHelpTopicBinding::Handler> helpScope(help);
    CWelcomeDlg dialog(m_pFrame, kArchive, "");
    bool centred = false;
    dialog.CallAfter([&] {
        m_pFrame->SetSize(0, 0, 1200, 900);
        // The window manager applies the new size in its own time, so the placement is polled. The
        // width of 1200 is tested first, because a dialog still centred over the old 800 pixel
        // frame must not count.
        centred = UiTest::WaitFor([&] {
            const wxRect frame = m_pFrame->GetScreenRect();
            const wxRect shown = dialog.GetScreenRect();
            // Centred means equal gaps on both sides. Borders aside, a 520 wide dialog at x = 340
            // in a 1200 wide frame leaves 340 on the left and 1199 - 859 = 340 on the right. A
            // shift of one pixel changes the difference by 2, which is the tolerance.
            return frame.GetWidth() == 1200 && std::abs(shown.GetLeft() - frame.GetLeft() - (frame.GetRight() - shown.GetRight())) <= 2 &&
                   std::abs(shown.GetTop() - frame.GetTop() - (frame.GetBottom() - shown.GetBottom())) <= 2;
        });
        // F1 is pressed only once the dialog is active, so that the key goes to it and not to the
        // main window.
        EXPECT_TRUE(UiTest::WaitFor([&] { return dialog.IsActive(); })) << "the welcome dialog active";
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_F1));
        EXPECT_TRUE(UiTest::WaitFor([&] { return !topics.empty(); })) << "F1 showed a help topic";
        wxCommandEvent exit(wxEVT_BUTTON, dialog.GetButton(CWelcomeDlg::kExit)->GetId());
        dialog.GetButton(CWelcomeDlg::kExit)->ProcessWindowEvent(exit);
    });
    dialog.ShowModal();
    EXPECT_TRUE(centred) << dialog.GetScreenRect().GetLeft() << "," << dialog.GetScreenRect().GetTop();
    EXPECT_EQ(topics, (std::vector<std::string>{"WELCOME"}));
}

TEST(WelcomeDlgPlacement, CentredOverTheMainWindowNeverAboveOrLeftOfIt)
{
    // Half of the spare room is added to the frame's corner: 100 + (800 - 520) / 2 = 240 and 100 +
    // (600 - 300) / 2 = 250.
    EXPECT_EQ(CWelcomeDlg::CentredOver(wxRect(100, 100, 800, 600), wxSize(520, 300)), wxPoint(240, 250));
    // The dialog is larger than the frame, so the formula would give -60 and -50; both are held at
    // the frame's own corner.
    EXPECT_EQ(CWelcomeDlg::CentredOver(wxRect(0, 0, 400, 200), wxSize(520, 300)), wxPoint(0, 0));
    // Each axis is held on its own, and at the frame's edge rather than at zero: x would be -300 -
    // 160 and stays at -300, while y has room and becomes 10 + (900 - 300) / 2 = 310.
    EXPECT_EQ(CWelcomeDlg::CentredOver(wxRect(-300, 10, 200, 900), wxSize(520, 300)), wxPoint(-300, 310));
}
