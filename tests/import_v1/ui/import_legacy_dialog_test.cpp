// The import dialog's checks and output path as a person meets them, and a version-1.0 project
// opened through the main frame's open routine: the dialog, the log in the Output pane, the
// imported project open afterwards.
#include "app/main_frame_legacy_import_frame.h"
#include "app/session_frame.h"
#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "import_v1/server_file_key.h"
#include "import_v1/ui/import_legacy_project_dlg.h"
#include "import_v1/ui/wx_legacy_project_importer.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "screens/screen_model_kinds.h"
#include "foundation/main_frame_command_ids.h"
#include "shell/ui/help_book_viewer.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/import_v1/fixture_tool/sample_fixtures.h"
#include "tests/import_v1/ui/import_dialog_answer.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace fs = std::filesystem;

namespace {

// Lets go of F1 as the help window is shown, before the window manager has put it in front: the
// key-up arrives while the help window is on its way to the front.
class CHelpShownKeyUp final : public wxEventFilter {
public:
    explicit CHelpShownKeyUp(bool active) : m_bActive(active)
    {
        if (m_bActive)
            wxEvtHandler::AddFilter(this);
    }
    ~CHelpShownKeyUp() override
    {
        if (m_bActive)
            wxEvtHandler::RemoveFilter(this);
    }
    CHelpShownKeyUp(const CHelpShownKeyUp&) = delete;
    CHelpShownKeyUp& operator=(const CHelpShownKeyUp&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (!m_bShown && event.GetEventType() == wxEVT_SHOW &&
            dynamic_cast<wxHtmlHelpFrame*>(event.GetEventObject()) &&
            static_cast<wxShowEvent&>(event).IsShown()) {
            m_bShown = true;
            // Let go once the show event is through: sending a key handles the events waiting,
            // and a close among them would destroy the window in the middle of its own Show().
            wxTheApp->CallAfter([sent = m_pSent] { *sent = UiTest::CKeyDriver::Release(WXK_F1); });
        }
        return Event_Skip;
    }
    bool WasSent() const { return *m_pSent; }

private:
    bool m_bActive;
    bool m_bShown = false;
    std::shared_ptr<bool> m_pSent = std::make_shared<bool>(false);
};

// Alt+F4, the window manager's close key, which closes its active window.
void PressTheCloseKey(wxHtmlHelpFrame*)
{
    EXPECT_TRUE(UiTest::CKeyDriver::PressWindowManagerKey(WXK_F4, wxMOD_ALT));
}

class ImportLegacyDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        fs::create_directories(m_Temp / "in é");
        fs::create_directories(m_Temp / "tmp");
        fs::create_directories(m_Temp / "out é");
        std::string error;
        ASSERT_TRUE(CV1SampleFixtures::WriteSamples((m_Temp / "in é").string(), GetServerFileKey(), &error))
            << error;
        m_pDoc = std::make_unique<CTestDesignDoc>();
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        m_pDoc->Environment().Preferences().m_strTempFilesFolder = (m_Temp / "tmp").string();
        m_Notifier.m_shown.clear();
        m_Notifier.m_asked.clear();
    }

    void TearDown() override
    {
        if (m_pFrame) {
            m_pDoc->SetModifiedFlag(false);
            EXPECT_TRUE(m_pFrame->Close());
            EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }));
        }
        m_pDoc.reset();
    }

    CMainFrame* OpenFrame()
    {
        m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
        m_Host.SetFrame(m_pFrame);
        m_SessionFrame.Attach(*m_pFrame);
        m_pFrame->RestoreWindowPlacement();
        m_pFrame->Show();
        EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pFrame));
        return m_pFrame;
    }

    // How F1 is pressed: held until the help window is in front, or let go as the help window
    // shows but before it is in front, so that the key-up arrives meanwhile.
    enum class F1Press { Held, LetGoEarly };

    // A point in the help window's page margin, where no link is, on a corner the dialog (which
    // may be in front) leaves in sight; none when the dialog covers every one.
    static std::optional<wxPoint> PagePointInSight(wxHtmlHelpFrame& help, const wxDialog& dialog)
    {
        const wxRect page = help.GetHelpWindow()->GetHtmlWindow()->GetScreenRect();
        for (const wxPoint corner : {page.GetLeftTop() + wxPoint(4, 4), page.GetRightTop() + wxPoint(-24, 4),
                                     page.GetLeftBottom() + wxPoint(4, -24), page.GetRightBottom() + wxPoint(-24, -24)}) {
            if (!dialog.GetScreenRect().Contains(corner))
                return corner;
        }
        return std::nullopt;
    }

    wxHtmlHelpFrame* HelpFrame() const
    {
        wxHtmlHelpController* help = m_pFrame->GetHelpViewer().GetController();
        return help ? help->GetFrame() : nullptr;
    }

    // Opens help by F1 over the import dialog, which keeps the keyboard; gives the help window the
    // keys by a click on its page and closes it with close() once the window manager has made it
    // the active window, and checks that the dialog is in front again and takes keys.
    void ExpectHelpOverTheDialogCloses(const std::function<void(wxHtmlHelpFrame*)>& close,
                                       F1Press press = F1Press::Held)
    {
        OpenFrame();
        CImportLegacyProjectDlg dialog(m_pFrame, CLegacyImportChoice{}, "");
        CHelpShownKeyUp letGoEarly(press == F1Press::LetGoEarly);
        CDialogAnswer answer([&](CImportLegacyProjectDlg& dlg) {
            HelpOverTheDialogCloses(dlg, close, press);
            EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_ESCAPE));
            if (!UiTest::WaitFor([&] { return !dlg.IsModal(); }))
                dlg.EndModal(wxID_OK);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        EXPECT_EQ(letGoEarly.WasSent(), press == F1Press::LetGoEarly);
    }

    // The steps of ExpectHelpOverTheDialogCloses inside the dialog, each waiting for the answer of
    // the program or the window manager; a step that fails ends them.
    void HelpOverTheDialogCloses(CImportLegacyProjectDlg& dlg, const std::function<void(wxHtmlHelpFrame*)>& close,
                                 F1Press press)
    {
        wxTextCtrl* box = dlg.GetClientProjectBox();
        box->SetFocus();
        ASSERT_TRUE(UiTest::WaitUntilPlaced(&dlg));
        ASSERT_TRUE(UiTest::WaitFor([&] { return dlg.IsActive() && UiTest::HasKeyboard(&dlg) && wxWindow::FindFocus() == box; }));
        // A held F1 is let go once the help window shows, as a person holds it until it does.
        ASSERT_TRUE(UiTest::CKeyDriver::Hold(WXK_F1)) << "F1 did not reach the dialog";
        wxHtmlHelpFrame* frame = nullptr;
        ASSERT_TRUE(UiTest::WaitFor([&] { return (frame = HelpFrame()) && frame->IsShown(); })) << "no help window";
        // The window manager has taken the help window in (framed, stacked and, were it to, made
        // it active) once it has answered what the program sent after showing it.
        ASSERT_TRUE(UiTest::WaitUntilPlaced(frame));
        ASSERT_TRUE(UiTest::WaitForWindowManager());
        ASSERT_TRUE(UiTest::WaitFor([&] { return dlg.IsActive() && UiTest::HasKeyboard(&dlg); }))
            << "the help window took the keyboard from the dialog";
        if (press == F1Press::Held) {
            ASSERT_TRUE(UiTest::CKeyDriver::Release(WXK_F1)) << "F1's release did not reach the dialog";
        }
        const std::optional<wxPoint> point = PagePointInSight(*frame, dlg);
        ASSERT_TRUE(point) << "the dialog covers the help page";
        ASSERT_TRUE(UiTest::Click(*point)) << "the click on the help page did not reach the program";
        // The close key acts on the window manager's active window, which the toolkit may report
        // active before the window manager has made it so.
        ASSERT_TRUE(UiTest::WaitFor([&] { return frame->IsActive() && UiTest::ActiveForWindowManager(frame); }))
            << "the click on the help page did not make it the active window";
        close(frame);
        ASSERT_TRUE(UiTest::WaitFor([this] { return !HelpFrame(); })) << "the help window did not close";
        ASSERT_TRUE(UiTest::WaitFor([&] { return dlg.IsActive() && wxWindow::FindFocus() == box; }))
            << "the dialog did not get the keyboard back";
        EXPECT_TRUE(UiTest::TypeText("x")) << "the typed key was never handled";
        EXPECT_TRUE(UiTest::WaitFor([&] { return box->GetValue() == "x"; })) << box->GetValue();
    }

    std::string ClientPath() const
    {
        return (m_Temp / "in é" / CV1SampleFixtures::kProjectFileName).string();
    }
    std::string ServerPath() const
    {
        return (m_Temp / "in é" / CV1SampleFixtures::kServerFileName).string();
    }

    CScratchFolder m_scratch{"import \xC3\xA9"};
    const fs::path m_Temp = m_scratch.Path();
    CRecordingNotifier m_Notifier;
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    CWxLegacyProjectImporter m_Importer{[this] { return m_pDoc.get(); }};
    ScopedService<ILegacyProjectImporter> m_ImporterScope{m_Importer};
    CSessionFrame m_SessionFrame;
    CMainFrameLegacyImportFrame m_Frame{m_SessionFrame};
    ScopedService<ILegacyImportFrame> m_FrameScope{m_Frame};
    CMainFrameCommandTable m_Commands;
    std::unique_ptr<CDesignDoc> m_pDoc;
    CMainFrame* m_pFrame = nullptr;
};

} // namespace

TEST_F(ImportLegacyDialogTest, StartsEmptyAndChecksInOrderUntilOKCloses)
{
    CImportLegacyProjectDlg dialog(nullptr, CLegacyImportChoice{}, "");
    std::vector<std::pair<std::string, wxWindow*>> failures;
    CDialogAnswer answer([&](CImportLegacyProjectDlg& dlg) {
        for (wxTextCtrl* box : {dlg.GetClientProjectBox(), dlg.GetServerFileBox(), dlg.GetPasswordBox(),
                                dlg.GetOutputProjectBox()})
            EXPECT_TRUE(box->GetValue().empty()) << box->GetName();
        EXPECT_FALSE(dlg.GetPasswordProtectedBox()->GetValue());
        EXPECT_FALSE(dlg.GetPasswordBox()->IsEnabled());
        auto tryOK = [&] {
            m_Notifier.m_shown.clear();
            EXPECT_FALSE(dlg.OnOK());
            failures.emplace_back(m_Notifier.m_shown.empty() ? "" : m_Notifier.m_shown.back(),
                                  wxWindow::FindFocus());
        };
        tryOK();
        // A folder is no client project.
        dlg.GetClientProjectBox()->ChangeValue(PathToWx((m_Temp / "in é").string()));
        tryOK();
        dlg.GetClientProjectBox()->ChangeValue(PathToWx(ClientPath()));
        dlg.GetServerFileBox()->ChangeValue(PathToWx((m_Temp / "none.uif").string()));
        tryOK();
        dlg.GetServerFileBox()->ChangeValue(PathToWx(ServerPath()));
        Tick(dlg.GetPasswordProtectedBox(), true);
        EXPECT_TRUE(dlg.GetPasswordBox()->IsEnabled());
        tryOK();
        dlg.GetPasswordBox()->ChangeValue("secret");
        tryOK();
        dlg.GetOutputProjectBox()->ChangeValue(PathToWx((m_Temp / "out é" / "New").string()));
        EXPECT_TRUE(dlg.OnOK());
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    ASSERT_TRUE(answer.WasAnswered());
    const std::vector<std::pair<std::string, wxWindow*>> expected = {
        {"Data Validation Error: Client project file cannot be found.", dialog.GetClientProjectBox()},
        {"Data Validation Error: Client project file cannot be found.", dialog.GetClientProjectBox()},
        {"Data Validation Error: Server file cannot be found.", dialog.GetServerFileBox()},
        {"Data Validation Error: Enter a password.", dialog.GetPasswordBox()},
        {"Data Validation Error: Ravolin project file cannot be empty.", dialog.GetOutputProjectBox()},
    };
    EXPECT_EQ(failures, expected);
    const CLegacyImportChoice& choice = dialog.GetChoice();
    EXPECT_EQ(choice.m_strClientProject, ClientPath());
    EXPECT_EQ(choice.m_strServerFile, ServerPath());
    EXPECT_TRUE(choice.m_bPasswordProtected);
    EXPECT_EQ(choice.m_strPassword, "secret");
    EXPECT_EQ(choice.m_strOutputPath, (m_Temp / "out é" / "New.rv2").string());
}

TEST_F(ImportLegacyDialogTest, OutputPathIsCompletedOnOK)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"x", "x.rv2"}, {"x.", "x.rv2"}, {"x.txt", "x.txt.rv2"}, {"x.RV2", "x.RV2"}, {"x.rv2", "x.rv2"}};
    for (const auto& [typed, completed] : cases) {
        CLegacyImportChoice start;
        start.m_strClientProject = ClientPath();
        start.m_strServerFile = ServerPath();
        CImportLegacyProjectDlg dialog(nullptr, start, "");
        CDialogAnswer answer([&, typed = typed](CImportLegacyProjectDlg& dlg) {
            dlg.GetOutputProjectBox()->ChangeValue(PathToWx((m_Temp / typed).string()));
            EXPECT_TRUE(dlg.OnOK());
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK) << typed;
        EXPECT_EQ(dialog.GetChoice().m_strOutputPath, (m_Temp / completed).string()) << typed;
        EXPECT_EQ(WxToPath(dialog.GetOutputProjectBox()->GetValue()), (m_Temp / completed).string());
    }
}

TEST_F(ImportLegacyDialogTest, Screenshot)
{
    OpenFrame();
    CLegacyImportChoice start;
    start.m_strClientProject = ClientPath();
    start.m_strServerFile = ServerPath();
    start.m_bPasswordProtected = true;
    start.m_strPassword = "secret";
    start.m_strOutputPath = (m_Temp / "out é" / "Imported Project.rv2").string();
    CImportLegacyProjectDlg dialog(m_pFrame, start, "");
    std::string shot;
    CDialogAnswer answer([&](CImportLegacyProjectDlg& dlg) {
        EXPECT_TRUE(UiTest::WaitUntilPlaced(&dlg));
        shot = UiTest::SaveScreenshot(&dlg, "import_legacy_dialog");
        // Help shows the importer's page in the help window beside the dialog.
        wxCommandEvent help(wxEVT_BUTTON, wxID_HELP);
        dlg.FindWindow(wxID_HELP)->ProcessWindowEvent(help);
        wxHtmlHelpFrame* helpFrame = HelpFrame();
        EXPECT_NE(helpFrame, nullptr);
        std::string page;
        if (helpFrame) {
            page = helpFrame->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().ToStdString();
            helpFrame->Close();
        }
        const CHelpTopic* topic = m_pDoc->Environment().HelpTopics().FindTopic("IMPORTER");
        ASSERT_NE(topic, nullptr);
        const std::string name = fs::path(topic->m_strPath).filename().string();
        EXPECT_NE(page.find(name), std::string::npos) << page << " for " << name;
        dlg.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_FALSE(shot.empty());
    // The password is masked, and it is what the choice holds.
    EXPECT_TRUE(dialog.GetPasswordBox()->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ(dialog.GetPasswordBox()->GetValue(), "secret");
}

// Help opened by F1 over the modal dialog is closed by the window manager's close key, or by a
// close that waits its turn behind other events, as a command handled later does. Either way the
// dialog comes back in front and takes keys.
TEST_F(ImportLegacyDialogTest, HelpOverTheDialogClosedByTheCloseKeyLeavesTheDialogWorking)
{
    ExpectHelpOverTheDialogCloses(&PressTheCloseKey);
}

TEST_F(ImportLegacyDialogTest, HelpOverTheDialogClosedByAPostedCloseLeavesTheDialogWorking)
{
    ExpectHelpOverTheDialogCloses([](wxHtmlHelpFrame* frame) {
        wxWeakRef<wxHtmlHelpFrame> target(frame);
        wxTheApp->CallAfter([target] {
            if (target)
                target->Close();
        });
    });
}

// A person who lets go of F1 at once: its key-up arrives as the help window shows, before that
// window is in front.
TEST_F(ImportLegacyDialogTest, HelpOverTheDialogOpenedByAQuickF1ClosesAndLeavesTheDialogWorking)
{
    ExpectHelpOverTheDialogCloses(&PressTheCloseKey,
                                  F1Press::LetGoEarly);
}

// Help asked for by F1 in the modal dialog opens beside the dialog, whole on the screen and clear
// of the dialog's buttons, and the dialog keeps the keyboard. A click on the dialog gives it the
// clicks and keys; a click on the help window gives that the keys (its page scrolls by them), and
// its close button closes it, leaving the dialog working.
TEST_F(ImportLegacyDialogTest, HelpOverTheDialogAndTheDialogBothTakeClicksAndKeys)
{
    OpenFrame();
    CImportLegacyProjectDlg dialog(m_pFrame, CLegacyImportChoice{}, "");
    const auto clickAt = [](wxPoint point) { EXPECT_TRUE(UiTest::Click(point)) << "the click did not reach the program"; };
    CDialogAnswer answer([&](CImportLegacyProjectDlg& dlg) {
        wxTextCtrl* box = dlg.GetClientProjectBox();
        const auto end = [&] {
            UiTest::CKeyDriver::PressKey(WXK_ESCAPE);
            if (!UiTest::WaitFor([&] { return !dlg.IsModal(); }))
                dlg.EndModal(wxID_OK);
        };
        EXPECT_TRUE(UiTest::WaitUntilActive(&dlg));
        box->SetFocus();
        // A help window that held every input until closed would keep the F1 below from
        // returning: it is closed after a while, so that the test fails rather than hangs.
        wxTimer watchdog;
        watchdog.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (wxHtmlHelpFrame* frame = HelpFrame(); frame && frame->IsGrabbed())
                frame->Close();
        });
        watchdog.StartOnce(30000);
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_F1));
        wxHtmlHelpFrame* help = nullptr;
        if (!UiTest::WaitFor([&] { return (help = HelpFrame()) && help->IsShown(); }, std::chrono::seconds(10)) ||
            !UiTest::WaitUntilPlaced(help)) {
            ADD_FAILURE() << "no help window shown";
            return end();
        }
        const wxRect area = wxDisplay(&dlg).GetClientArea();
        const wxRect helpRect = help->GetScreenRect();
        EXPECT_TRUE(area.Contains(helpRect)) << helpRect.x << "," << helpRect.y << " " << helpRect.width << "x"
                                             << helpRect.height;
        for (const int id : {wxID_OK, wxID_CANCEL, wxID_HELP}) {
            if (wxWindow* button = dlg.FindWindow(id)) {
                EXPECT_FALSE(helpRect.Intersects(button->GetScreenRect())) << "the help window over button " << id;
            }
        }
        EXPECT_TRUE(UiTest::WaitFor([&] { return dlg.IsActive() && UiTest::HasKeyboard(&dlg) && wxWindow::FindFocus() == box; },
                                    std::chrono::seconds(10)))
            << "the help window took the keyboard from the dialog";
        EXPECT_TRUE(UiTest::CKeyDriver::Type("w"));
        EXPECT_TRUE(UiTest::WaitFor([&] { return box->GetValue() == "w"; }, std::chrono::seconds(10)))
            << box->GetValue();
        box->ChangeValue("");

        clickAt(box->GetScreenRect().GetLeftTop() + wxPoint(8, box->GetSize().y / 2));
        EXPECT_TRUE(UiTest::WaitFor([&] { return dlg.IsActive() && wxWindow::FindFocus() == box; },
                                    std::chrono::seconds(10)));
        EXPECT_TRUE(UiTest::CKeyDriver::Type("x"));
        EXPECT_TRUE(UiTest::WaitFor([&] { return box->GetValue() == "x"; }, std::chrono::seconds(10)))
            << box->GetValue();

        // The dialog is in front since its click.
        wxHtmlWindow* page = help->GetHelpWindow()->GetHtmlWindow();
        const std::optional<wxPoint> inSight = PagePointInSight(*help, dlg);
        ASSERT_TRUE(inSight) << "the dialog covers the help page";
        clickAt(*inSight);
        EXPECT_TRUE(UiTest::WaitFor([&] { return help->IsActive() && wxWindow::FindFocus() == page; },
                                    std::chrono::seconds(10)));
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
        EXPECT_TRUE(UiTest::WaitFor([&] { return page->GetViewStart().y > 0; }, std::chrono::seconds(10)));

        // The close button is the last one on the title bar, above the window's inside.
        const wxRect outer = help->GetScreenRect();
        const int titleHeight = help->ClientToScreen(wxPoint(0, 0)).y - outer.y;
        EXPECT_TRUE(UiTest::ClickWindowManagerFrame({outer.GetRight() - titleHeight / 2, outer.y + titleHeight / 2}));
        EXPECT_TRUE(UiTest::WaitFor([&] { return !HelpFrame(); }, std::chrono::seconds(10)));
        EXPECT_TRUE(UiTest::WaitFor([&] { return dlg.IsActive() && wxWindow::FindFocus() == box; },
                                    std::chrono::seconds(10)));
        EXPECT_TRUE(UiTest::CKeyDriver::Type("y"));
        EXPECT_TRUE(UiTest::WaitFor([&] { return box->GetValue() == "xy"; }, std::chrono::seconds(10)))
            << box->GetValue();
        end();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(answer.WasAnswered());
}

// Help opened by F1 in the modal dialog is not raised again over the dialog when the dialog is
// clicked, right after F1 or after the help window had the keys: the click leaves the dialog in
// front with the keyboard, and the keys typed next go into its box. The main window, maximised,
// stays below the help window, which the person goes on reading beside the dialog.
TEST_F(ImportLegacyDialogTest, HelpOverTheDialogIsNotRaisedAgainWhenTheDialogIsClicked)
{
    OpenFrame();
    m_pFrame->Maximize();
    ASSERT_TRUE(UiTest::WaitFor([this] { return m_pFrame->IsMaximized(); }, std::chrono::seconds(10)));
    ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame));
    CImportLegacyProjectDlg dialog(m_pFrame, CLegacyImportChoice{}, "");
    CDialogAnswer answer([&](CImportLegacyProjectDlg& dlg) {
        wxTextCtrl* box = dlg.GetClientProjectBox();
        const auto end = [&] {
            if (wxHtmlHelpFrame* frame = HelpFrame())
                frame->Close();
            UiTest::WaitFor([this] { return !HelpFrame(); }, std::chrono::seconds(10));
            dlg.EndModal(wxID_CANCEL);
        };
        EXPECT_TRUE(UiTest::FocusWithKeyboard(box));
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_F1));
        wxHtmlHelpFrame* help = nullptr;
        if (!UiTest::WaitFor([&] { return (help = HelpFrame()) && help->IsShown(); }, std::chrono::seconds(10)) ||
            !UiTest::WaitUntilPlaced(help)) {
            ADD_FAILURE() << "no help window shown";
            return end();
        }
        wxHtmlWindow* page = help->GetHelpWindow()->GetHtmlWindow();
        const wxPoint inBox = box->GetScreenRect().GetLeftTop() + wxPoint(8, box->GetSize().y / 2);
        for (const bool helpHadTheKeys : {false, true}) {
            SCOPED_TRACE(helpHadTheKeys ? "after the help window had the keys" : "right after F1");
            if (helpHadTheKeys) {
                const std::optional<wxPoint> inSight = PagePointInSight(*help, dlg);
                ASSERT_TRUE(inSight) << "the dialog covers the help page";
                EXPECT_TRUE(UiTest::Click(*inSight));
                EXPECT_TRUE(UiTest::WaitFor([&] { return help->IsActive() && UiTest::HasKeyboard(help) && wxWindow::FindFocus() == page; },
                                            std::chrono::seconds(10)))
                    << "the click on the help page did not give it the keys";
            }
            box->ChangeValue("");
            EXPECT_TRUE(UiTest::Click(inBox));
            EXPECT_TRUE(UiTest::WaitFor([&] { return dlg.IsActive() && UiTest::HasKeyboard(&dlg) && wxWindow::FindFocus() == box; },
                                        std::chrono::seconds(10)))
                << "the dialog did not take the keyboard";
            EXPECT_TRUE(UiTest::WaitForQueuedEvents());
            EXPECT_TRUE(UiTest::WaitForWindowManager());
            EXPECT_TRUE(UiTest::StackedAbove(&dlg, help)) << "the help window came back over the dialog";
            EXPECT_TRUE(UiTest::StackedAbove(help, m_pFrame)) << "the main window came over the help window";
            EXPECT_TRUE(UiTest::HasKeyboard(&dlg)) << "the help window took the keyboard";
            EXPECT_TRUE(UiTest::CKeyDriver::Type("x"));
            EXPECT_TRUE(UiTest::WaitFor([&] { return box->GetValue() == "x"; }, std::chrono::seconds(10)))
                << box->GetValue();
        }
        end();
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(answer.WasAnswered());
}

// File > Open hands client projects (".rvp", ".raz" in any case) and server files to the
// importer; a cancelled dialog tells nothing and changes nothing.
TEST_F(ImportLegacyDialogTest, OpenHandsVersionOneFilesToTheImporter)
{
    OpenFrame();
    const std::string raz = (m_Temp / "in é" / "Old.RAZ").string();
    fs::copy_file(ClientPath(), raz);
    struct Case {
        std::string path, client, server;
    };
    for (const Case& test : {Case{ClientPath(), ClientPath(), ""}, Case{raz, raz, ""},
                             Case{ServerPath(), "", ServerPath()}}) {
        SCOPED_TRACE(test.path);
        CDialogAnswer answer([&](CImportLegacyProjectDlg& dlg) {
            EXPECT_EQ(WxToPath(dlg.GetClientProjectBox()->GetValue()), test.client);
            EXPECT_EQ(WxToPath(dlg.GetServerFileBox()->GetValue()), test.server);
            dlg.EndModal(wxID_CANCEL);
        });
        EXPECT_FALSE(m_pFrame->DocumentLife().OpenProject(test.path));
        EXPECT_TRUE(answer.WasAnswered());
    }
    EXPECT_TRUE(m_Notifier.m_shown.empty());
    EXPECT_TRUE(m_Notifier.m_asked.empty());
    EXPECT_TRUE(m_pFrame->Panes().GetOutputText().empty());
    EXPECT_TRUE(m_pDoc->GetPathName().empty());
}

TEST_F(ImportLegacyDialogTest, ImportedThroughOpenLogsInTheOutputPaneAndOpensTheProject)
{
    OpenFrame();
    const std::string output = (m_Temp / "out é" / "Imported Project.rv2").string();
    // Each log line reaches the pane while the steps run on their worker, the frame disabled.
    int linesWhileDisabled = 0;
    m_pFrame->Panes().GetPaneWindow(MainFramePane::kOutput)->Bind(wxEVT_TEXT, [&](wxCommandEvent& event) {
        if (m_pFrame->Builds().IsDocumentJobRunning() && !m_pFrame->IsEnabled())
            ++linesWhileDisabled;
        event.Skip();
    });
    CDialogAnswer answer([&](CImportLegacyProjectDlg& dlg) {
        dlg.GetServerFileBox()->ChangeValue(PathToWx(ServerPath()));
        Tick(dlg.GetPasswordProtectedBox(), true);
        dlg.GetPasswordBox()->ChangeValue(CV1SampleFixtures::kServerPassword);
        dlg.GetOutputProjectBox()->ChangeValue(PathToWx((m_Temp / "out é" / "Imported Project").string()));
        EXPECT_TRUE(dlg.OnOK());
    });
    ASSERT_TRUE(m_pFrame->DocumentLife().OpenProject(ClientPath()));
    EXPECT_EQ(m_Notifier.m_shown, std::vector<std::string>{"Ravolin: Ravolin 1.0 Project Imported Successfully."});
    EXPECT_TRUE(m_Notifier.m_asked.empty());
    const wxString log = m_pFrame->Panes().GetOutputText();
    EXPECT_TRUE(log.StartsWith("Starting project import...\n")) << log;
    EXPECT_NE(log.Find(PathToWx("Reading Ravolin 1.0 client project file: " + ClientPath())), wxNOT_FOUND) << log;
    EXPECT_NE(log.Find(PathToWx("Saving Ravolin project file: " + output)), wxNOT_FOUND) << log;
    EXPECT_EQ(log.Find(CV1SampleFixtures::kServerPassword), wxNOT_FOUND);
    EXPECT_TRUE(m_pFrame->Panes().IsPaneShown(MainFramePane::kOutput));
    // The imported project is the open one, saved and named in the title.
    EXPECT_TRUE(fs::is_regular_file(output));
    EXPECT_EQ(m_pDoc->GetPathName(), output);
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_pFrame->GetTitle(), "Imported Project.rv2 - Ravolin");
    EXPECT_NE(m_pDoc->Scripts().FindScript("Server Script"), nullptr);
    EXPECT_GE(linesWhileDisabled, 10);
    EXPECT_TRUE(m_pFrame->IsEnabled());
    EXPECT_FALSE(m_pFrame->Builds().IsDocumentJobRunning());
    UiTest::SaveScreenshot(m_pFrame, "import_legacy_output");
}

// A project whose product name is stored as UTF-16 Japanese: Open says how many texts lost
// characters in the ANSI code page rather than a plain success.
TEST_F(ImportLegacyDialogTest, ImportedThroughOpenSaysHowManyTextsLostCharacters)
{
    OpenFrame();
    std::string bytes;
    {
        std::ifstream in(ClientPath(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string stored = std::string("\x0E") + "Sample Product";
    const size_t at = bytes.find(stored);
    ASSERT_NE(at, std::string::npos);
    // Four katakana and " Pro", as UTF-16.
    bytes.replace(at, stored.size(), std::string("\xFF\xFE\xFF\x08\xED\x30\xB1\x30\xC3\x30\xC8\x30 \0P\0r\0o\0", 20));
    const std::string client = (m_Temp / "in é" / "Japanese.rvp").string();
    {
        std::ofstream out(client, std::ios::binary);
        out << bytes;
    }
    CDialogAnswer answer([&](CImportLegacyProjectDlg& dlg) {
        dlg.GetServerFileBox()->ChangeValue(PathToWx(ServerPath()));
        Tick(dlg.GetPasswordProtectedBox(), true);
        dlg.GetPasswordBox()->ChangeValue(CV1SampleFixtures::kServerPassword);
        dlg.GetOutputProjectBox()->ChangeValue(PathToWx((m_Temp / "out é" / "Japanese Project").string()));
        EXPECT_TRUE(dlg.OnOK());
    });
    ASSERT_TRUE(m_pFrame->DocumentLife().OpenProject(client));
    EXPECT_EQ(m_Notifier.m_shown,
              std::vector<std::string>{"Ravolin: Ravolin 1.0 Project Imported, but 1 text lost characters in the conversion "
                                       "to the ANSI code page (Windows-1252); the import log names them."});
    const wxString log = m_pFrame->Panes().GetOutputText();
    EXPECT_NE(log.Find("WARNING (#1010): The project information"), wxNOT_FOUND) << log;
}

TEST_F(ImportLegacyDialogTest, FailedImportTellsItsCodeAndLogsTheError)
{
    OpenFrame();
    CDialogAnswer answer([&](CImportLegacyProjectDlg& dlg) {
        dlg.GetServerFileBox()->ChangeValue(PathToWx(ServerPath()));
        dlg.GetOutputProjectBox()->ChangeValue(PathToWx((m_Temp / "out é" / "Never").string()));
        EXPECT_TRUE(dlg.OnOK());
    });
    EXPECT_FALSE(m_pFrame->DocumentLife().OpenProject(ClientPath()));
    EXPECT_EQ(m_Notifier.m_shown,
              std::vector<std::string>{"Ravolin: ERROR: Ravolin 1.0 Project Import Failed: 30"});
    EXPECT_TRUE(m_Notifier.m_asked.empty());
    EXPECT_NE(m_pFrame->Panes().GetOutputText().Find("ERROR (#30): Incorrect password."), wxNOT_FOUND);
    EXPECT_FALSE(fs::exists(m_Temp / "out é" / "Never.rv2"));
    EXPECT_EQ(m_pDoc->GetTitle(), "Untitled");
    EXPECT_TRUE(m_pFrame->IsEnabled());
}
