/*
 * Builds one screen holding thirteen control windows and checks that they can be seen, in a saved
 * screenshot of the frame and in bitmaps that the windows paint themselves. The screenshot tests
 * go through Shoot, which fills the screen, makes the windows, gives some of them content, waits
 * for the events to settle, saves the picture and then checks layout and painting. The bitmap test
 * uses the same controls but leaves out the screenshot. The control ids tie the steps together,
 * since later code finds its controls by the ids given when they were added.
 */
#include "ctrl_windows_host.h"

#include "screens/ui/ctrl_progress_wnd.h"
#include "screens/ui/ctrl_window_helpers.h"
#include "screens/ui/paintable_window.h"
#include "screens/ui/ux_theme_colors.h"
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
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <vector>

namespace {

// One window of each kind, as a screen would hold them.
void AddOneOfEach(CRecordingScreen& screen)
{
    // Rectangles are left, top, right, bottom, so this box is 490 by 370 and the others must fit
    // inside it without touching each other. Add numbers the tab order by call order: this box
    // gets 0, the last bar 12. A new control also changes the counts 12 and 13 that the tests
    // expect.
    screen.Add<CVYXCtrlGroupBox>(1201, {10, 10, 500, 380}).SetText("Options");
    screen.Add<CVYXCtrlButton>(121, {30, 40, 150, 66}).SetText("&Browse...");
    screen.Add<CVYXCtrlButton>(kCtrlIDNext, {160, 40, 270, 66}).SetText("&Next >");
    screen.Add<CVYXCtrlCheckBox>(1001, {30, 80, 260, 100}).SetText("Create a desktop shortcut");
    auto& radio = screen.Add<CVYXCtrlRadioButton>(501, {30, 105, 260, 125});
    radio.SetText("Install for all users");
    radio.m_bGroup = true;
    auto& edit = screen.Add<CVYXCtrlEditField>(801, {30, 135, 260, 158});
    edit.SetText("C:\\Program Files\\Example");
    auto& combo = screen.Add<CVYXCtrlComboBox>(401, {280, 40, 480, 66});
    // The literal is split after \xE7 because a hex escape takes in every hex digit that follows,
    // and the "a" of "ais" is one.
    combo.SetItemsText("English\r\nDeutsch\r\nFran\xE7" "ais");
    combo.SetText("English");
    auto& list = screen.Add<CVYXCtrlListBox>(1101, {280, 80, 480, 160});
    list.SetItemsText("Program files\r\nHelp files\r\nSamples");
    auto& checks = screen.Add<CVYXCtrlListBox>(1102, {280, 170, 480, 250});
    checks.m_nListType = 1;
    checks.SetItemsText("Core\r\nPlug-ins\r\nDocumentation");
    auto& text = screen.Add<CVYXCtrlScrollingText>(301, {30, 170, 260, 250});
    text.m_bReadOnly = true;
    text.SetText("This program is free to try for thirty days. After that, please buy a licence "
                 "or remove it from your computer.\r\nThank you for trying it.");
    // This control gets no text here; Shoot loads its page once the window exists.
    auto& html = screen.Add<CVYXCtrlScrollingText>(302, {30, 260, 260, 370});
    html.m_bIsHTML = true;
    auto& bar = screen.Add<CVYXCtrlProgressBar>(701, {280, 270, 480, 288});
    bar.SetText("Copying");
    auto& rounded = screen.Add<CVYXCtrlProgressBar>(702, {280, 300, 480, 318});
    rounded.m_bXPStyleBars = true;
}

// A style with custom colours (COLORREF values), so that the preview shows that look.
void UseCustomColours(CStyleData& style)
{
    style.m_bCustomColors = true;
    // A COLORREF holds blue, green, red from the high byte down, so 0x402000 is red 0, green 0x20,
    // blue 0x40: a dark blue.
    style.m_aColors[kStyleBodyText] = 0x402000;
    style.m_aColors[kStyleControlBg] = 0xFFF8F0;
    style.m_aColors[kStyle3DFace] = 0xE8D8C8;
    style.m_aColors[kStyle3DHighlight] = 0xFFFFFF;
    style.m_aColors[kStyle3DLight] = 0xF0E8E0;
    style.m_aColors[kStyle3DShadow] = 0xA08060;
    style.m_aColors[kStyleButtonText] = 0x301000;
    style.m_aColors[kStyleControlText] = 0x200000;
    style.m_aColors[kStyleDisabledText] = 0x808080;
    style.m_aColors[kStyleProgress] = 0x30A040;
    style.m_aColors[kStyle3DDarkShadow] = 0x403020;
}

// What a person sees of the windows: each inside the window that shows them, none over another
// (the group box frames the others), and each with something drawn in it, not a blank patch.
void ExpectLaidOutAsAPersonSeesIt(wxWindow& panel)
{
    std::vector<wxWindow*> windows;
    for (wxWindow* child : panel.GetChildren()) {
        if (child->GetId() != WxIdOfCtrl(1201))
            windows.push_back(child);
    }
    // Thirteen controls less the group box. A mismatch ends this function, but the calling test
    // carries on.
    ASSERT_EQ(windows.size(), 12u);
    const wxRect visible(panel.GetClientSize());
    for (size_t i = 0; i < windows.size(); ++i) {
        const wxRect rect = windows[i]->GetRect();
        EXPECT_TRUE(visible.Contains(rect)) << windows[i]->GetId() << " goes past the edge";
        // Starting at i + 1 compares each pair once, 66 pairs for twelve windows.
        for (size_t j = i + 1; j < windows.size(); ++j)
            EXPECT_FALSE(rect.Intersects(windows[j]->GetRect()))
                << windows[i]->GetId() << " overlaps " << windows[j]->GetId();
        auto* paintable = dynamic_cast<IPaintableWindow*>(windows[i]);
        ASSERT_NE(paintable, nullptr);
        wxBitmap bitmap(rect.GetSize());
        {
            // The inner block ends the DC's life, which releases the bitmap before it is converted
            // to an image.
            wxMemoryDC dc(bitmap);
            paintable->Paint(dc, wxRect(rect.GetSize()));
        }
        const wxImage image = bitmap.ConvertToImage();
        // One pixel that differs from the top left one is enough, and both loops stop there. A
        // window filled with a single colour fails.
        bool varied = false;
        for (int y = 0; y < image.GetHeight() && !varied; ++y) {
            for (int x = 0; x < image.GetWidth() && !varied; ++x)
                varied = image.GetRed(x, y) != image.GetRed(0, 0) ||
                         image.GetGreen(x, y) != image.GetGreen(0, 0) ||
                         image.GetBlue(x, y) != image.GetBlue(0, 0);
        }
        EXPECT_TRUE(varied) << windows[i]->GetId() << " shows nothing";
    }
}

void Shoot(bool bDesignMode, const std::string& name)
{
    CTestHost host(name, wxSize(540, 440));
    AddOneOfEach(host.m_Screen);
    // The colours go into the style before MakeWindows, so they are already set when the layout
    // runs and the windows are created.
    if (!bDesignMode)
        UseCustomColours(host.m_Screen.m_Style);
    host.MakeWindows(bDesignMode);
    for (int32_t nID : {701, 702}) {
        auto* bar = dynamic_cast<CCtrlProgressWnd*>(host.m_pPanel->FindWindow(WxIdOfCtrl(nID)));
        ASSERT_NE(bar, nullptr);
        bar->SetPos(nID == 701 ? 45 : 100);
    }
    // The control must exist, but its window may be of another kind or null: the cast then gives
    // null and the page is not loaded.
    if (auto* browser = dynamic_cast<IWebBrowserWnd*>(
            static_cast<CVYXCtrlScrollingText*>(host.m_Screen.FindControlByID(302))->GetWindow()))
        browser->LoadHtml("<html><body><h3>Welcome</h3><p>This <b>HTML</b> text shows in the "
                          "page.</p></body></html>");
    auto* list = static_cast<CVYXCtrlListBox*>(host.m_Screen.FindControlByID(1101));
    if (auto* window = dynamic_cast<IListBoxWindow*>(list->GetWindow()))
        window->SetCurSel(1);
    auto* checks = static_cast<CVYXCtrlListBox*>(host.m_Screen.FindControlByID(1102));
    if (auto* window = dynamic_cast<IListBoxWindow*>(checks->GetWindow())) {
        // Items 0 and 2 get two different nonzero states and item 1 is left alone, so the picture
        // shows the rows in differing states.
        window->SetCheck(0, 1);
        window->SetCheck(2, 2);
    }
    // The host waited for its frame before these windows existed, so wait again and let queued
    // events run before taking the picture.
    EXPECT_TRUE(UiTest::WaitUntilPlaced(host.m_pFrame));
    EXPECT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_FALSE(UiTest::SaveScreenshot(host.m_pFrame, name).empty());
    ExpectLaidOutAsAPersonSeesIt(*host.m_pPanel);
}

} // namespace

TEST(CtrlWindowScreenshots, DesignMode)
{
    Shoot(true, "ctrl_windows_design");
}

TEST(CtrlWindowScreenshots, Preview)
{
    Shoot(false, "ctrl_windows_preview");
}

// Every window pictures itself into a memory bitmap, as a screen's thumbnail needs.
TEST(CtrlWindowScreenshots, EveryWindowPaintsIntoABitmap)
{
    CTestHost host("bitmaps");
    AddOneOfEach(host.m_Screen);
    host.MakeWindows(true);
    int nPainted = 0;
    // The group box is included here, hence 13 windows and not 12.
    for (wxWindow* child : host.m_pPanel->GetChildren()) {
        auto* window = dynamic_cast<IPaintableWindow*>(child);
        ASSERT_NE(window, nullptr) << child->GetId();
        const wxSize size = child->GetClientSize();
        wxBitmap bitmap(size);
        wxMemoryDC dc(bitmap);
        // Red marks the pixels that Paint leaves untouched.
        dc.SetBackground(*wxRED_BRUSH);
        dc.Clear();
        window->Paint(dc, wxRect(size));
        // The bitmap must leave the DC before it is converted, as the DC is still alive here.
        dc.SelectObject(wxNullBitmap);
        // Something was drawn over the whole area: no red pixel in the middle.
        const wxImage image = bitmap.ConvertToImage();
        // A client area of 120 by 26 is sampled at 60, 13.
        const int x = size.GetWidth() / 2, y = size.GetHeight() / 2;
        EXPECT_FALSE(image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0) << child->GetId();
        ++nPainted;
    }
    EXPECT_EQ(nPainted, 13);
}

// Without the visual style: the classic edges and boxes in the system's colours.
TEST(CtrlWindowScreenshots, ClassicLook)
{
    // The flag is global, so it is set back to true for the tests that follow. A failed ASSERT
    // inside Shoot returns only from Shoot, so that line still runs.
    g_uxThemeColors.SetAppThemed(false);
    Shoot(true, "ctrl_windows_classic");
    g_uxThemeColors.SetAppThemed(true);
}
