// Every Tab stop shows the focus: the main frame and five dialogs are walked with real Tab
// presses, and each stop's part of the screen is compared with and without the focus on it.
// The pictures of the stops are saved (focus_<window>_<stop>.png) to be looked at.
#include "foundation/app_context.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "screens/screen_model_kinds.h"
#include "foundation/main_frame_command_ids.h"
#include "shell/project_file_properties.h"
#include "shell/ui/project_file_properties_dlg.h"
#include "shell/ui/file_tool_dlg.h"
#include "foundation/ui/insert_value_dlg.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/preferences_dlg.h"
#include "shell/ui/welcome_dlg.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <wx/aui/aui.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/toplevel.h>

namespace {

// What the screen shows of the stop and a few pixels around it (a ring drawn just outside a
// control counts), and of the caption of the docked pane it lies in (the active pane's caption
// is how a pane shows the focus).
wxRect FocusStopArea(wxWindow* stop)
{
    wxRect area = stop->GetScreenRect().Inflate(3);
    wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(stop));
    if (wxAuiManager* manager = top ? wxAuiManager::GetManager(top) : nullptr) {
        for (wxWindow* at = stop; at && at != top; at = at->GetParent()) {
            const wxAuiPaneInfo& pane = manager->GetPane(at);
            if (pane.IsOk() && pane.HasCaption()) {
                const int caption = manager->GetArtProvider()->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
                area.Union(wxRect(top->ClientToScreen(pane.rect.GetPosition()), wxSize(pane.rect.width, caption)));
                break;
            }
        }
    }
    return area.Intersect(top ? top->GetScreenRect() : area);
}

bool SameFocusPicture(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

std::string FocusStopName(wxWindow* stop)
{
    wxString name = stop->GetName();
    if (auto* button = dynamic_cast<wxControl*>(stop); button && !button->GetLabel().empty())
        name = button->GetLabel();
    name.Replace("&", "");
    return name.utf8_string();
}

// Tabs through the window's stops until the first comes back (at most limit stops); each stop
// must look different with the focus than without it. The names of the stops, in order.
std::vector<std::string> WalkFocusStops(wxTopLevelWindow* window, const std::string& label, int limit = 16)
{
    std::vector<std::string> names;
    EXPECT_TRUE(UiTest::WaitFor([window] { return window->IsShownOnScreen() && window->IsActive(); }));
    EXPECT_TRUE(UiTest::WaitFor([window] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && wxGetTopLevelParent(focus) == window;
    })) << label;
    // The toolkit draws focus once the keyboard has been used in the window.
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_TAB));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_TAB, wxMOD_SHIFT));
    wxWindow* first = wxWindow::FindFocus();
    for (int n = 0; n < limit; ++n) {
        wxWindow* stop = wxWindow::FindFocus();
        if (!stop || (n > 0 && stop == first))
            break;
        const std::string name = FocusStopName(stop);
        SCOPED_TRACE(label + " stop " + std::to_string(n) + ": " + name);
        names.push_back(name);
        EXPECT_TRUE(UiTest::Repaint({window}));
        const wxRect area = FocusStopArea(stop);
        const wxImage focused = UiTest::CaptureScreen(area);
        UiTest::SaveScreenshotOfArea({window}, "focus_" + label + "_" + std::to_string(n));
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_TAB));
        EXPECT_TRUE(UiTest::WaitFor([stop] { return wxWindow::FindFocus() != stop; }));
        EXPECT_TRUE(UiTest::Repaint({window}));
        EXPECT_FALSE(SameFocusPicture(focused, UiTest::CaptureScreen(area))) << "the focus does not show";
    }
    EXPECT_GE(names.size(), 2u) << label;
    return names;
}

class FocusVisibleTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        m_pFrame = new CMainFrame(m_Doc, m_Commands);
        m_Host.SetFrame(m_pFrame);
        m_pFrame->Show();
        m_pFrame->Panes().ShowPane(MainFramePane::kOutput, true);
        m_pFrame->Panes().ShowPane(MainFramePane::kHelp, true);
        ASSERT_TRUE(UiTest::WaitUntilActive(m_pFrame)) << "the frame did not become the active window";
    }
    void TearDown() override
    {
        m_Doc.SetModifiedFlag(false);
        m_pFrame->Close();
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
    }

    // Shows the dialog without a modal loop, walks its stops and closes it.
    std::vector<std::string> WalkDialog(wxDialog* dialog, const std::string& label)
    {
        // A dialog with OK has it as its default button.
        if (wxWindow* ok = dialog->FindWindow(wxID_OK)) {
            EXPECT_EQ(dialog->GetDefaultItem(), ok) << label;
        }
        dialog->Show();
        dialog->Raise();
        std::vector<std::string> names = WalkFocusStops(dialog, label);
        dialog->Destroy();
        EXPECT_TRUE(UiTest::WaitFor([dialog] { return !wxTopLevelWindows.Find(dialog); })) << "the dialog was never destroyed";
        return names;
    }

    CRecordingNotifier m_Notifier;
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    CMainFrameCommandTable m_Commands;
    CTestDesignDoc m_Doc;
    CMainFrame* m_pFrame = nullptr;
};

} // namespace

TEST_F(FocusVisibleTest, EveryStopOfTheMainFrameAndOfFiveDialogsShowsTheFocus)
{
    // A text box shows its focus by its caret alone: held shown, as a desktop set not to blink
    // holds it, rather than photographed while it may blink off.
    const UiTest::CDesktopCaretBlink steadyCaret(false, 10);
    const std::vector<std::string> frameStops = WalkFocusStops(m_pFrame, "main_frame", 10);
    const std::set<std::string> visited(frameStops.begin(), frameStops.end());
    std::string walked;
    for (const std::string& name : frameStops)
        walked += name + "; ";
    for (const char* pane : {"Client Screens", "Output", "Help page"})
        EXPECT_TRUE(visited.count(pane)) << pane << " not in " << walked;

    WalkDialog(new CProjectFilePropertiesDlg(m_pFrame, CProjectFileProperties::FromDocument(m_Doc)), "file_properties");
    WalkDialog(new CFileToolDlg(m_pFrame, CFileToolValues::kMd5), "file_tool");
    WalkDialog(new CInsertValueDlg(m_pFrame, {"#SRCDIR#", "#DESTDIR#", "#TEMPDIR#"}), "insert_value");
    WalkDialog(new CWelcomeDlg(m_pFrame, TestSourceDir() + "/data/Data/intro.izp", "/projects/Last.rv2"), "welcome");
    const std::vector<std::string> preferences = WalkDialog(new CPreferencesDlg(m_pFrame), "preferences");
    EXPECT_GE(preferences.size(), 3u);
}
