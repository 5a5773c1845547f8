// A project made and edited with the keyboard alone, in the design environment as the program
// puts it together: real key presses on the display (the pointer parked away from the windows),
// each step waiting for the window or the focus it needs. File > New through the wizard (with an
// FTP upload on a loopback server typed in), a screen's text changed from the client screens'
// tree, a Custom screen added from the gallery with a control placed and moved on its canvas, the
// output folder typed into Build Settings, Publish > Build to the server, and File > Save through
// the toolkit's own Save As dialog. The saved project is read back and the server's folder looked
// at.
#include "tests/app/ui/composed_frame_test.h"
#include "builder/ui/publish_wizard.h"
#include "builder/ui/publish_wizard_building_status.h"
#include "builder/ui/publish_wizard_output_page.h"
#include "builder/ui/publish_wizard_upload_page.h"
#include "designer/screen_panel_model.h"
#include "designer/ui/screen_editor_wnd.h"
#include "designer/ui/screen_gallery_dlg.h"
#include "designer/ui/screen_list_tree.h"
#include "designer/ui/screen_manager_wnd.h"
#include "designer/ui/screen_props_custom.h"
#include "designer/ui/screen_props_property_sheet.h"
#include "foundation/ui/frame_services.h"
#include "project/rv_build_data.h"
#include "project/screen_list_data.h"
#include "project/upload_location.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"
#include "screens/vyx_screen_custom.h"
#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"
#include "settings/ui/project_wizard_page.h"
#include "foundation/ui/log_edit.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "tests/builder/support/loopback_servers.h"
#include "tests/support/ui/context_menu_driver.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"
#include "tests/project/test_design_doc.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <list>
#include <memory>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/propdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace fs = std::filesystem;

namespace {

constexpr auto kStepTimeout = std::chrono::seconds(20);
// The build of a new project and its upload on a busy machine.
constexpr auto kBuildTimeout = std::chrono::seconds(120);

// The modal window of type T that is shown, if any.
template <class T>
T* ModalShown()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<T*>(window);
        if (dialog && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

// The modal window of type T once keys reach it. The control it focuses as it opens is the
// toolkit's focus at once, while the window that had the keyboard keeps it until the window
// manager moves it: a key sent then goes there.
template <class T>
T* ModalWithFocus()
{
    T* dialog = ModalShown<T>();
    return dialog && UiTest::HasKeyboard(dialog) ? dialog : nullptr;
}

// What has the keyboard, for a failure's message.
std::string FocusName()
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus ? (focus->GetName() + " (" + focus->GetClassInfo()->GetClassName() + ")").utf8_string() : "nothing";
}

// The toolkit's own file chooser while it is shown modally. It is not among the top-level
// windows the toolkit wrapper lists, so it is caught as it opens.
class CChooserWatch : public wxModalDialogHook {
public:
    CChooserWatch() { Register(); }
    ~CChooserWatch() override { Unregister(); }
    CChooserWatch(const CChooserWatch&) = delete;
    CChooserWatch& operator=(const CChooserWatch&) = delete;

    static wxFileDialog* Shown() { return s_pShown; }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* chooser = wxDynamicCast(dialog, wxFileDialog))
            s_pShown = chooser;
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == s_pShown)
            s_pShown = nullptr;
    }

private:
    static inline wxFileDialog* s_pShown = nullptr;
};

// The toolkit's own file chooser while it is shown.
template <>
wxFileDialog* ModalShown<wxFileDialog>()
{
    return CChooserWatch::Shown();
}

// After a failure, so that the test ends instead of waiting in a window's loop.
void EndEveryModalWindow()
{
    if (wxFileDialog* chooser = CChooserWatch::Shown())
        chooser->EndModal(wxID_CANCEL);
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

// The text box of the toolkit's own file chooser that has the keyboard, once keys reach the
// chooser: its fields are not the toolkit wrapper's windows, so they are asked directly.
GtkEntry* ChooserEntryWithFocus(wxFileDialog& chooser)
{
    if (!UiTest::HasKeyboard(&chooser))
        return nullptr;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(chooser.GetHandle()));
    return focus && GTK_IS_ENTRY(focus) ? GTK_ENTRY(focus) : nullptr;
}

class KeyboardJourneyTest : public ComposedFrameTest {
protected:
    KeyboardJourneyTest() : ComposedFrameTest("keyboard journey") {}

    void SetUp() override
    {
        StartSession();
        fs::create_directories(m_Temp / "tmp");
        fs::create_directories(FtpRoot());
        m_ftpStarted = m_Ftp.Start(m_Temp / "ftp", FtpRoot(), SFtpServerOptions(), &m_strFtpReason);
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        m_pDoc->Environment().Preferences().m_bShowProjWizard = 1;
        m_pDoc->Environment().Preferences().m_bBuildWithWizard = 1;
        m_pDoc->Environment().Preferences().m_strTempFilesFolder = (m_Temp / "tmp").string();
        m_pDoc->Environment().Preferences().Save();
        // Off the display's far corner, where the pointer waits.
        ASSERT_TRUE(ShowFrame(wxRect(0, 0, 1100, 860)));
        const wxSize display = wxGetDisplaySize();
        UiTest::MovePointer(wxPoint(display.x - 1, display.y - 1));
        ASSERT_TRUE(UiTest::WaitUntilActive(m_pFrame));
    }

    void TearDown() override
    {
        for (wxTimer& timer : m_Watches)
            timer.Stop();
        ComposedFrameTest::TearDown();
        m_Ftp.Stop();
    }

    fs::path FtpRoot() const { return m_Temp / "ftp" / "root"; }

    // Once a modal window of type T is up with the keyboard (find() names it: by default the
    // modal window of that type that keys reach), the steps run inside its loop. A step that
    // fails ends the window, so the test goes on to report it; so does a window that never comes,
    // or never gets the keyboard, with the step's name. A window may take longer to be built than
    // the step's timeout on a busy machine (the watch does not run meanwhile): the wait for the
    // keyboard starts anew once the window is shown.
    template <class T>
    void WhenModal(const char* step, std::function<void(T&)> steps, std::function<T*()> find = &ModalWithFocus<T>)
    {
        wxTimer& watch = m_Watches.emplace_back();
        auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
        bool seen = false;
        wxWindow* frame = m_pFrame;
        watch.Bind(wxEVT_TIMER, [&watch, frame, step, steps, find, deadline, seen](wxTimerEvent&) mutable {
            if (!watch.IsRunning())
                return;
            T* window = find();
            const auto now = std::chrono::steady_clock::now();
            if (!window && !seen && ModalShown<T>()) {
                seen = true;
                deadline = now + kStepTimeout;
            }
            if (!window && now > deadline) {
                watch.Stop();
                ADD_FAILURE() << step << (seen ? ": keys never reached the window" : ": the window did not come up")
                              << "; the focus is on " << FocusName()
                              << UiTest::SaveScreenshot(frame, "keyboard_journey_stuck");
                EndEveryModalWindow();
                return;
            }
            if (!window)
                return;
            watch.Stop();
            SCOPED_TRACE(step);
            steps(*window);
            if (testing::Test::HasFatalFailure())
                EndEveryModalWindow();
        });
        watch.Start(50);
    }

    // A real key press, handed to the toolkit before it returns (see CKeyDriver).
    static bool Press(int key, int modifiers = 0) { return UiTest::CKeyDriver::PressKey(key, modifiers); }

    // Presses Tab, once keys reach the target's window, until the target has the focus; false
    // when it never gets it.
    static bool TabTo(wxWindow* target, int modifiers = 0)
    {
        if (!UiTest::WaitFor([target] { return UiTest::HasKeyboard(target); }, kStepTimeout))
            return false;
        for (int guard = 0; guard < 30; ++guard) {
            if (wxWindow::FindFocus() == target)
                return true;
            // The focus moves while the key is dispatched; the calls it queued run before the next look.
            if (!Press(WXK_TAB, modifiers) || !UiTest::WaitForQueuedEvents())
                return false;
        }
        return wxWindow::FindFocus() == target;
    }

    // Replaces the text of the box that has the keyboard with the typed text.
    static testing::AssertionResult TypeIntoFocused(const wxString& text)
    {
        auto* box = FocusAs<wxTextCtrl>();
        if (!box)
            return testing::AssertionFailure() << "the focus is on " << FocusName() << ", not a text box";
        if (!UiTest::HasKeyboard(box))
            return testing::AssertionFailure() << "keys do not reach the window of " << FocusName();
        const auto allSelected = [box] { return box->GetStringSelection() == box->GetValue(); };
        if (!Press('a', wxMOD_CONTROL) || !UiTest::WaitFor(allSelected, kStepTimeout))
            return testing::AssertionFailure() << "Ctrl+A left \"" << box->GetStringSelection().utf8_string()
                                               << "\" of \"" << box->GetValue().utf8_string() << "\" selected";
        if (!UiTest::TypeText(text))
            return testing::AssertionFailure() << "the typed keys were never handled";
        if (!UiTest::WaitFor([box, text] { return box->GetValue() == text; }, kStepTimeout))
            return testing::AssertionFailure() << "the box holds \"" << box->GetValue().utf8_string() << "\"";
        return testing::AssertionSuccess();
    }

    // Tabs to the box named by its label and types the text into it.
    static void FillField(wxWindow& root, const wxString& label, const wxString& text)
    {
        SCOPED_TRACE(label.utf8_string());
        wxWindow* box = root.FindWindowByName(label, &root);
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(TabTo(box)) << FocusName();
        ASSERT_TRUE(TypeIntoFocused(text));
    }

    // Waits until the wanted control has the focus and keys reach its window.
    static bool WaitForFocus(const std::function<bool(wxWindow*)>& wanted)
    {
        return UiTest::WaitFor(
            [&wanted] {
                wxWindow* focus = wxWindow::FindFocus();
                return focus && wanted(focus) && UiTest::HasKeyboard(focus);
            },
            kStepTimeout);
    }

    // Waits until keys reach the main frame again (a modal window closed hands the keyboard back
    // through the window manager).
    testing::AssertionResult FrameHasKeyboard() const
    {
        if (UiTest::WaitFor([this] { return UiTest::HasKeyboard(m_pFrame); }, kStepTimeout))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "keys do not reach the main frame; the focus is on " << FocusName();
    }

    // Presses Ctrl+PageDown until the sheet's page on top is the wanted one; false when none is.
    static bool TurnToPage(wxPropertySheetDialog& sheet, const std::function<bool(wxWindow*)>& wanted)
    {
        wxBookCtrlBase* book = sheet.GetBookCtrl();
        for (size_t turns = 0; turns <= book->GetPageCount(); ++turns) {
            wxWindow* shown = book->GetCurrentPage();
            if (wanted(shown))
                return true;
            Press(WXK_PAGEDOWN, wxMOD_CONTROL);
            EXPECT_TRUE(UiTest::WaitFor([book, shown] { return book->GetCurrentPage() != shown; }))
                << "Ctrl+Page Down turned the sheet's page";
        }
        return false;
    }

    // The tree's one selected item, when it is a screen.
    static CScreenPanelItem SelectedScreen(const CScreenListTree& tree)
    {
        const std::vector<CScreenPanelItem> selected = tree.GetSelectedItems();
        return selected.size() == 1 && selected[0].IsScreen() ? selected[0] : CScreenPanelItem();
    }

    CScreenListTree* FocusClientScreens();
    void NewProjectThroughTheWizard();
    void ChangeAScreensText();
    void AddACustomScreen();
    void PlaceAndMoveAControl(CScreenPropsPropertySheet& sheet);
    void SetTheOutputFolder();
    void PublishToTheServer();
    void SaveTheProject();

    CLoopbackFtpServer m_Ftp;
    EServerStart m_ftpStarted = EServerStart::Failed;
    std::string m_strFtpReason;
    UiTest::CContextMenuDriver m_Menus;
    CChooserWatch m_Chooser;
    std::list<wxTimer> m_Watches;
    static constexpr const char* kNewText = "Ready for take-off";
    CScreenPanelItem m_EditedScreen;
    wxString m_strEditedField;
    CScreenPanelItem m_CustomScreen;
    int32_t m_nPlacedId = 0;
    CRect m_MovedRect;
    std::string m_strSavedPath;
};

void KeyboardJourneyTest::NewProjectThroughTheWizard()
{
    std::vector<int> road;
    WhenModal<CProjectWizardDlg>("project wizard", [&](CProjectWizardDlg& wizard) {
        // The first page starts in its first box, the company's name.
        wxWindow* company = wizard.FindWindowByName("What is your &company name?", &wizard);
        ASSERT_NE(company, nullptr);
        ASSERT_TRUE(WaitForFocus([company](wxWindow* focus) { return focus == company; })) << FocusName();
        FillField(wizard, "What is your &product's name or title?", "Rocket");
        for (int guard = 0; guard < 30; ++guard) {
            CProjectWizardPage* page = wizard.GetShownPage();
            road.push_back(page->GetPageId());
            if (page->GetPageId() == kPageUploadMethod)
                Press('f', wxMOD_ALT);
            if (page->GetPageId() == kPageUploadFTP) {
                FillField(wizard, "&Folder address:", "127.0.0.1/updates/");
                FillField(wizard, "&Port:", wxString::Format("%u", m_Ftp.GetPort()));
                FillField(wizard, "&Username:", m_Ftp.GetOptions().user);
                FillField(wizard, "Pass&word:", m_Ftp.GetOptions().password);
            }
            if (page->GetPageId() == kPageFinished) {
                Press('f', wxMOD_ALT);
                return;
            }
            // Enter in a box presses Next; on a drop-down list it opens the list, as everywhere
            // in this toolkit, so Next's own key is used there.
            if (FocusAs<wxTextCtrl>())
                Press(WXK_RETURN);
            else
                Press('n', wxMOD_ALT);
            ASSERT_TRUE(UiTest::WaitFor([&] { return wizard.GetShownPage() != page; }, kStepTimeout))
                << "stuck on page " << page->GetPageId() << " with the focus on " << FocusName();
        }
    });
    Press('n', wxMOD_CONTROL);
    ASSERT_TRUE(UiTest::WaitFor([&] { return !road.empty() && !ModalShown<CProjectWizardDlg>(); }, kStepTimeout));
    ASSERT_TRUE(UiTest::WaitFor(
        [&] { return m_pDoc->SessionVars().GetValue("%ProductName%") == "Rocket"; }, kStepTimeout));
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
    Press(WXK_HOME);
    Press(WXK_RIGHT);
    ASSERT_TRUE(UiTest::WaitFor([tree] { return SelectedScreen(*tree).IsScreen(); }, kStepTimeout)) << FocusName();
    m_EditedScreen = SelectedScreen(*tree);
    WhenModal<CScreenPropsPropertySheet>("screen text", [this](CScreenPropsPropertySheet& sheet) {
        auto* box = FocusAs<wxTextCtrl>();
        ASSERT_NE(box, nullptr) << FocusName();
        m_strEditedField = box->GetName();
        ASSERT_TRUE(TypeIntoFocused(kNewText));
        UiTest::SaveScreenshot(&sheet, "keyboard_journey_screen_text");
        // Enter in the text makes a new line: Tab goes on to OK.
        ASSERT_TRUE(TabTo(sheet.FindWindow(wxID_OK)));
        Press(WXK_RETURN);
    });
    Press(WXK_RETURN);
    ASSERT_TRUE(UiTest::WaitFor(
        [this] { return !m_strEditedField.empty() && !ModalShown<CScreenPropsPropertySheet>(); }, kStepTimeout));
}

void KeyboardJourneyTest::AddACustomScreen()
{
    CScreenListTree* tree = FocusClientScreens();
    ASSERT_NE(tree, nullptr) << FocusName();
    WhenModal<CScreenGalleryDlg>("gallery", [](CScreenGalleryDlg& gallery) {
        const auto& entries = gallery.GetEntries();
        const auto custom = std::find_if(entries.begin(), entries.end(),
                                         [](const auto& entry) { return entry->m_strName == "Custom"; });
        ASSERT_NE(custom, entries.end());
        const int index = int(custom - entries.begin());
        Press(WXK_HOME);
        for (int i = 0; i < index; ++i)
            Press(WXK_DOWN);
        ASSERT_TRUE(UiTest::WaitFor([&] { return gallery.GetShownIndex() == index; }, kStepTimeout))
            << "shown " << gallery.GetShownIndex() << ", wanted " << index;
        Press(WXK_RETURN);
    });
    // Add... shares its letter with Delete above it: the menu's arrows reach it.
    ASSERT_TRUE(m_Menus.ChooseByKey(WXK_MENU, 0, {"Add..."}));
    ASSERT_TRUE(UiTest::WaitFor(
        [tree] { return dynamic_cast<CVYXScreenCustom*>(SelectedScreen(*tree).m_pScreen) != nullptr; }, kStepTimeout))
        << "the selection is not one Custom screen; the focus is on " << FocusName();
    m_CustomScreen = SelectedScreen(*tree);
    ASSERT_TRUE(WaitForFocus([tree](wxWindow* focus) { return focus == tree; })) << FocusName();
    WhenModal<CScreenPropsPropertySheet>("custom screen", [this](CScreenPropsPropertySheet& sheet) {
        PlaceAndMoveAControl(sheet);
    });
    Press(WXK_RETURN);
    ASSERT_TRUE(UiTest::WaitFor([this] { return m_nPlacedId != 0 && !ModalShown<CScreenPropsPropertySheet>(); },
                                kStepTimeout));
}

// On the Custom screen's sheet: its Settings page, Insert > Button, Enter at the cross-hair, then
// the arrows move the new button, and OK.
void KeyboardJourneyTest::PlaceAndMoveAControl(CScreenPropsPropertySheet& sheet)
{
    ASSERT_TRUE(TurnToPage(sheet, [](wxWindow* page) { return dynamic_cast<CScreenPropsCustom*>(page) != nullptr; }))
        << "no Settings page came on top";
    auto* page = dynamic_cast<CScreenPropsCustom*>(sheet.GetBookCtrl()->GetCurrentPage());
    CScreenEditorWnd* editor = page->GetEditor();
    ASSERT_TRUE(TabTo(page->GetInsertButton())) << FocusName();
    ASSERT_TRUE(m_Menus.ChooseByKey(WXK_SPACE, 0, {"Button"}));
    ASSERT_TRUE(UiTest::WaitFor([editor] { return editor->GetModel().IsToolMode(); }, kStepTimeout));
    ASSERT_TRUE(WaitForFocus([editor](wxWindow* focus) { return focus == editor; })) << FocusName();
    Press(WXK_RETURN);
    ASSERT_TRUE(UiTest::WaitFor([editor] { return editor->GetSelectedControl() != nullptr; }, kStepTimeout))
        << "Enter placed nothing";
    CVYXCtrlBase* placed = editor->GetSelectedControl();
    m_nPlacedId = placed->GetID();
    const CRect moved = placed->GetRect().Offset(CPoint{3, 2});
    for (int key : {WXK_RIGHT, WXK_RIGHT, WXK_RIGHT, WXK_DOWN, WXK_DOWN})
        Press(key);
    ASSERT_TRUE(UiTest::WaitFor([&] { return placed->GetRect() == moved; }, kStepTimeout))
        << "the button is at " << placed->GetRect().left << "," << placed->GetRect().top << ", wanted "
        << moved.left << "," << moved.top;
    m_MovedRect = moved;
    UiTest::SaveScreenshot(&sheet, "keyboard_journey_custom_control");
    ASSERT_TRUE(TabTo(sheet.FindWindow(wxID_OK))) << FocusName();
    Press(WXK_RETURN);
}

void KeyboardJourneyTest::SetTheOutputFolder()
{
    const wxString folder = wxString::FromUTF8((m_Temp / "output").string());
    WhenModal<CQMResizePropSheet>(
        "build settings",
        [folder](CQMResizePropSheet& sheet) {
            wxWindow* label = sheet.FindWindowByLabel("&Output folder:", &sheet);
            ASSERT_NE(label, nullptr);
            ASSERT_TRUE(TurnToPage(sheet, [label](wxWindow* page) { return page->IsDescendant(label); }))
                << "page " << sheet.GetBookCtrl()->GetSelection() << " is on top; the focus is on " << FocusName()
                << UiTest::SaveScreenshot(&sheet, "keyboard_journey_build_settings");
            // The box follows its label in Tab order. (The label's Alt+O is OK's as well: the
            // first press goes to OK.)
            wxWindow* box = label->GetNextSibling();
            ASSERT_TRUE(TabTo(box)) << FocusName();
            ASSERT_TRUE(TypeIntoFocused(folder));
            // Enter in the box presses OK, the sheet's default button.
            Press(WXK_RETURN);
        },
        [] {
            CQMResizePropSheet* sheet = ModalWithFocus<CQMResizePropSheet>();
            return sheet && sheet->GetTitle() == "Build Settings" ? sheet : nullptr;
        });
    ASSERT_TRUE(FrameHasKeyboard());
    ASSERT_TRUE(m_Menus.ChooseByKey('u', wxMOD_ALT, {"Settings..."}));
    ASSERT_TRUE(UiTest::WaitFor(
        [this, folder] {
            return wxString::FromUTF8(m_pDoc->ProjectData().m_BuildData.m_strCliFolder) == folder;
        },
        kStepTimeout))
        << "the output folder is \"" << m_pDoc->ProjectData().m_BuildData.m_strCliFolder << "\"";
}

void KeyboardJourneyTest::PublishToTheServer()
{
    bool built = false;
    wxString status;
    wxString log;
    WhenModal<CPublishWizard>("publish wizard", [&](CPublishWizard& wizard) {
        // The output page: Enter in its first box presses Next.
        ASSERT_TRUE(wizard.GetShownPage() == wizard.GetOutputPage());
        ASSERT_TRUE(WaitForFocus([&](wxWindow* focus) { return wxGetTopLevelParent(focus) == &wizard; }));
        Press(WXK_RETURN);
        ASSERT_TRUE(UiTest::WaitFor([&] { return wizard.GetShownPage() == wizard.GetUploadPage(); }, kStepTimeout))
            << FocusName();
        // The upload page: its Next is "B&uild".
        Press('u', wxMOD_ALT);
        CPublishWizardBuildingStatus* building = wizard.GetBuildingPage();
        ASSERT_TRUE(UiTest::WaitFor([&] { return building->HasBuilt(); }, kBuildTimeout)) << FocusName();
        built = true;
        status = building->GetStatus()->GetLabel();
        log = building->GetLog()->GetValue();
        UiTest::SaveScreenshot(&wizard, "keyboard_journey_published");
        // Esc presses Close, which keeps what the build wrote; Finish would open the output
        // folder in the desktop's file manager.
        Press(WXK_ESCAPE);
    });
    ASSERT_TRUE(FrameHasKeyboard());
    Press(WXK_F7);
    ASSERT_TRUE(UiTest::WaitFor([&] { return built && !ModalShown<CPublishWizard>(); }, kBuildTimeout));
    ASSERT_EQ(status, "Finished!") << log;
}

// File > Save of a new project asks for its name in the toolkit's own Save As dialog, which
// starts in the projects folder with "Untitled.rv2" in its name box.
void KeyboardJourneyTest::SaveTheProject()
{
    const wxString name = "Rocket.rv2";
    bool typed = false;
    WhenModal<wxFileDialog>(
        "save as",
        [&](wxFileDialog& chooser) {
            GtkEntry* entry = ChooserEntryWithFocus(chooser);
            ASSERT_NE(entry, nullptr);
            Press('a', wxMOD_CONTROL);
            ASSERT_TRUE(UiTest::TypeText(name)) << "the typed name's keys were never handled";
            ASSERT_TRUE(UiTest::WaitFor([&] { return wxString::FromUTF8(gtk_entry_get_text(entry)) == name; },
                                        kStepTimeout))
                << "the name box holds \"" << gtk_entry_get_text(entry) << "\"";
            typed = true;
            Press(WXK_RETURN);
        },
        []() -> wxFileDialog* {
            wxFileDialog* chooser = CChooserWatch::Shown();
            GtkEntry* entry = chooser ? ChooserEntryWithFocus(*chooser) : nullptr;
            return entry && wxString::FromUTF8(gtk_entry_get_text(entry)) == "Untitled.rv2" ? chooser : nullptr;
        });
    ASSERT_TRUE(FrameHasKeyboard());
    Press('s', wxMOD_CONTROL);
    ASSERT_TRUE(UiTest::WaitFor(
        [&] { return typed && !m_pDoc->GetPathName().empty() && !m_pDoc->IsModified(); }, kStepTimeout))
        << "the project is at \"" << m_pDoc->GetPathName() << "\"";
    m_strSavedPath = m_pDoc->GetPathName();
}

// The names of a folder's files, sorted.
std::vector<std::string> FileNamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST_F(KeyboardJourneyTest, ANewProjectIsMadeEditedBuiltPublishedAndSavedByKeysAlone)
{
    ASSERT_EQ(m_ftpStarted, EServerStart::Started) << m_strFtpReason;
    ASSERT_NO_FATAL_FAILURE(NewProjectThroughTheWizard());
    ASSERT_NO_FATAL_FAILURE(ChangeAScreensText());
    ASSERT_NO_FATAL_FAILURE(AddACustomScreen());
    ASSERT_NO_FATAL_FAILURE(SetTheOutputFolder());
    ASSERT_NO_FATAL_FAILURE(PublishToTheServer());
    ASSERT_NO_FATAL_FAILURE(SaveTheProject());

    // The project as saved, read back.
    EXPECT_EQ(fs::path(m_strSavedPath).filename(), "Rocket.rv2");
    CTestDesignDoc saved;
    ASSERT_TRUE(saved.OnOpenDocument(m_strSavedPath));
    const CRVBuildData& build = saved.ProjectData().m_BuildData;
    EXPECT_EQ(build.m_strCliFolder, (m_Temp / "output").string());
    ASSERT_EQ(build.m_aUploadLocations.size(), 1u);
    const CUploadLocation& upload = *build.m_aUploadLocations[0];
    EXPECT_EQ(upload.m_nUploadMethod, CUploadLocation::MethodFTP);
    EXPECT_EQ(upload.m_strLocation, "127.0.0.1/updates/");
    EXPECT_EQ(upload.m_nPort, int(m_Ftp.GetPort()));
    EXPECT_EQ(upload.m_strUsername, m_Ftp.GetOptions().user);
    EXPECT_EQ(upload.m_strPassword, m_Ftp.GetOptions().password);

    const CProjectScreenLists& savedLists = saved.ScreenLists();
    CVYXScreenBase* edited = savedLists.FindScreen(m_EditedScreen.m_pScreen->m_strName, m_EditedScreen.m_pList->m_strName);
    ASSERT_NE(edited, nullptr);
    ASSERT_FALSE(edited->GetLanguageFiles().empty());
    const CVYXMessageID* text = edited->GetLanguageFiles()[0]->FindMessage("IDS_CTRL_STATICTEXT_BODY");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_strText, kNewText);

    auto* custom = dynamic_cast<CVYXScreenCustom*>(
        savedLists.FindScreen(m_CustomScreen.m_pScreen->m_strName, m_CustomScreen.m_pList->m_strName));
    ASSERT_NE(custom, nullptr);
    // The screen keeps where its controls are in its layout records.
    ASSERT_NE(custom->FindControlByID(m_nPlacedId), nullptr);
    const CCustomCtrlInfo* placed = custom->FindLayoutRecord(m_nPlacedId);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetRect(), m_MovedRect);

    // What the build put on the server.
    const std::string prefix = build.m_strSvrShortName;
    ASSERT_FALSE(prefix.empty());
    EXPECT_EQ(FileNamesIn(FtpRoot() / "updates"),
              (std::vector<std::string>{prefix + ".ts1", prefix + ".ts2", prefix + ".ts3", prefix + ".tsx"}));
}
