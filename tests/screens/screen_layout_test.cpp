/*
 * Checks the rectangles a screen is divided into, the list of items it is painted with, the choice
 * of its default button and the tab order of its controls. Fakes stand in for the host, the text
 * measuring and the control windows, so the expected pixels are fixed numbers. The painter tests
 * call Layout before BuildPaintItems, because the item rectangles follow from the banner, body and
 * footer of that layout. The button and tab order tests need no layout and work on controls put
 * straight into the screen's list.
 */
#include "screens/ctrl_window.h"
#include "screens/screen_default_button.h"
#include "screens/screen_painter.h"
#include "screens/screen_tab_order.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

#include "foundation/simple_image.h"
#include "platform/sys_color.h"
#include "fake_screen_host.h"
#include "fake_text_measurer.h"

#include <gtest/gtest.h>

namespace {

// A screen with one default-language table holding the base texts.
class CTextScreen : public CVYXScreenBase {
public:
    // The language selected at the end is the primary language 9 of the one table, so the painter
    // tests find the base texts, such as "Header" and "Subheader", through the selector.
    CTextScreen()
    {
        auto table = std::make_unique<CVYXLanguageFile>();
        table->m_Language.m_nPrimary = 9;
        table->m_Language.m_bDefault = 1;
        AddDefaultTexts(table->m_aMessages);
        m_aLanguageFiles.push_back(std::move(table));
        m_LanguageSelector.SelectLanguage(9, {});
    }
};

// One banner style and outer rectangle with the four rectangles Layout must derive from them. The
// control area is the body shrunk by 15 pixels on each side.
struct GeometryCase {
    int32_t nBannerStyle;
    CRect screen;
    CRect banner;
    CRect body;
    CRect footer;
    CRect controlArea;
};

} // namespace

TEST(ScreenLayout, BannerStylesDivideTheScreen)
{
    // The footer takes the bottom 50 pixels: with a height of 480 it starts at 430. A top banner
    // ends at 63 and the body runs from 64 to 429, so the control area is 64 + 15 = 79 to 429 - 15
    // = 414. Beside a side banner the body reaches 430, one pixel further than with the other
    // styles. The fifth case is the fourth moved by 20 and 10, so the screen's origin must be
    // carried into each rectangle.
    const GeometryCase cases[] = {
        {kBannerTop, {0, 0, 640, 480}, {0, 0, 640, 63}, {0, 64, 640, 429}, {0, 430, 640, 480},
         {15, 79, 625, 414}},
        {kBannerSide, {0, 0, 640, 480}, {0, 0, 167, 430}, {168, 0, 640, 430}, {0, 430, 640, 480},
         {183, 15, 625, 415}},
        {kBannerNone, {0, 0, 640, 480}, {0, 0, 640, 480}, {0, 0, 640, 429}, {0, 430, 640, 480},
         {15, 15, 625, 414}},
        {kBannerTop, {0, 0, 497, 362}, {0, 0, 497, 63}, {0, 64, 497, 311}, {0, 312, 497, 362},
         {15, 79, 482, 296}},
        {kBannerTop, {20, 10, 517, 372}, {20, 10, 517, 73}, {20, 74, 517, 321},
         {20, 322, 517, 372}, {35, 89, 502, 306}},
        // A style the reader accepted but that has no geometry of its own: laid out as none.
        {7, {0, 0, 640, 480}, {0, 0, 640, 480}, {0, 0, 640, 429}, {0, 430, 640, 480},
         {15, 15, 625, 414}},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "banner style " << c.nBannerStyle << " width "
                                        << c.screen.Width());
        CVYXScreenBase screen;
        screen.m_nBannerStyle = c.nBannerStyle;
        // The host's one-pixel rectangle matches no case, so a layout that took it instead of the
        // rectangle passed in design mode would fail here.
        CFakeScreenHost host({0, 0, 1, 1});
        screen.Layout(&host, true, c.screen, 0);
        EXPECT_EQ(screen.GetScreenRect(), c.screen);
        EXPECT_EQ(screen.GetBannerRect(), c.banner);
        EXPECT_EQ(screen.GetBodyRect(), c.body);
        EXPECT_EQ(screen.GetFooterRect(), c.footer);
        EXPECT_EQ(screen.GetControlArea(), c.controlArea);
    }
}

TEST(ScreenLayout, OutsideDesignModeTheParentsClientRectangleCounts)
{
    CVYXScreenBase screen;
    CFakeScreenHost host({0, 0, 640, 480});
    // The passed 497 by 362 rectangle must be ignored: the footer starts at 480 - 50 = 430, from
    // the host's height, and not at 362 - 50 = 312.
    screen.Layout(&host, false, {0, 0, 497, 362}, 0);
    EXPECT_EQ(screen.GetFooterRect(), (CRect{0, 430, 640, 480}));
}

TEST(ScreenPainter, TopBannerLayersInOrder)
{
    // The measurer is not handed to the painter, yet it decides the text sizes, so it has to live
    // for as long as paint items are built.
    CFakeTextMeasurer measurer;
    CTextScreen screen;
    CFakeScreenHost host;
    screen.Layout(&host, true, {0, 0, 497, 362}, 0);

    // The last argument moves each item: the 63 pixel banner becomes 50 to 113, its separator
    // lines take the two rows from 111, and the header starts 10 pixels in, at 110 and 60. The
    // subheader starts 5 below the header's bottom, 71 + 5 = 76, and stops above the separator at
    // 111.
    const auto items = CScreenPainter::BuildPaintItems(screen, {}, {100, 50});
    const uint32_t face = GetSysColor(COLOR_BTNFACE);
    const uint32_t dark = GetSysColor(COLOR_BTNSHADOW);
    const uint32_t light = GetSysColor(COLOR_BTNHIGHLIGHT);
    struct Expected {
        ScreenPaintKind kind;
        CRect rect;
        uint32_t color;
        const char* text;
    };
    // Default GUI font: 11 high, so 5 wide per character with the fake measurer; the bold
    // header "Header" is 30 wide and one 11-pixel line high.
    const Expected expected[] = {
        {ScreenPaintKind::Fill, {100, 50, 597, 412}, face, ""},
        {ScreenPaintKind::Fill, {100, 50, 597, 113}, 0xFFFFFF, ""},
        {ScreenPaintKind::Fill, {100, 111, 597, 112}, dark, ""},
        {ScreenPaintKind::Fill, {100, 112, 597, 113}, light, ""},
        {ScreenPaintKind::Text, {110, 60, 140, 71}, 0, "Header"},
        {ScreenPaintKind::Text, {115, 76, 597, 111}, 0, "Subheader"},
        {ScreenPaintKind::Fill, {100, 362, 597, 412}, face, ""},
        {ScreenPaintKind::Fill, {100, 363, 597, 364}, dark, ""},
        {ScreenPaintKind::Fill, {100, 364, 597, 365}, light, ""},
    };
    // An assertion that ends the test, since the loop and the font checks below index into the
    // items.
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].kind, expected[i].kind);
        EXPECT_EQ(items[i].rect, expected[i].rect);
        EXPECT_EQ(items[i].crColor, expected[i].color);
        EXPECT_EQ(items[i].strText, expected[i].text);
    }
    EXPECT_EQ(items[4].font.m_nWeight, 700);
    EXPECT_EQ(items[5].font.m_nWeight, 400);
}

TEST(ScreenPainter, StyleColoursFlagsAndImages)
{
    CFakeTextMeasurer measurer;
    CTextScreen screen;
    screen.m_nBannerStyle = kBannerSide;
    CStyleData& style = screen.m_Style;
    style.m_bCustomColors = true;
    style.m_aColors[kStyleBodyBg] = 0x112233;
    style.m_bBodyImageFill = true;
    style.m_bFooterSeparator = false;
    screen.GetControls().push_back(std::make_unique<CVYXCtrlBase>(kCtrlStaticText));
    CFakeScreenHost host;
    screen.Layout(&host, true, {0, 0, 497, 362}, 0);

    CSimpleImage unloaded;
    const auto items = CScreenPainter::BuildPaintItems(
        screen, {&unloaded, &unloaded, nullptr}, {});
    // Body colour, then no footer fill (the body image fills the screen), no separator, no
    // images that are not loaded, and the control last.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].crColor, 0x112233u);
    EXPECT_EQ(items[1].kind, ScreenPaintKind::Control);
    EXPECT_EQ(items[1].pControl, screen.GetControls()[0].get());
}

TEST(ScreenPainter, HeaderStopsAboveTheSeparatorAndUnmeasurableTextIsEmpty)
{
    CFakeTextMeasurer measurer;
    CTextScreen screen;
    // 60 words of 50 pixels: 8 to a line of the 487 pixels, 8 lines of 11 pixels.
    std::string header;
    for (int i = 0; i < 60; ++i)
        header += "wwwwwwwwww ";
    screen.GetLanguageSelector().SetText("IDS_HEADER_TEXT", header);
    CFakeScreenHost host;
    screen.Layout(&host, true, {0, 0, 497, 362}, 0);
    auto items = CScreenPainter::BuildPaintItems(screen, {}, {});
    // Eight words and the seven spaces between them are 8 * 50 + 7 * 5 = 435 wide, so the right
    // edge is 445. Eight lines would end at 10 + 88 = 98, but the separator cuts the header off at
    // 63 - 2 = 61.
    EXPECT_EQ(items[4].rect, (CRect{10, 10, 445, 61}));
    // The subheader still starts 5 below the header, at 66, while its bottom stays at 61. The
    // rectangle is upside down and is kept that way, not dropped from the list.
    EXPECT_EQ(items[5].rect, (CRect{15, 66, 497, 61}));

    measurer.m_bFail = true;
    items = CScreenPainter::BuildPaintItems(screen, {}, {});
    // With no measured size the header keeps the full width to 497 but has no height.
    EXPECT_EQ(items[4].rect, (CRect{10, 10, 497, 10}));
}

namespace {

class CFakeWindow : public ICtrlWindow {
public:
    bool IsWindow() const override { return m_bLive; }
    void Show(bool) override {}
    void Enable(bool) override {}
    void Move(const CRect&) override {}
    bool m_bLive = true;
};

class CWindowedControl : public CVYXCtrlBase {
public:
    CWindowedControl(int32_t nType, int32_t nID, bool bWindow, int32_t nTabOrder = 0)
        : CVYXCtrlBase(nType)
    {
        SetID(nID);
        SetTabOrder(nTabOrder);
        if (bWindow)
            m_pWindow = std::make_unique<CFakeWindow>();
    }
    ICtrlWindow* GetWindow() const override { return m_pWindow.get(); }
    std::unique_ptr<CFakeWindow> m_pWindow;
};

// The returned reference stays valid while more controls are added, because the list holds
// pointers and the control itself does not move.
CWindowedControl& AddControl(CVYXScreenBase& screen, int32_t nType, int32_t nID, bool bWindow,
                             int32_t nTabOrder = 0)
{
    screen.GetControls().push_back(
        std::make_unique<CWindowedControl>(nType, nID, bWindow, nTabOrder));
    return static_cast<CWindowedControl&>(*screen.GetControls().back());
}

} // namespace

TEST(ScreenDefaultButton, FocusedNavigationButtonElseTheFirstUsableInOrder)
{
    CVYXScreenBase screen;
    // The buttons are added in another order than they are chosen in, so the list order cannot
    // produce the expected results.
    CWindowedControl& help = AddControl(screen, kCtrlButton, kCtrlIDHelp, true);
    CWindowedControl& back = AddControl(screen, kCtrlButton, kCtrlIDBack, true);
    CWindowedControl& next = AddControl(screen, kCtrlButton, kCtrlIDNext, true);
    CWindowedControl& cancel = AddControl(screen, kCtrlButton, kCtrlIDCancel, true);
    CWindowedControl& other = AddControl(screen, kCtrlButton, 121, true);

    EXPECT_EQ(CScreenDefaultButton::Choose(screen, nullptr), kCtrlIDNext);
    EXPECT_EQ(CScreenDefaultButton::Choose(screen, back.GetWindow()), kCtrlIDBack);
    // A focused button that is not a navigation button leaves the choice to the order.
    EXPECT_EQ(CScreenDefaultButton::Choose(screen, other.GetWindow()), kCtrlIDNext);
    next.SetEnabled(false);
    EXPECT_EQ(CScreenDefaultButton::Choose(screen, nullptr), kCtrlIDCancel);
    cancel.SetVisible(false);
    EXPECT_EQ(CScreenDefaultButton::Choose(screen, nullptr), kCtrlIDBack);
    // Back is still passed as the focused window, but a window that is no longer live does not
    // count, so neither the focus nor the order may pick it.
    back.m_pWindow->m_bLive = false;
    EXPECT_EQ(CScreenDefaultButton::Choose(screen, back.GetWindow()), kCtrlIDHelp);
    help.m_pWindow.reset();
    // Button 121 is still usable here, but it is not a navigation button, so the answer is 0 for
    // none.
    EXPECT_EQ(CScreenDefaultButton::Choose(screen, nullptr), 0);
}

TEST(ScreenTabOrder, WindowsInAscendingTabOrderAndTheOneTimeSort)
{
    CVYXScreenBase screen;
    const int32_t tabOrders[] = {5, -10, 5, 0, -10};
    for (size_t i = 0; i < std::size(tabOrders); ++i)
        AddControl(screen, kCtrlEditField, 821 + static_cast<int32_t>(i), false, tabOrders[i]);

    std::vector<int32_t> ids;
    for (CVYXCtrlBase* control : CScreenTabOrder::ControlsInTabOrder(screen))
        ids.push_back(control->GetID());
    // Equal tab orders keep their list order: 822 and 825 share -10, then comes 824 with 0, then
    // 821 and 823 share 5. Negative values sort before zero.
    const std::vector<int32_t> expected = {822, 825, 824, 821, 823};
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(screen.GetControls()[0]->GetID(), 821); // the list itself is unchanged

    CFakeScreenHost host;
    CScreenTabOrder::CreateControlWindows(screen, &host, {3, 4}, {});
    for (const auto& control : screen.GetControls()) {
        EXPECT_EQ(control->GetScreen(), &screen);
        EXPECT_EQ(control->GetOrigin(), (CPoint{3, 4}));
    }

    CScreenTabOrder::SortControlsByTabOrder(screen);
    ids.clear();
    for (const auto& control : screen.GetControls())
        ids.push_back(control->GetID());
    // Sorting the list itself must give the same order as the lookup above, ties included.
    EXPECT_EQ(ids, expected);
}
