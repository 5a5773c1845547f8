/*
 * Feeds synthetic wx mouse and key events to real control windows and checks what reaches their
 * host and their screen. Tests build a CTestHost, add controls to its screen, then call
 * MakeWindows with true for design mode or false for preview. Design input is expected in the
 * host's relayed list, preview input as messages recorded by the screen. Click reports are posted,
 * so a test that expects one waits with WaitFor, while a test that expects none first drains the
 * queue with WaitForQueuedEvents; without that, an absence check could pass too early.
 */
#include "ctrl_windows_host.h"

#include "screens/ui/ctrl_combo_box_wnd.h"
#include "screens/ui/ctrl_progress_wnd.h"
#include "screens/ui/ctrl_scrolling_text_wnd.h"
#include "screens/ui/ctrl_window_helpers.h"
#include "screens/ui/ux_theme_colors.h"
#include "screens/ui/web_browser2.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_ctrl_group_box.h"
#include "screens/vyx_ctrl_list_box.h"
#include "screens/vyx_ctrl_progress_bar.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

namespace {

// The lookup goes through WxIdOfCtrl because wx ids and control IDs are separate numberings. It
// yields null when the panel holds no such window, and Mouse and Key need a real one, so call it
// between MakeWindows and the destruction of the windows.
wxWindow* WindowOf(CTestHost& host, int32_t nID)
{
    return host.m_pPanel->FindWindow(WxIdOfCtrl(nID));
}

// The handlers run on this call's stack and the real pointer stays where it is. What a handler
// does directly is visible on return; what it posts is not. The point is in the window's own
// coordinates.
void Mouse(wxWindow* window, wxEventType type, wxPoint point)
{
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetEventObject(window);
    // A double click is itself a second press, so the button counts as held there too; on the
    // release it is already up, as wx reports it for real input.
    event.m_leftDown = type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK;
    window->GetEventHandler()->ProcessEvent(event);
}

void Click(wxWindow* window, wxPoint point = wxPoint(5, 5))
{
    Mouse(window, wxEVT_LEFT_DOWN, point);
    Mouse(window, wxEVT_LEFT_UP, point);
}

// Sends the key-down alone, with no wxEVT_CHAR after it, so nothing is typed this way. The masked
// field test builds its character events itself.
void Key(wxWindow* window, int nKeyCode, bool bShift = false)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = nKeyCode;
    event.SetShiftDown(bShift);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// A missing property gives "(none)", which keeps it apart from one that is present but empty: the
// combo test relies on that when it expects an empty Text. With duplicate names the first one
// wins.
std::string Property(const CSeenMessage& message, const std::string& name)
{
    for (const auto& [key, value] : message.properties)
        if (key == name)
            return value;
    return "(none)";
}

} // namespace

TEST(CtrlWindows, DesignClickReachesTheHostAtItsPointAndReportsNothing)
{
    CTestHost host("design click");
    host.m_Screen.Add<CVYXCtrlButton>(121, {40, 30, 140, 55}).SetText("Go");
    host.m_Screen.Add<CVYXCtrlListBox>(1101, {40, 80, 200, 160});
    host.MakeWindows(true);
    // The click's point is relayed through screen coordinates: they hold once the frame is placed.
    ASSERT_TRUE(UiTest::WaitUntilPlaced(WindowOf(host, 121))) << "the host frame was never placed";
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the windows' queued work never ran";

    Click(WindowOf(host, 121), wxPoint(5, 6));
    Mouse(WindowOf(host, 1101), wxEVT_RIGHT_DOWN, wxPoint(3, 3));
    // The list box's right click may relay nothing: the look comes once what the input queued has run.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the clicks' queued work never ran";

    const auto downs = host.Relayed(wxEVT_LEFT_DOWN);
    ASSERT_EQ(downs.size(), 1u);
    // The button's corner is at (40, 30) and the click is at (5, 6) inside it, so the host sees
    // (40 + 5, 30 + 6) = (45, 36).
    EXPECT_EQ(downs[0].point, wxPoint(45, 36));
    ASSERT_EQ(host.Relayed(wxEVT_LEFT_UP).size(), 1u);
    // A list box relays no right click.
    EXPECT_TRUE(host.Relayed(wxEVT_RIGHT_DOWN).empty());
    EXPECT_TRUE(host.m_Screen.m_aMessages.empty());
}

TEST(CtrlWindows, PreviewClickOnAButtonReports110)
{
    CTestHost host("preview click");
    host.m_Screen.Add<CVYXCtrlButton>(121, {40, 30, 140, 55}).SetText("Go");
    host.MakeWindows(false);
    // A press grabs the pointer through the button's drawing window: the frame must be mapped.
    ASSERT_TRUE(UiTest::WaitUntilPlaced(WindowOf(host, 121))) << "the host frame was never placed";

    Click(WindowOf(host, 121));
    // Posted, not sent: nothing yet while the click is being handled.
    EXPECT_TRUE(host.m_Screen.m_aMessages.empty());
    ASSERT_TRUE(UiTest::WaitFor([&] { return !host.m_Screen.m_aMessages.empty(); }));
    EXPECT_EQ(host.m_Screen.m_aMessages[0].nCtrlID, 121);
    EXPECT_EQ(host.m_Screen.m_aMessages[0].nMsgID, 110);
    // A plain button has no state to tell, so its report has no properties, unlike a check box's,
    // which adds Checked.
    EXPECT_TRUE(host.m_Screen.m_aMessages[0].properties.empty());
    EXPECT_TRUE(host.Relayed(wxEVT_LEFT_DOWN).empty());
}

TEST(CtrlWindows, AReportForADeletedControlIsDropped)
{
    CTestHost host("deleted control");
    CVYXCtrlButton& button = host.m_Screen.Add<CVYXCtrlButton>(121, {40, 30, 140, 55});
    host.MakeWindows(false);
    ASSERT_TRUE(UiTest::WaitUntilPlaced(WindowOf(host, 121))) << "the host frame was never placed";
    // This leaves a report in the queue. No events are run before the control is removed, so its
    // delivery is certain to come after the control has gone.
    Click(WindowOf(host, 121));
    button.DestroyWindow();
    // The control list owns the button, so the reference above is dead from here on. The window
    // has to be destroyed first, while the control still exists to do it.
    host.m_Screen.GetControls().clear();
    // Whatever the click and the destruction queued has run: still no message.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_TRUE(host.m_Screen.m_aMessages.empty());
}

TEST(CtrlWindows, CheckBoxReportsCheckedAndADoubleClickTogglesTwice)
{
    CTestHost host("check box");
    CVYXCtrlCheckBox& box = host.m_Screen.Add<CVYXCtrlCheckBox>(1001, {40, 30, 240, 50});
    box.SetText("Install the extras");
    host.MakeWindows(false);
    wxWindow* window = WindowOf(host, 1001);

    Click(window);
    // The messages are never cleared in this test, so the counts add up: one after the first
    // click, three after the next two.
    ASSERT_TRUE(UiTest::WaitFor([&] { return host.m_Screen.m_aMessages.size() == 1; }));
    EXPECT_EQ(host.m_Screen.m_aMessages[0].nMsgID, 110);
    EXPECT_EQ(Property(host.m_Screen.m_aMessages[0], "Checked"), "true");
    EXPECT_EQ(box.GetChecked(), 1);

    // Down, up, double click, up: two clicks at once, no pause.
    Click(window);
    // wx sends the second of two quick presses as a double click in place of a left-down. A box
    // that heeded only left-down would miss it. From checked, the plain click gives false and the
    // double click true, so the box ends at 1 again.
    Mouse(window, wxEVT_LEFT_DCLICK, wxPoint(5, 5));
    Mouse(window, wxEVT_LEFT_UP, wxPoint(5, 5));
    ASSERT_TRUE(UiTest::WaitFor([&] { return host.m_Screen.m_aMessages.size() == 3; }));
    EXPECT_EQ(Property(host.m_Screen.m_aMessages[1], "Checked"), "false");
    EXPECT_EQ(Property(host.m_Screen.m_aMessages[2], "Checked"), "true");
    EXPECT_EQ(box.GetChecked(), 1);
}

TEST(CtrlWindows, ComboSelectionReportsCurSelAndText)
{
    CTestHost host("combo");
    CVYXCtrlComboBox& combo = host.m_Screen.Add<CVYXCtrlComboBox>(401, {40, 30, 240, 130});
    combo.m_nComboType = 2;
    combo.SetItemsText("Red\r\nGreen");
    host.MakeWindows(false);
    wxWindow* window = WindowOf(host, 401);
    // Starting without a selection makes Down land on the first item. Setting it from code must
    // not report anything, as message 0 is expected to be the key's.
    combo.GetComboBoxWindow()->SetCurSel(-1);

    Key(window, WXK_DOWN);
    ASSERT_TRUE(UiTest::WaitFor([&] { return host.m_Screen.m_aMessages.size() == 1; }));
    EXPECT_EQ(host.m_Screen.m_aMessages[0].nMsgID, 130);
    // Reports count items from 1, so Red, the first of the two, is 1.
    EXPECT_EQ(Property(host.m_Screen.m_aMessages[0], "CurSel"), "1");
    EXPECT_EQ(Property(host.m_Screen.m_aMessages[0], "Text"), "Red");

    auto* wnd = dynamic_cast<CCtrlComboBoxWnd*>(window);
    ASSERT_NE(wnd, nullptr);
    wnd->SelectByUser(-1);
    ASSERT_TRUE(UiTest::WaitFor([&] { return host.m_Screen.m_aMessages.size() == 2; }));
    // No selection is reported as -1 and not shifted to 0, and Text is still sent, only empty.
    EXPECT_EQ(Property(host.m_Screen.m_aMessages[1], "CurSel"), "-1");
    EXPECT_EQ(Property(host.m_Screen.m_aMessages[1], "Text"), "");
}

TEST(CtrlWindows, ListsHandTheirContentsBackWithValues)
{
    CTestHost host("lists");
    CVYXCtrlListBox& plain = host.m_Screen.Add<CVYXCtrlListBox>(1101, {20, 20, 200, 120});
    CVYXCtrlListBox& checks = host.m_Screen.Add<CVYXCtrlListBox>(1102, {220, 20, 400, 120});
    checks.m_nListType = 1;
    for (CVYXCtrlListBox* list : {&plain, &checks}) {
        // Index -1 appends, so the items stand in the order One, Two.
        list->InsertItem(-1, "One");
        list->InsertItem(-1, "Two");
        CListBoxItem two("Two");
        two.m_strData = "value-2";
        // Items are numbered from 1 here: 2 replaces Two, which the checks below find at
        // GetItems()[1] with its value.
        list->SetItem(2, two, true);
    }
    host.MakeWindows(false);

    // The second item clicked in each; the check list's box clicked too.
    Click(WindowOf(host, 1101), wxPoint(40, 25));
    // In both lists y = 25 falls on the second row; x = 40 is over the text and x = 6 over the
    // check box. The text click must only select: if it toggled as well, the box click would undo
    // it and the item would end at 0 instead of 1.
    Click(WindowOf(host, 1102), wxPoint(40, 25));
    Click(WindowOf(host, 1102), wxPoint(6, 25));
    // The windows go once the check list's posted report of its box click has come.
    ASSERT_TRUE(UiTest::WaitFor([&] {
        const auto& seen = host.m_Screen.m_aMessages;
        return std::any_of(seen.begin(), seen.end(),
                           [](const CSeenMessage& m) { return m.nMsgID == 110 && m.nCtrlID == 1102; });
    })) << "the check list never reported its box click";
    // From here on the items can be read only from the controls, so the checks below see what the
    // windows handed back: selection, check state and the value that was never shown.
    host.m_Screen.DestroyWindows();

    ASSERT_EQ(plain.GetItems().size(), 2u);
    EXPECT_FALSE(plain.GetItems()[0]->m_bSelected);
    EXPECT_TRUE(plain.GetItems()[1]->m_bSelected);
    // Clicking an item of a plain list selects it without checking it.
    EXPECT_EQ(plain.GetItems()[1]->m_nChecked, 0);
    EXPECT_EQ(plain.GetItems()[1]->m_strData, "value-2");
    ASSERT_EQ(checks.GetItems().size(), 2u);
    EXPECT_EQ(checks.GetItems()[1]->m_nChecked, 1);
    EXPECT_EQ(checks.GetItems()[0]->m_nChecked, 0);
    EXPECT_EQ(checks.GetItems()[1]->m_strData, "value-2");
    // The selection change and the item's own report reached the screen.
    const auto& messages = host.m_Screen.m_aMessages;
    // Other reports may lie between these, so the test looks for each one anywhere in the list and
    // does not fix their order.
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                            [](const CSeenMessage& m) { return m.nMsgID == 130; }));
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const CSeenMessage& m) {
        return m.nMsgID == 110 && m.nCtrlID == 1102 && Property(m, "Checked") == "true";
    }));
}

TEST(CtrlWindows, TabAndShiftTabMoveAlongTheTabOrder)
{
    CTestHost host("tab order");
    host.m_Screen.Add<CVYXCtrlButton>(121, {20, 20, 120, 45});
    host.m_Screen.Add<CVYXCtrlCheckBox>(1001, {20, 60, 200, 80}).SetText("Box");
    host.m_Screen.Add<CVYXCtrlEditField>(801, {20, 100, 200, 122});
    host.MakeWindows(false);

    // FindFocus answers for the real keyboard focus, which a window in a frame that is not active
    // may not get.
    host.m_pFrame->Raise();
    WindowOf(host, 121)->SetFocus();
    Key(WindowOf(host, 121), WXK_TAB);
    EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == WindowOf(host, 1001); }));
    Key(WindowOf(host, 1001), WXK_TAB);
    // The edit field's window wraps a text control as its first child. Keys go to that child,
    // since it is the one that has the focus while a person types.
    wxWindow* edit = WindowOf(host, 801)->GetChildren().GetFirst()->GetData();
    Key(edit, WXK_TAB, true);
    // One entry for each Tab, true when Shift was held: forward from the button, forward from the
    // check box, back from the edit field.
    EXPECT_EQ(host.m_aTabs, (std::vector<bool>{false, false, true}));
    // Negative check: the edit took no tab character once what the keys queued has run.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the keys' queued work never ran";
    EXPECT_EQ(static_cast<wxTextCtrl*>(edit)->GetValue().Find('\t'), wxNOT_FOUND);
}

TEST(CtrlWindows, ArrowKeysOnARadioButtonGoToTheScreen)
{
    CTestHost host("radio arrows");
    host.m_Screen.Add<CVYXCtrlRadioButton>(501, {20, 20, 200, 40}).SetText("First");
    host.MakeWindows(false);
    for (int key : {WXK_DOWN, WXK_UP, WXK_RIGHT, WXK_LEFT})
        Key(WindowOf(host, 501), key);
    // The screen receives Windows virtual-key codes and not wx's: down 0x28, up 0x26, right 0x27,
    // left 0x25, in the order pressed. They arrive during the key event, so no wait is needed.
    EXPECT_EQ(host.m_aArrows, (std::vector<int>{0x28, 0x26, 0x27, 0x25}));
}

TEST(CtrlWindows, RadioClickChecksWithinItsGroupOnly)
{
    CTestHost host("radio group");
    auto& first = host.m_Screen.Add<CVYXCtrlRadioButton>(501, {20, 20, 200, 40});
    auto& second = host.m_Screen.Add<CVYXCtrlRadioButton>(502, {20, 50, 200, 70});
    auto& other = host.m_Screen.Add<CVYXCtrlRadioButton>(503, {20, 80, 200, 100});
    // The start and end IDs bound a group, both included: 501 to 502 joins the first two buttons,
    // while 503 to 503 leaves the third on its own.
    for (auto* radio : {&first, &second}) {
        radio->m_nStartID = 501;
        radio->m_nEndID = 502;
    }
    other.m_nStartID = other.m_nEndID = 503;
    host.MakeWindows(false);
    // The lone button is checked first, so that the two later clicks would clear it if they
    // ignored the group's bounds.
    Click(WindowOf(host, 503));
    Click(WindowOf(host, 501));
    Click(WindowOf(host, 502));
    // The check states change during the click itself; only the reports are posted, so the wait
    // comes after these checks.
    EXPECT_EQ(first.GetChecked(), 0);
    EXPECT_EQ(second.GetChecked(), 1);
    EXPECT_EQ(other.GetChecked(), 1);
    // Three clicks give three reports. Button 501 losing its check adds none, which makes the last
    // report that of 502.
    ASSERT_TRUE(UiTest::WaitFor([&] { return host.m_Screen.m_aMessages.size() == 3; }));
    EXPECT_EQ(Property(host.m_Screen.m_aMessages[2], "Checked"), "true");
}

TEST(CtrlWindows, ProgressBlocksFollowTheBarsThickness)
{
    CTestHost host("progress");
    host.m_Screen.Add<CVYXCtrlProgressBar>(701, {20, 20, 220, 35});
    auto& rounded = host.m_Screen.Add<CVYXCtrlProgressBar>(702, {20, 50, 220, 65});
    rounded.m_bXPStyleBars = true;
    host.MakeWindows(false);
    auto* plainWnd = dynamic_cast<CCtrlProgressWnd*>(WindowOf(host, 701));
    auto* roundWnd = dynamic_cast<CCtrlProgressWnd*>(WindowOf(host, 702));
    ASSERT_TRUE(plainWnd && roundWnd);
    plainWnd->SetPos(100);
    // Blocks takes the size as an argument, so the layout can be checked without painting. 200 by
    // 15 is also the size of both controls' rectangles.
    EXPECT_EQ(plainWnd->Blocks(wxSize(200, 15)).nBlockLength, 10);
    EXPECT_TRUE(plainWnd->Blocks(wxSize(200, 15)).bPartialLast);
    EXPECT_EQ(roundWnd->Blocks(wxSize(200, 15)).nBlockLength, 8);
    // Full 32-bit bounds, and equal bounds: an empty bar.
    plainWnd->SetRange(-2000000000, 2000000000);
    // The range is 4,000,000,000 wide, more than a signed 32-bit difference can hold. Position 0
    // is its midpoint, so the fill is 98, just under half of the bar's 200; an overflowing
    // subtraction would give something else.
    plainWnd->SetPos(0);
    EXPECT_EQ(plainWnd->Blocks(wxSize(200, 15)).nFilled, 98);
    // Equal bounds leave a range of zero width, which must give no fill and not a division by
    // zero.
    plainWnd->SetRange(7, 7);
    EXPECT_EQ(plainWnd->Blocks(wxSize(200, 15)).nFilled, 0);
    plainWnd->Update();
}

TEST(CtrlWindows, DesignModeKeysGoToTheHostAndNeverScrollThePage)
{
    CTestHost host("browser");
    auto& text = host.m_Screen.Add<CVYXCtrlScrollingText>(301, {20, 20, 300, 120});
    // The HTML flag decides which window class is made, a CWebBrowser2 here, so it has to be set
    // before MakeWindows.
    text.m_bIsHTML = true;
    host.MakeWindows(true);
    auto* browser = dynamic_cast<CWebBrowser2*>(WindowOf(host, 301));
    ASSERT_NE(browser, nullptr);
    wxString page = "<html><body>";
    // 200 paragraphs are far taller than the 100-pixel window. With a short page the scroll check
    // would pass because there was nothing to scroll.
    for (int i = 0; i < 200; ++i)
        page += wxString::Format("<p>Line %d</p>", i);
    browser->SetPage(page + "</body></html>");
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the page's queued layout never ran";
    Key(browser, WXK_PAGEDOWN);
    Key(browser, WXK_DOWN);
    // Negative check: the page has not scrolled once what the keys queued has run.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the keys' queued work never ran";
    EXPECT_EQ(browser->GetViewStart().y, 0);
    ASSERT_EQ(host.Relayed(wxEVT_KEY_DOWN).size(), 2u);
    EXPECT_EQ(host.Relayed(wxEVT_KEY_DOWN)[0].nKeyCode, WXK_PAGEDOWN);
    // Nothing from the network, and no link is followed.
    EXPECT_FALSE(CWebBrowser2::IsLocalAddress("http://example.com/x.png"));
    EXPECT_TRUE(CWebBrowser2::IsLocalAddress("/tmp/page.html"));
    // Calling the hook directly shows that a remote image is refused without any request being
    // made.
    EXPECT_EQ(browser->OnOpeningURL(wxHTML_URL_IMAGE, "https://example.com/a.png", nullptr),
              wxHTML_BLOCK);
}

TEST(CtrlWindows, ScrollingTextReportsScrollsAndTheLastPage)
{
    CTestHost host("scrolling");
    auto& text = host.m_Screen.Add<CVYXCtrlScrollingText>(301, {20, 20, 300, 80});
    text.m_bReadOnly = true;
    std::string lines;
    // Thirty lines do not fit in a window 60 pixels high, so both Down and End have somewhere to
    // go.
    for (int i = 0; i < 30; ++i)
        lines += "Line " + std::to_string(i) + "\r\n";
    text.SetText(lines);
    host.MakeWindows(false);
    auto* window = dynamic_cast<CCtrlScrollingTextWnd*>(WindowOf(host, 301));
    ASSERT_NE(window, nullptr);
    // Drops anything reported while the windows were made, so that the wait below counts only what
    // the keys cause.
    host.m_Screen.m_aMessages.clear();
    Key(window, WXK_DOWN);
    Key(window, WXK_END);
    ASSERT_TRUE(UiTest::WaitFor([&] { return host.m_Screen.m_aMessages.size() >= 2; }));
    const auto& messages = host.m_Screen.m_aMessages;
    // The wait allows more than two messages, so the last two are read from the back: a scroll
    // report, 155, and then the last page's, 160.
    EXPECT_EQ(messages[messages.size() - 2].nMsgID, 155);
    EXPECT_EQ(messages.back().nMsgID, 160);
}

TEST(CtrlWindows, AMaskedFieldTakesOnlyWhatItsMaskAllows)
{
    CTestHost host("masked edit");
    CVYXCtrlEditField field;
    field.SetID(801);
    CMaskedEditWindowSpec desc;
    desc.rect = {20, 20, 200, 44};
    desc.nCtrlID = 801;
    desc.bMasked = true;
    // '#' takes a digit and '?' a letter; '-' and 'x' stand for themselves. Before typing, the
    // open places show the prompt, which gives "__-_x".
    desc.strMask = "##-?x";
    desc.chPrompt = '_';
    // The factory is called directly, without a screen control list. As window is declared after
    // field, it is destroyed before it.
    std::unique_ptr<IMaskedEditWindow> window = host.m_Windows.CreateMaskedEditWindow(field, desc);
    ASSERT_TRUE(window && window->IsWindow());
    EXPECT_EQ(window->GetWindowText(), "__-_x");
    auto* edit = dynamic_cast<wxTextCtrl*>(WindowOf(host, 801)->GetChildren().GetFirst()->GetData());
    ASSERT_NE(edit, nullptr);
    edit->SetInsertionPoint(0);
    // At the first place 'a' is refused, then '4' and '2' fill the digits. The next open place
    // lies behind the '-': '7' is refused there and 'q' accepted, giving "42-qx".
    for (wxChar ch : {wxChar('a'), wxChar('4'), wxChar('2'), wxChar('7'), wxChar('q')}) {
        // The mask filters characters, so this is a char event. Both codes are set because wx
        // keeps the Unicode character apart from the key code.
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = ch;
        event.m_uniChar = ch;
        event.SetEventObject(edit);
        edit->GetEventHandler()->ProcessEvent(event);
    }
    // 'a' and '7' are refused where a digit and a letter belong; the literal 'x' stays.
    EXPECT_EQ(window->GetWindowText(), "42-qx");
}

TEST(CtrlWindows, AGroupBoxKeepsTheDesignModeItWasMadeWith)
{
    CTestHost host("group boxes");
    auto& made = host.m_Screen.Add<CVYXCtrlGroupBox>(1201, {20, 20, 200, 120});
    host.MakeWindows(true);
    // Switched only after the window exists: the click must still be relayed, which shows that the
    // window goes by the mode it was created with.
    made.SetDesignMode(false);
    Click(WindowOf(host, 1201));
    // Exactly one relayed click: counted once what the click queued has run.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the design click's queued work never ran";
    EXPECT_EQ(host.Relayed(wxEVT_LEFT_DOWN).size(), 1u);

    // A second host lives beside the first with the same control ID. WindowOf searches only the
    // given host's panel, so the two do not clash.
    CTestHost preview("group box preview");
    auto& plain = preview.m_Screen.Add<CVYXCtrlGroupBox>(1201, {20, 20, 200, 120});
    preview.MakeWindows(false);
    plain.SetDesignMode(true);
    Click(WindowOf(preview, 1201));
    // Negative check: nothing relayed once what the preview click queued has run.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the preview click's queued work never ran";
    EXPECT_TRUE(preview.Relayed(wxEVT_LEFT_DOWN).empty());
}

TEST(CtrlWindows, DesignModeWindowsNeitherToggleNorScroll)
{
    CTestHost host("design input");
    auto& box = host.m_Screen.Add<CVYXCtrlCheckBox>(1001, {20, 20, 200, 40});
    auto& text = host.m_Screen.Add<CVYXCtrlScrollingText>(301, {20, 50, 300, 100});
    std::string lines;
    for (int i = 0; i < 30; ++i)
        lines += "Line " + std::to_string(i) + "\r\n";
    text.SetText(lines);
    host.MakeWindows(true);
    Click(WindowOf(host, 1001));
    Key(WindowOf(host, 1001), WXK_SPACE);
    Key(WindowOf(host, 301), WXK_PAGEDOWN);
    // Negative check: no toggle, scroll or report once what the input queued has run.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the input's queued work never ran";
    EXPECT_EQ(box.GetChecked(), 0);
    EXPECT_EQ(dynamic_cast<CCtrlScrollingTextWnd*>(WindowOf(host, 301))->GetTopLine(), 0);
    // This also covers what the state check cannot: if the click and the space key both toggled
    // the box, it would be back at 0, but two reports would be here.
    EXPECT_TRUE(host.m_Screen.m_aMessages.empty());
}

TEST(CtrlWindows, WindowsGoneWithTheirHostAreSeenAsGone)
{
    CTestHost host("host gone");
    auto& button = host.m_Screen.Add<CVYXCtrlButton>(121, {20, 20, 120, 45});
    auto& list = host.m_Screen.Add<CVYXCtrlListBox>(1101, {20, 60, 200, 120});
    list.InsertItem(-1, "Kept");
    host.MakeWindows(false);
    ASSERT_TRUE(UiTest::WaitUntilPlaced(WindowOf(host, 121))) << "the host frame was never placed";
    Click(WindowOf(host, 121));
    // Deletes the windows from the wx side without telling the controls, as happens when a host
    // closes first. The click's report is still queued at this point.
    host.m_pPanel->DestroyChildren();
    // Either answer counts as gone: no window at all, or one that says it is no longer a window.
    EXPECT_FALSE(button.GetButtonWindow() && button.GetButtonWindow()->IsWindow());
    // The control has to keep taking calls, storing the text without reaching for the deleted
    // window. DestroyWindows then has to cope with windows that no longer exist.
    button.SetText("Still a control");
    host.m_Screen.DestroyWindows();
    // Negative check: the posted report has had its turn once the calls queued so far have run.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the click's queued report never ran";
    // The click's report found its window gone; the list keeps the items it had.
    EXPECT_TRUE(host.m_Screen.m_aMessages.empty());
    // Reading items back from a vanished window must neither empty the control's list nor add to
    // it.
    ASSERT_EQ(list.GetItems().size(), 1u);
    EXPECT_EQ(list.GetItems()[0]->m_strText, "Kept");
}

TEST(CtrlWindows, TheFactoryMeasuresAndAnswersThemeQuestions)
{
    CTestHost host("factory");
    CWxCtrlWindows& windows = host.m_Windows;
    CQMFont font;
    CSize shortText, longText;
    ASSERT_TRUE(windows.MeasureText(font, "Next", shortText));
    ASSERT_TRUE(windows.MeasureText(font, "Next and next again", longText));
    EXPECT_GT(shortText.cx, 0);
    EXPECT_GT(shortText.cy, 0);
    EXPECT_GT(longText.cx, shortText.cx);
    // The height of a single line comes from the font and not from the length of the text.
    EXPECT_EQ(longText.cy, shortText.cy);
    EXPECT_GE(windows.GetBorderWidth(), 1);

    // Both start equal, so the comparison below also fails if the call succeeds without writing
    // them.
    uint32_t nBackground = 1, nBar = 1;
    EXPECT_TRUE(windows.IsAppThemed());
    EXPECT_TRUE(windows.GetThemeProgressColors(nBackground, nBar));
    EXPECT_NE(nBackground, nBar);
    // The theme object is global and shared with other tests, so it is switched back on at the
    // end. The checks in between are EXPECTs, because a failing ASSERT would return early and
    // leave it off.
    g_uxThemeColors.SetAppThemed(false);
    // A value the call must leave alone: when theming is off it returns false and writes neither
    // output.
    uint32_t nUntouched = 7;
    EXPECT_FALSE(windows.IsAppThemed());
    EXPECT_FALSE(windows.GetThemeProgressColors(nUntouched, nUntouched));
    EXPECT_EQ(nUntouched, 7u);
    g_uxThemeColors.SetAppThemed(true);
}
