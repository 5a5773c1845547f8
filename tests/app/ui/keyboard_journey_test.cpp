// A project made and edited with the keyboard alone, in the design environment as the program
// puts it together: real key presses on the display (the pointer parked away from the windows),
// each step waiting for the window or the focus it needs. File > New through the wizard (with an
// FTP upload typed in), then a screen's text changed from the client screens' tree.
#include "tests/app/ui/composed_frame_test.h"
#include "designer/screen_panel_model.h"
#include "designer/ui/screen_list_tree.h"
#include "designer/ui/screen_manager_wnd.h"
#include "designer/ui/screen_props_property_sheet.h"
#include "foundation/ui/frame_services.h"
#include "project/upload_location.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"
#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"
#include "settings/ui/project_wizard_page.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"

#include <filesystem>
#include <functional>
#include <list>
#include <gtest/gtest.h>
#include <memory>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

namespace fs = std::filesystem;

namespace {

constexpr auto kStepTimeout = std::chrono::seconds(20);

// The modal window of type T that has the keyboard, if any: the focus is in it, or (a native
// dialog, whose fields are not the toolkit's windows) it is the active window.
template <class T>
T* ModalWithFocus()
{
    wxWindow* focus = wxWindow::FindFocus();
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<T*>(window);
        if (dialog && dialog->IsModal() && ((focus && wxGetTopLevelParent(focus) == dialog) || dialog->IsActive()))
            return dialog;
    }
    return nullptr;
}

// What has the keyboard, for a failure's message.
std::string FocusName()
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus ? (focus->GetName() + " (" + focus->GetClassInfo()->GetClassName() + ")").utf8_string() : "nothing";
}

// After a failure, so that the test ends instead of waiting in a window's loop.
void EndEveryModalWindow()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    }
}

// The window that has the keyboard, when it is of type T.
template <class T>
T* FocusAs()
{
    return dynamic_cast<T*>(wxWindow::FindFocus());
}

class KeyboardJourneyTest : public ComposedFrameTest {
protected:
    KeyboardJourneyTest() : ComposedFrameTest("keyboard journey") {}

    void SetUp() override
    {
        StartSession();
        fs::create_directories(m_Temp / "tmp");
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        m_pDoc->m_Preferences.m_bShowProjWizard = 1;
        m_pDoc->m_Preferences.m_bBuildWithWizard = 1;
        m_pDoc->m_Preferences.m_strTempFilesFolder = (m_Temp / "tmp").string();
        m_pDoc->m_Preferences.Save();
        // Off the display's far corner, where the pointer waits.
        ASSERT_TRUE(ShowFrame(wxRect(0, 0, 1100, 860)));
        const wxSize display = wxGetDisplaySize();
        wxUIActionSimulator().MouseMove(display.x - 1, display.y - 1);
        m_pFrame->Raise();
        ASSERT_TRUE(UiTest::WaitFor([] { return wxWindow::FindFocus() != nullptr; }, kStepTimeout));
    }

    void TearDown() override
    {
        for (wxTimer& timer : m_Watches)
            timer.Stop();
        ComposedFrameTest::TearDown();
    }

    // Once a modal window of type T is up with the keyboard, the steps run inside its loop. A
    // step that fails ends the window, so the test goes on to report it.
    template <class T>
    void WhenModal(std::function<void(T&)> steps)
    {
        wxTimer& watch = m_Watches.emplace_back();
        const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
        watch.Bind(wxEVT_TIMER, [&watch, steps, deadline](wxTimerEvent&) {
            T* window = ModalWithFocus<T>();
            if (!window && std::chrono::steady_clock::now() > deadline) {
                watch.Stop();
                ADD_FAILURE() << "the window did not come up with the keyboard; the focus is on " << FocusName()
                              << UiTest::SaveScreenshot(FrameServices().GetFrameWindow(), "keyboard_journey_stuck");
                EndEveryModalWindow();
                return;
            }
            if (!window)
                return;
            watch.Stop();
            steps(*window);
            if (window->IsModal() && testing::Test::HasFatalFailure())
                EndEveryModalWindow();
        });
        watch.Start(50);
    }

    static wxUIActionSimulator& Keys()
    {
        static wxUIActionSimulator keys;
        return keys;
    }

    // Presses Tab until the window has the keyboard; false when it never gets it.
    static bool TabTo(wxWindow* target, int modifiers = 0)
    {
        for (int guard = 0; guard < 16; ++guard) {
            if (wxWindow::FindFocus() == target)
                return true;
            wxWindow* before = wxWindow::FindFocus();
            Keys().Char(WXK_TAB, modifiers);
            UiTest::WaitFor([before] { return wxWindow::FindFocus() != before; }, std::chrono::seconds(3));
        }
        return wxWindow::FindFocus() == target;
    }

    // Replaces the text of the box that has the keyboard with the typed text.
    static bool TypeIntoFocused(const wxString& text)
    {
        auto* box = FocusAs<wxTextCtrl>();
        if (!box)
            return false;
        Keys().Char('a', wxMOD_CONTROL);
        UiTest::WaitFor([box] { return box->GetStringSelection() == box->GetValue(); }, std::chrono::seconds(3));
        UiTest::TypeText(text);
        return UiTest::WaitFor([box, text] { return box->GetValue() == text; }, kStepTimeout);
    }

    // Tabs to the box named by its label and types the text into it.
    static void FillField(wxWindow& root, const wxString& label, const wxString& text)
    {
        SCOPED_TRACE(label.utf8_string());
        wxWindow* box = root.FindWindowByName(label, &root);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(TabTo(box));
        ASSERT_TRUE(TypeIntoFocused(text));
    }

    static bool WaitForFocus(const std::function<bool(wxWindow*)>& wanted)
    {
        return UiTest::WaitFor(
            [&wanted] {
                wxWindow* focus = wxWindow::FindFocus();
                return focus && wanted(focus);
            },
            kStepTimeout);
    }

    CScreenListTree* FocusClientScreens();
    void NewProjectThroughTheWizard();
    void ChangeAScreensText();

    std::list<wxTimer> m_Watches;
    static constexpr const char* kNewText = "Ready for take-off";
    CVYXScreenBase* m_pEditedScreen = nullptr;
    wxString m_strEditedField;
};

void KeyboardJourneyTest::NewProjectThroughTheWizard()
{
    std::vector<int> road;
    WhenModal<CProjectWizardDlg>([&](CProjectWizardDlg& wizard) {
        // The first page starts in its first box, the company's name.
        wxWindow* company = wizard.FindWindowByName("What is your &company name?", &wizard);
        ASSERT_NE(company, nullptr);
        ASSERT_TRUE(WaitForFocus([company](wxWindow* focus) { return focus == company; })) << FocusName();
        FillField(wizard, "What is your &product's name or title?", "Rocket");
        for (int guard = 0; guard < 30; ++guard) {
            CProjectWizardPage* page = wizard.GetShownPage();
            road.push_back(page->GetPageId());
            if (page->GetPageId() == kPageUploadMethod)
                Keys().Char('f', wxMOD_ALT);
            if (page->GetPageId() == kPageUploadFTP) {
                FillField(wizard, "&Folder address:", "127.0.0.1/updates/");
                FillField(wizard, "&Port:", "2121");
                FillField(wizard, "&Username:", "rvftp");
                FillField(wizard, "Pass&word:", "ftp-Secret-1");
            }
            if (page->GetPageId() == kPageFinished) {
                Keys().Char('f', wxMOD_ALT);
                return;
            }
            // Enter in a box presses Next; on a drop-down list it opens the list, as everywhere
            // in this toolkit, so Next's own key is used there.
            if (FocusAs<wxTextCtrl>())
                Keys().Char(WXK_RETURN);
            else
                Keys().Char('n', wxMOD_ALT);
            ASSERT_TRUE(UiTest::WaitFor([&] { return wizard.GetShownPage() != page; }, kStepTimeout))
                << "stuck on page " << page->GetPageId() << " with the focus on " << FocusName();
        }
    });
    Keys().Char('n', wxMOD_CONTROL);
    ASSERT_TRUE(UiTest::WaitFor([&] { return !road.empty() && !ModalWithFocus<CProjectWizardDlg>(); }, kStepTimeout));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pDoc->m_SessionVars.GetValue("%ProductName%") == "Rocket"; },
                                kStepTimeout));
}


// The client screens' tree, given the keyboard by Tab from wherever the focus is.
CScreenListTree* KeyboardJourneyTest::FocusClientScreens()
{
    CScreenManagerWnd* pane = CScreenManagerWnd::FindPane(CScreenPanelModel::kClientPane);
    if (!pane)
        return nullptr;
    // Ctrl+Tab leaves the script editor, which takes Tab itself.
    CScreenListTree* tree = pane->GetTree();
    return TabTo(tree, wxMOD_CONTROL) ? tree : nullptr;
}

void KeyboardJourneyTest::ChangeAScreensText()
{
    CScreenListTree* tree = FocusClientScreens();
    ASSERT_NE(tree, nullptr) << FocusName();
    // The first list's first screen: Right opens the list and goes down into it.
    Keys().Char(WXK_HOME);
    Keys().Char(WXK_RIGHT);
    ASSERT_TRUE(UiTest::WaitFor([tree] {
        const std::vector<CScreenPanelItem> selected = tree->GetSelectedItems();
        return selected.size() == 1 && selected[0].IsScreen();
    }, kStepTimeout)) << FocusName();
    m_pEditedScreen = tree->GetSelectedItems()[0].m_pScreen;
    WhenModal<CScreenPropsPropertySheet>([this](CScreenPropsPropertySheet& sheet) {
        auto* box = FocusAs<wxTextCtrl>();
        ASSERT_NE(box, nullptr) << wxWindow::FindFocus()->GetName();
        m_strEditedField = box->GetName();
        ASSERT_TRUE(TypeIntoFocused(kNewText));
        UiTest::SaveScreenshot(&sheet, "keyboard_journey_screen_text");
        // Enter in the text makes a new line: Tab goes on to OK.
        ASSERT_TRUE(TabTo(sheet.FindWindow(wxID_OK)));
        Keys().Char(WXK_RETURN);
    });
    Keys().Char(WXK_RETURN);
    ASSERT_TRUE(UiTest::WaitFor([this] { return !m_strEditedField.empty() && !ModalWithFocus<CScreenPropsPropertySheet>(); },
                                kStepTimeout));
}

} // namespace

TEST_F(KeyboardJourneyTest, ANewProjectIsMadeAndAScreensTextChangedByKeysAlone)
{
    ASSERT_NO_FATAL_FAILURE(NewProjectThroughTheWizard());
    ASSERT_NO_FATAL_FAILURE(ChangeAScreensText());
    const CRVBuildData& build = m_pDoc->m_ProjectData.m_BuildData;
    ASSERT_EQ(build.m_aUploadLocations.size(), 1u);
    const CUploadLocation& upload = *build.m_aUploadLocations[0];
    EXPECT_EQ(upload.m_nUploadMethod, CUploadLocation::MethodFTP);
    EXPECT_EQ(upload.m_strLocation, "127.0.0.1/updates/");
    EXPECT_EQ(upload.m_nPort, 2121);
    EXPECT_EQ(upload.m_strUsername, "rvftp");
    EXPECT_EQ(upload.m_strPassword, "ftp-Secret-1");
    ASSERT_FALSE(m_pEditedScreen->GetLanguageFiles().empty());
    const CVYXMessageID* text = m_pEditedScreen->GetLanguageFiles()[0]->FindMessage("IDS_CTRL_STATICTEXT_BODY");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_strText, kNewText);
}
