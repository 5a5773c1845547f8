// The Customize dialog as a person uses it: commands dragged with the mouse from the Commands page
// onto the frame's toolbars, buttons dragged about and off them, menus put on toolbars as
// drop-down buttons and opened with a click, a made menu named with the keys, and the Options
// page's boxes; each change kept for the next start.
#include "foundation/app_context.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/notifier.h"
#include "foundation/ui/wx_command_id.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "screens/screen_model_kinds.h"
#include "shell/command_bar_options.h"
#include "shell/customize_command_categories.h"
#include "shell/ui/command_drag.h"
#include "shell/ui/customize_commands_page.h"
#include "shell/ui/customize_dlg.h"
#include "shell/ui/customize_keyboard_page.h"
#include "shell/ui/customize_options_page.h"
#include "shell/ui/customize_toolbars_page.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/wx_design_doc_host.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/context_menu_driver.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/modal_dialog_answer.h"
#include "tests/support/ui/ui_test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include <wx/aui/auibar.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/eventfilter.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

namespace fs = std::filesystem;
using namespace MainFrameCommand;

namespace {

constexpr size_t kStandard = 0;
constexpr size_t kFile = 1;
constexpr int kAllCommands = 8;
constexpr int kBuiltInMenus = 9;
constexpr int kNewMenu = 10;

// A click at the point, once the program has handled both halves of it.
testing::AssertionResult Click(wxPoint at)
{
    if (!UiTest::Click(at))
        return testing::AssertionFailure() << "the click did not reach the program";
    return testing::AssertionSuccess();
}

// Whether a drag ran when the left button was let go: the filter sees the release before the drag
// handles it.
class CReleaseWatch : public wxEventFilter {
public:
    CReleaseWatch() { wxEvtHandler::AddFilter(this); }
    ~CReleaseWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_LEFT_UP && CCommandDrag::IsRunning())
            m_bDragAtRelease = true;
        return Event_Skip;
    }
    bool m_bDragAtRelease = false;
};

// Presses the left button at from, moves the pointer to `to` in steps and lets it go there, as a
// person drags.
testing::AssertionResult Drag(wxPoint from, wxPoint to)
{
    CReleaseWatch release;
    if (!UiTest::PressAndDrag(from, to))
        return testing::AssertionFailure() << "the press at (" << from.x << ", " << from.y
                                           << ") or the pointer's way to (" << to.x << ", " << to.y << ") failed";
    if (!UiTest::ReleaseButton())
        return testing::AssertionFailure() << "the release did not reach the program";
    if (!release.m_bDragAtRelease)
        return testing::AssertionFailure() << "no drag started";
    if (!UiTest::WaitFor([] { return !CCommandDrag::IsRunning(); }, std::chrono::seconds(10)))
        return testing::AssertionFailure() << "the drop was not handled";
    return testing::AssertionSuccess();
}

// The screen point in the middle of the button at this place of the bar (after it with
// offset 1: its right edge).
wxPoint ToolPoint(wxAuiToolBar* bar, int index, int dx = 0)
{
    const wxRect rect = bar->FindToolByIndex(index)->GetSizerItem()->GetRect();
    return bar->ClientToScreen(wxPoint(rect.x + rect.width / 2 + dx, rect.y + rect.height / 2));
}

// The middle of the button of the command.
wxPoint ButtonPoint(wxAuiToolBar* bar, int command)
{
    const wxRect rect = bar->GetToolRect(WxIdOfCommand(command));
    return bar->ClientToScreen(rect.GetPosition() + rect.GetSize() / 2);
}

wxPoint RowPoint(wxListCtrl* list, int row)
{
    wxRect rect;
    list->GetItemRect(row, rect);
    return list->ClientToScreen(wxPoint(rect.x + 40, rect.y + rect.height / 2));
}

int RowOf(wxListCtrl* list, const wxString& text)
{
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetItemText(row) == text)
            return row;
    }
    return -1;
}

// Gives the window the keyboard and presses keys as a person does.
void Focus(wxWindow* window)
{
    window->SetFocus();
    EXPECT_TRUE(UiTest::WaitFor([window] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus == window || (focus && window->IsDescendant(focus));
    }));
}

// Chooses the category in the Commands page's list with the arrow keys.
void ChooseCategory(CCustomizeCommandsPage* page, int index)
{
    Focus(page->GetCategoryList());
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_HOME));
    for (int i = 0; i < index; ++i)
        ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_DOWN));
    EXPECT_TRUE(UiTest::WaitFor([&] { return page->GetCategoryList()->GetSelection() == index; }, std::chrono::seconds(10)));
}

class CustomizeDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterScreenModelKinds();
        AppContext().SetInstallFolder(TestSourceDir() + "/data");
        fs::copy(fs::path(TestSourceDir()) / "data/Samples/Sample Product", m_scratch.Path(), fs::copy_options::recursive);
        m_pDoc = std::make_unique<CTestDesignDoc>();
        ASSERT_TRUE(m_pDoc->OnOpenDocument((m_scratch.Path() / "Sample Product.rv2").string()));
    }

    void TearDown() override
    {
        if (m_pFrame)
            CloseFrame();
        m_pDoc.reset();
    }

    void OpenFrame()
    {
        m_pFrame = new CMainFrame(*m_pDoc, m_Commands);
        m_Host.SetFrame(m_pFrame);
        m_pFrame->RestoreWindowPlacement();
        m_pFrame->Show();
        ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pFrame));
    }

    void CloseFrame()
    {
        m_pDoc->SetModifiedFlag(false);
        EXPECT_TRUE(m_pFrame->Close());
        m_pFrame = nullptr;
        EXPECT_TRUE(UiTest::WaitFor([] { return wxTopLevelWindows.empty(); }, std::chrono::seconds(10)));
    }

    // The dialog on the page, shown below the frame's toolbars so that they stay in sight.
    CCustomizeDlg* OpenDialog(wxWindow* page)
    {
        CCustomizeDlg* dialog = m_pFrame->Bars().CreateCustomizeDlg();
        dialog->GetBookCtrl()->SetSelection(dialog->GetBookCtrl()->FindPage(page ? page : dialog->GetCommandsPage()));
        dialog->Move(m_pFrame->GetScreenRect().GetLeft(), Bar(kStandard)->GetScreenRect().GetBottom() + 60);
        dialog->Show();
        EXPECT_TRUE(UiTest::WaitUntilActive(dialog));
        return dialog;
    }

    wxAuiToolBar* Bar(size_t index) { return m_pFrame->Bars().GetToolbar(index); }

    const std::vector<int>& Layout(size_t index) { return m_pFrame->Bars().GetToolbarLayout().GetCommands(index); }

    CScratchFolder m_scratch{"customize \xC3\xA9"};
    CRecordingNotifier m_Notifier;
    ScopedService<INotifier> m_NotifierScope{m_Notifier};
    CWxDesignDocHost m_Host;
    ScopedService<IDesignDocHost> m_HostScope{m_Host};
    CMainFrameCommandTable m_Commands;
    std::unique_ptr<CDesignDoc> m_pDoc;
    CMainFrame* m_pFrame = nullptr;
};

} // namespace

// A command dragged from "All Commands" lands between the buttons it is let go over; a button
// dragged along its toolbar moves, one dragged off the toolbars goes; the next start shows the
// toolbar so arranged.
TEST_F(CustomizeDlgTest, DraggedCommandsLandOnTheToolbarAndButtonsDraggedOffItGo)
{
    OpenFrame();
    CCustomizeDlg* dialog = OpenDialog(nullptr);
    CCustomizeCommandsPage* page = dialog->GetCommandsPage();
    ChooseCategory(page, kAllCommands);
    wxListCtrl* list = page->GetCommandsList();
    const int about = RowOf(list, "About Ravolin...");
    ASSERT_GE(about, 0);
    std::vector<int> expected = Layout(kStandard);
    // Let go over the left half of Open: before it.
    ASSERT_TRUE(Drag(RowPoint(list, about), ToolPoint(Bar(kStandard), 1, -4)));
    expected.insert(expected.begin() + 1, kAbout);
    EXPECT_EQ(Layout(kStandard), expected);
    EXPECT_EQ(Bar(kStandard)->FindToolByIndex(1)->GetId(), WxIdOfCommand(kAbout));
    // The page shows the toolbar it went to, the new button selected.
    EXPECT_EQ(page->GetToolbarChoice()->GetSelection(), static_cast<int>(kStandard));
    EXPECT_EQ(page->GetSelectedButton(), 1);

    // New along its toolbar: dropped over the right half of Save.
    ASSERT_TRUE(Drag(ToolPoint(Bar(kStandard), 0), ToolPoint(Bar(kStandard), 3, 4)));
    expected.erase(expected.begin());
    expected.insert(expected.begin() + 3, kFileNew);
    EXPECT_EQ(Layout(kStandard), expected);
    // Print dragged off the toolbars, onto the dialog.
    const auto print = std::find(expected.begin(), expected.end(), kFilePrint);
    ASSERT_TRUE(Drag(ToolPoint(Bar(kStandard), static_cast<int>(print - expected.begin())),
                     UiTest::MiddleOf(*page->GetButtonsList())));
    expected.erase(print);
    EXPECT_EQ(Layout(kStandard), expected);
    // The page's list follows the drags on the toolbar.
    EXPECT_EQ(page->GetButtonsList()->GetItemCount(), static_cast<int>(expected.size()));
    // A command let go elsewhere than on a toolbar goes nowhere. (The frame took the keyboard with
    // the press on its toolbar; the dialog comes to the front again.)
    EXPECT_TRUE(UiTest::WaitUntilActive(dialog));
    ASSERT_TRUE(Drag(RowPoint(list, about), UiTest::MiddleOf(*page->GetButtonsList())));
    EXPECT_EQ(Layout(kStandard), expected);
    // A click on a toolbar button while the dialog is open runs nothing.
    int runs = 0;
    m_Commands.Install(kAbout, [&] { ++runs; });
    ASSERT_TRUE(Click(ButtonPoint(Bar(kStandard), kAbout)));
    EXPECT_FALSE(CCommandDrag::IsRunning());
    EXPECT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Layout(kStandard), expected);
    EXPECT_FALSE(UiTest::SaveScreenshotOfArea({m_pFrame, dialog}, "customize_drag").empty());
    dialog->Destroy();
    // Closed, the buttons run their commands again.
    ASSERT_EQ(Layout(kStandard).front(), kAbout);
    ASSERT_TRUE(Click(ButtonPoint(Bar(kStandard), kAbout)));
    EXPECT_TRUE(UiTest::WaitFor([&] { return runs == 1; }, std::chrono::seconds(10)));
    m_Commands.Install(kAbout, nullptr);
    CloseFrame();

    OpenFrame();
    EXPECT_EQ(Layout(kStandard), expected);
    EXPECT_EQ(Bar(kStandard)->GetToolCount(), expected.size());
}

// Customize opened by its command is modal to the rest of the frame, yet its toolbars take the
// drags; the frame's panes and menus open again when it closes.
TEST_F(CustomizeDlgTest, TheModalDialogLeavesTheToolbarsWithinReach)
{
    OpenFrame();
    std::vector<int> expected = Layout(kStandard);
    bool answered = false;
    CModalDialogAnswer<CCustomizeDlg> answer([&](CCustomizeDlg& dialog) {
        EXPECT_FALSE(m_pFrame->GetMenuBar()->IsEnabledTop(0));
        dialog.Move(m_pFrame->GetScreenRect().GetLeft(), Bar(kStandard)->GetScreenRect().GetBottom() + 60);
        EXPECT_TRUE(UiTest::WaitUntilActive(&dialog));
        EXPECT_TRUE(Drag(ToolPoint(Bar(kStandard), 0), UiTest::MiddleOf(dialog)));
        answered = true;
        dialog.EndModal(wxID_CLOSE);
    });
    m_pFrame->Bars().ShowCustomize();
    ASSERT_TRUE(answered);
    expected.erase(expected.begin());
    EXPECT_EQ(Layout(kStandard), expected);
    EXPECT_EQ(m_pFrame->Bars().GetCustomizing(), nullptr);
    EXPECT_TRUE(m_pFrame->GetMenuBar()->IsEnabledTop(0));
}

// A menu of the menu bar dragged onto a toolbar is a drop-down button that opens that menu; a
// made menu is named with the keys, filled by a drop onto its button and from the page, and both
// come back at the next start; Reset All takes them off.
TEST_F(CustomizeDlgTest, MenusOnToolbarsOpenAndMadeMenusAreNamedAndFilled)
{
    OpenFrame();
    CCustomizeDlg* dialog = OpenDialog(nullptr);
    CCustomizeCommandsPage* page = dialog->GetCommandsPage();
    wxListCtrl* list = page->GetCommandsList();
    ChooseCategory(page, kBuiltInMenus);
    ASSERT_EQ(list->GetItemCount(), 8);
    EXPECT_EQ(list->GetItemText(7), "Help");
    // Let go over the left half of Open: before it.
    ASSERT_TRUE(Drag(RowPoint(list, 7), ToolPoint(Bar(kStandard), 1, -4)));
    EXPECT_EQ(Layout(kStandard)[1], CToolbarLayout::BuiltInMenuButton(7));

    ChooseCategory(page, kNewMenu);
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0), "New Menu");
    ASSERT_TRUE(Drag(RowPoint(list, 0), ToolPoint(Bar(kStandard), 0, -6)));
    const int made = Layout(kStandard).front();
    ASSERT_TRUE(CToolbarLayout::IsNewMenu(made));
    // The made menu is chosen under "Toolbar" and named with the keys.
    Focus(page->GetToolbarChoice());
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
    ASSERT_TRUE(UiTest::WaitFor([&] { return page->GetChosenMenu() == made; }, std::chrono::seconds(10)));
    EXPECT_EQ(page->GetToolbarChoice()->GetStringSelection(), "Menu: New Menu");
    Focus(page->GetNameBox());
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey('A', wxMOD_CONTROL));
    ASSERT_TRUE(UiTest::TypeText(wxString::FromUTF8("Caf\xC3\xA9 tools")));
    const std::string name = "Caf\xE9 tools";
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pFrame->Bars().GetToolbarLayout().FindMenu(made)->m_strName == name; },
                                std::chrono::seconds(10)));
    // A command dropped onto the made menu's button goes into it; another added from the page.
    ChooseCategory(page, kAllCommands);
    ASSERT_TRUE(Drag(RowPoint(list, RowOf(list, "About Ravolin...")), ToolPoint(Bar(kStandard), 0)));
    ASSERT_TRUE(page->SelectCommand(kFileSave));
    Focus(page->GetToolbarChoice());
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
    ASSERT_TRUE(UiTest::WaitFor([&] { return page->GetChosenMenu() == made; }, std::chrono::seconds(10)));
    Focus(list);
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey('D', wxMOD_ALT)); // Add >
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pFrame->Bars().GetToolbarLayout().FindMenu(made)->m_aCommands.size() == 2; },
                                std::chrono::seconds(10)));
    EXPECT_EQ(m_pFrame->Bars().GetToolbarLayout().FindMenu(made)->m_aCommands, (std::vector<int>{kAbout, kFileSave}));
    EXPECT_FALSE(UiTest::SaveScreenshotOfArea({m_pFrame, dialog}, "customize_menus").empty());
    dialog->Destroy();
    CloseFrame();

    OpenFrame();
    ASSERT_EQ(Layout(kStandard).front(), made);
    ASSERT_NE(m_pFrame->Bars().GetToolbarLayout().FindMenu(made), nullptr);
    EXPECT_EQ(m_pFrame->Bars().GetToolbarLayout().FindMenu(made)->m_strName, name);
    // The buttons open their menus; a command chosen there runs.
    int abouts = 0;
    m_Commands.Install(kAbout, [&] { ++abouts; });
    UiTest::CContextMenuDriver menus;
    EXPECT_TRUE(menus.ChooseByLeftClick(ToolPoint(Bar(kStandard), 0), {"About Ravolin..."}));
    EXPECT_EQ(menus.LastLabels(), (std::vector<wxString>{"About Ravolin...", "Save"}));
    EXPECT_EQ(abouts, 1);
    ASSERT_EQ(Layout(kStandard)[2], CToolbarLayout::BuiltInMenuButton(7));
    EXPECT_TRUE(menus.ChooseByLeftClick(ToolPoint(Bar(kStandard), 2), {"About Ravolin..."}));
    EXPECT_EQ(menus.LastLabels().front(), "Ravolin Help");
    EXPECT_EQ(abouts, 2);
    m_Commands.Install(kAbout, nullptr);

    dialog = OpenDialog(nullptr);
    dialog->GetToolbarsPage()->ResetAll();
    EXPECT_EQ(Layout(kStandard), CMainFrameCommandTable::GetToolbars()[kStandard].m_aCommands);
    EXPECT_EQ(m_pFrame->Bars().GetToolbarLayout().FindMenu(made), nullptr);
    dialog->Destroy();
    CloseFrame();
    OpenFrame();
    EXPECT_EQ(Layout(kStandard), CMainFrameCommandTable::GetToolbars()[kStandard].m_aCommands);
}

// The Options page's boxes, pressed by their keys, change the toolbars at once and at the next
// start; the Keyboard page names the list pages' category "Object Managers".
TEST_F(CustomizeDlgTest, OptionsApplyAtOnceAndAtTheNextStart)
{
    OpenFrame();
    CCustomizeDlg* probe = m_pFrame->Bars().CreateCustomizeDlg();
    wxWindow* optionsPage = probe->GetOptionsPage();
    EXPECT_EQ(probe->GetBookCtrl()->GetPageText(probe->GetBookCtrl()->FindPage(optionsPage)), "Options");
    EXPECT_EQ(probe->GetBookCtrl()->FindPage(optionsPage), 3);
    probe->Destroy();
    CCustomizeDlg* dialog = m_pFrame->Bars().CreateCustomizeDlg();
    CCustomizeOptionsPage* options = dialog->GetOptionsPage();
    dialog->GetBookCtrl()->SetSelection(dialog->GetBookCtrl()->FindPage(options));
    dialog->Show();
    ASSERT_TRUE(UiTest::WaitUntilActive(dialog));
    const wxSize small = Bar(kStandard)->FindToolByIndex(0)->GetBitmapBundle().GetDefaultSize();
    EXPECT_EQ(small, wxSize(24, 24));
    EXPECT_EQ(Bar(kStandard)->FindToolByIndex(2)->GetShortHelp(), "Save");
    EXPECT_FALSE(options->GetAfterDelayBox()->IsEnabled());
    Focus(options->GetLargeIconsBox());
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_SPACE));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pFrame->Bars().GetCommandBarOptions().m_bLargeIcons; }, std::chrono::seconds(10)));
    EXPECT_EQ(Bar(kStandard)->FindToolByIndex(0)->GetBitmapBundle().GetDefaultSize(), wxSize(32, 32));
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey('k', wxMOD_ALT)); // Show shortcut keys in ScreenTips
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pFrame->Bars().GetCommandBarOptions().m_bShowShortcutsInTips; },
                                std::chrono::seconds(10)));
    EXPECT_EQ(Bar(kStandard)->FindToolByIndex(2)->GetShortHelp(), "Save (Ctrl+S)");
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey('u', wxMOD_ALT)); // Always show full menus: off
    ASSERT_TRUE(UiTest::WaitFor([&] { return !m_pFrame->Bars().GetCommandBarOptions().m_bAlwaysShowFullMenus; },
                                std::chrono::seconds(10)));
    EXPECT_TRUE(options->GetAfterDelayBox()->IsEnabled());
    Focus(options->GetAnimationChoice());
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
    ASSERT_TRUE(UiTest::WaitFor([&] { return m_pFrame->Bars().GetCommandBarOptions().m_nMenuAnimation == 4; },
                                std::chrono::seconds(10)));
    EXPECT_FALSE(UiTest::SaveScreenshot(dialog, "customize_options").empty());

    CCustomizeKeyboardPage* keyboard = dialog->GetKeyboardPage();
    wxChoice* categories = dynamic_cast<wxChoice*>(wxWindow::FindWindowByName("Category", keyboard));
    ASSERT_NE(categories, nullptr);
    EXPECT_NE(categories->FindString("Object Managers"), wxNOT_FOUND);
    EXPECT_EQ(categories->FindString("Lists"), wxNOT_FOUND);
    dialog->Destroy();
    CloseFrame();

    OpenFrame();
    EXPECT_TRUE(m_pFrame->Bars().GetCommandBarOptions().m_bLargeIcons);
    EXPECT_FALSE(m_pFrame->Bars().GetCommandBarOptions().m_bAlwaysShowFullMenus);
    EXPECT_EQ(m_pFrame->Bars().GetCommandBarOptions().m_nMenuAnimation, 4);
    EXPECT_EQ(Bar(kStandard)->FindToolByIndex(0)->GetBitmapBundle().GetDefaultSize(), wxSize(32, 32));
    EXPECT_EQ(Bar(kStandard)->FindToolByIndex(2)->GetShortHelp(), "Save (Ctrl+S)");
}

// A tooltip shown over a toolbar button closes when the button is dragged to another place on
// its toolbar: it named a button that no longer stands there. The toolkit may show a tooltip again
// over the button now under the pointer (here the dragged one); what counts is that any tooltip
// shown, or held by the bar for its next showing, names that button, and that the button shows
// its own once the pointer moves on it.
TEST_F(CustomizeDlgTest, ADropOnAToolbarClosesItsTooltip)
{
    OpenFrame();
    CCustomizeDlg* dialog = OpenDialog(nullptr);
    wxAuiToolBar* bar = Bar(kStandard);
    const wxPoint from = ToolPoint(bar, 0);
    UiTest::MovePointer(from + wxPoint(-3, 0));
    UiTest::MovePointer(from);
    ASSERT_TRUE(UiTest::WaitFor(&UiTest::ToolTipShown, std::chrono::seconds(10))) << "no tooltip over the button";
    EXPECT_EQ(UiTest::ShownToolTipText(), bar->FindToolByIndex(0)->GetShortHelp());
    std::vector<int> expected = Layout(kStandard);
    const wxPoint to = ToolPoint(bar, 3, 4);
    ASSERT_TRUE(Drag(from, to));
    expected.insert(expected.begin() + 4, expected.front());
    expected.erase(expected.begin());
    EXPECT_EQ(Layout(kStandard), expected);
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());

    const wxPoint at = bar->ScreenToClient(to);
    const wxAuiToolBarItem* under = bar->FindToolByPosition(at.x, at.y);
    ASSERT_NE(under, nullptr);
    const wxString name = under->GetShortHelp();
    const wxString shown = UiTest::ShownToolTipText();
    EXPECT_TRUE(shown.empty() || shown == name) << "a tooltip of \"" << shown << "\" over \"" << name << "\"";
    const wxString held = bar->GetToolTipText();
    EXPECT_TRUE(held.empty() || held == name) << "the bar holds the tooltip of \"" << held << "\" over \"" << name << "\"";

    UiTest::MovePointer(to + wxPoint(1, 0));
    EXPECT_TRUE(UiTest::WaitFor([&] { return UiTest::ShownToolTipText() == name; }, std::chrono::seconds(10)))
        << "the tooltip shows \"" << UiTest::ShownToolTipText() << "\" over \"" << name << "\" (the bar holds \""
        << bar->GetToolTipText() << "\")";
    dialog->Destroy();
}

// Escape in the Keyboard page's key box, a key shown there, drops that key and leaves the dialog
// open; with the box empty, Escape closes the dialog.
TEST_F(CustomizeDlgTest, EscapeInTheKeyBoxDropsTheKeyBeforeItClosesTheDialog)
{
    OpenFrame();
    CCustomizeDlg* dialog = m_pFrame->Bars().CreateCustomizeDlg();
    CCustomizeKeyboardPage* keyboard = dialog->GetKeyboardPage();
    dialog->GetBookCtrl()->SetSelection(dialog->GetBookCtrl()->FindPage(keyboard));
    dialog->Show();
    ASSERT_TRUE(UiTest::WaitUntilActive(dialog));
    int ended = 0;
    dialog->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        ended = event.GetId();
        event.Skip();
    });
    keyboard->SelectCategory(1); // Edit
    ASSERT_TRUE(keyboard->SelectCommand(kEditPreferences));
    wxTextCtrl* box = keyboard->GetNewKeyBox();
    box->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == box; })) << "the key box never took the focus";
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey('J', wxMOD_CONTROL | wxMOD_ALT));
    ASSERT_TRUE(UiTest::WaitFor([&] { return keyboard->GetEnteredKey() == "Alt+Ctrl+J"; }, std::chrono::seconds(10)));

    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_EQ(ended, 0) << "Escape closed the dialog";
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(keyboard->GetEnteredKey(), "");
    EXPECT_EQ(box->GetValue(), "");
    EXPECT_EQ(keyboard->GetAssignedToText(), "");

    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_ESCAPE));
    EXPECT_TRUE(UiTest::WaitFor([&] { return ended == wxID_CLOSE; }, std::chrono::seconds(10)));

}
