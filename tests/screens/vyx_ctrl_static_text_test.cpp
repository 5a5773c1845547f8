/*
 * Checks a text label that has no window of its own: the label describes how to draw itself, and
 * its mnemonic sends the focus to a control behind it in the screen's list. Create ties a label to
 * a host and a screen, and the tests then change its state and read what the fake windows
 * recorded, such as repainted rectangles and focused controls. Font choice and mnemonic matching
 * are checked from tables of cases, without the fixture. The closing test writes a screen with
 * three kinds of control to XML, reads it into a second screen and compares the text of both
 * saves.
 */
#include "screens/vyx_ctrl_static_text.h"

#include "fake_document.h"
#include "fake_text_ctrl_windows.h"

#include "foundation/xml_document.h"
#include "platform/sys_color.h"
#include "screens/control_factory.h"
#include "screens/ctrl_kind_font.h"
#include "screens/mnemonic_match.h"
#include "screens/vyx_ctrl_group_box.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_screen_base.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A test double of any control kind that only has a type, for the controls a label is followed
// by whose own kinds live elsewhere.
class CPlainControl : public CVYXCtrlBase {
public:
    CPlainControl(int32_t nType, int32_t nID, bool bVisible) : CVYXCtrlBase(nType)
    {
        SetID(nID);
        SetVisible(bVisible);
    }
};

// m_label is not in the screen's control list, so it serves the tests that need no neighbours,
// while Place builds a listed label for the mnemonic tests. Members are destroyed in reverse
// order, so m_label goes before the screen and the host it was created with.
class StaticTextOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen.SetDocument(&m_document);
        m_label.SetID(211);
        m_label.SetRect({10, 20, 110, 40}, {0, 0});
        m_label.SetText("&Name:");
    }
    // Puts the label on the screen followed by the controls.
    CVYXCtrlStaticText& Place(std::vector<std::unique_ptr<CVYXCtrlBase>> after)
    {
        auto label = std::make_unique<CVYXCtrlStaticText>();
        label->SetID(211);
        label->SetText("&Name:");
        // Taken before the move, because the list owns the label from then on. The reference dies
        // when the screen's controls are cleared.
        CVYXCtrlStaticText& result = *label;
        // A visible button stands before the label, so a search that began at the front of the
        // list or wrapped around would focus 121 and show up in the tests.
        m_screen.GetControls().push_back(std::make_unique<CPlainControl>(kCtrlButton, 121, true));
        m_screen.GetControls().push_back(std::move(label));
        for (auto& control : after)
            m_screen.GetControls().push_back(std::move(control));
        result.Create(&m_host, &m_screen, {0, 0}, {0, 0});
        return result;
    }

    CFakeDocument m_document;
    CFakeTextCtrlWindows m_ui;
    // The host is built from m_ui, so m_ui has to be declared first.
    CFakeTextCtrlHost m_host{m_ui};
    CVYXScreenBase m_screen;
    CVYXCtrlStaticText m_label;
};

} // namespace

TEST(StaticText, Defaults)
{
    CVYXCtrlStaticText label;
    EXPECT_EQ(label.GetType(), kCtrlStaticText);
    EXPECT_FALSE(label.m_bIsHeading);
    EXPECT_TRUE(label.HasMnemonic());
    EXPECT_EQ(label.GetWindow(), nullptr);
}

// The heading flag picks one of two style fonts when custom fonts are on. With them off the GUI
// font is used, and a heading gets it larger and bold.
TEST(StaticText, Fonts)
{
    CQMFont heading;
    heading.m_strFaceName = "Georgia";
    CQMFont body;
    body.m_strFaceName = "Verdana";
    CQMFont boldGui = DefaultGuiFontDescription();
    boldGui.m_nWeight = 700;
    // 14 * 96 / 72 is 18.67, rounded to 19. The minus sign asks Windows for a character height
    // instead of a cell height.
    boldGui.m_nHeight = -19; // 14 points at 96 pixels per inch
    const struct {
        bool bCustomFonts;
        bool bHeading;
        CQMFont expected;
    } cases[] = {
        {true, true, heading},
        {true, false, body},
        {false, true, boldGui},
        {false, false, DefaultGuiFontDescription()},
    };
    for (const auto& c : cases) {
        // A label keeps the first font it works out, so each case needs a new one.
        CVYXScreenBase screen;
        screen.m_Style.m_bCustomFonts = c.bCustomFonts;
        screen.m_Style.m_aFonts[kStyleHeadingsFont] = heading;
        screen.m_Style.m_aFonts[kStyleStaticTextFont] = body;
        CVYXCtrlStaticText label;
        label.m_bIsHeading = c.bHeading;
        EXPECT_EQ(label.GetFont(&screen), c.expected)
            << "custom " << c.bCustomFonts << " heading " << c.bHeading;
    }
}

// The first GetFont fixes the result, and the later style change goes unnoticed until
// DestroyWindow drops the kept font. Code that changes a style under a live label must therefore
// destroy it first to see the new font.
TEST(StaticText, FontIsMadeOnceUntilDestroyed)
{
    CVYXScreenBase screen;
    CVYXCtrlStaticText label;
    EXPECT_EQ(label.GetFont(&screen), DefaultGuiFontDescription());
    screen.m_Style.m_bCustomFonts = true;
    screen.m_Style.m_aFonts[kStyleStaticTextFont].m_strFaceName = "Verdana";
    EXPECT_EQ(label.GetFont(&screen), DefaultGuiFontDescription());
    label.DestroyWindow();
    EXPECT_EQ(label.GetFont(&screen).m_strFaceName, "Verdana");
}

// A match needs the character right after a single ampersand, since a doubled one stands for a
// literal ampersand. In "A&&N &NAME" the N at index 3 is passed over because two ampersands
// precede it, and the N at index 6 matches. In "X&&" the second ampersand itself counts as the
// character after a single one.
TEST(StaticText, MnemonicMatching)
{
    const struct {
        const char* label;
        char c;
        bool match;
    } cases[] = {
        {"&NAME", 'N', true},
        {"YOUR &NAME", 'N', true},
        {"YOUR &NAME", 'Y', false},
        {"&&NAME", 'N', false},
        {"A&&N &NAME", 'N', true},
        {"NAME &N", 'N', false}, // an occurrence at the start ends the search
        {"", 'N', false},
        {"&", '&', false},
        {"X&&", '&', true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesMnemonic(c.label, c.c), c.match) << c.label;
}

TEST_F(StaticTextOnScreen, CreateMakesNoWindow)
{
    // Create refuses a null screen, and the same label can still be created afterwards.
    EXPECT_FALSE(m_label.Create(&m_host, nullptr, {0, 0}, {0, 0}));
    EXPECT_TRUE(m_label.Create(&m_host, &m_screen, {0, 0}, {0, 0}));
    EXPECT_EQ(m_label.GetWindow(), nullptr);
    EXPECT_EQ(m_ui.m_pTextWnd, nullptr);
}

TEST_F(StaticTextOnScreen, Drawing)
{
    CStaticTextDrawing drawing;
    EXPECT_FALSE(m_label.GetDrawing({0, 0}, drawing)); // no screen yet

    ASSERT_TRUE(m_label.Create(&m_host, &m_screen, {5, 6}, {0, 0}));
    ASSERT_TRUE(m_label.GetDrawing({1, 2}, drawing));
    EXPECT_EQ(drawing.strText, "&Name:");
    // The rectangle from SetRect is moved by the Create offset and then by the GetDrawing offset:
    // left 10 + 5 + 1 = 16, top 20 + 6 + 2 = 28, right 110 + 5 + 1 = 116, bottom 40 + 6 + 2 = 48.
    EXPECT_EQ(drawing.rect, (CRect{16, 28, 116, 48}));
    EXPECT_EQ(drawing.crText, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(drawing.font, DefaultGuiFontDescription());
    EXPECT_FALSE(drawing.bNoPrefix);

    // Colours are looked up at each GetDrawing, unlike the font, so a style changed after the
    // first drawing takes effect at once.
    m_screen.m_Style.m_bCustomColors = true;
    m_screen.m_Style.m_aColors[kStyleBodyText] = 0x0000ff;
    // Without a mnemonic the text is passed on unchanged and bNoPrefix tells the drawing code to
    // leave ampersands alone.
    m_label.SetMnemonic(false);
    m_label.SetText("Fish && Chips");
    ASSERT_TRUE(m_label.GetDrawing({0, 0}, drawing));
    EXPECT_EQ(drawing.crText, 0x0000ffu);
    EXPECT_TRUE(drawing.bNoPrefix); // both ampersands are drawn
    EXPECT_EQ(drawing.strText, "Fish && Chips");

    // A hidden label reports that there is nothing to draw, even though it still has its screen.
    m_label.SetVisible(false);
    EXPECT_FALSE(m_label.GetDrawing({0, 0}, drawing));
}

TEST_F(StaticTextOnScreen, StateChangesRepaintTheLabel)
{
    m_label.SetVisible(false); // no parent yet
    EXPECT_TRUE(m_ui.m_aInvalidated.empty());
    ASSERT_TRUE(m_label.Create(&m_host, &m_screen, {5, 6}, {0, 0}));
    m_label.SetVisible(true);
    m_label.SetEnabled(false);
    // One entry for the visibility change and one for the enabled change. Both hold the label's
    // rectangle moved by the Create offset, 10 + 5 = 15 and 20 + 6 = 26 for the top left corner.
    EXPECT_EQ(m_ui.m_aInvalidated, (std::vector<CRect>{{15, 26, 115, 46}, {15, 26, 115, 46}}));
    // A host that reports itself gone gets no repaint request, so the count stays at 2.
    m_host.m_bAlive = false;
    m_label.SetVisible(false);
    EXPECT_EQ(m_ui.m_aInvalidated.size(), 2u);
    // Once its screen is no longer shown the label forgets the host, which may be gone.
    m_host.m_bAlive = true;
    // The host counts as alive again here, so it is DestroyWindow, and not the check on the host,
    // that keeps the count at 2.
    m_label.DestroyWindow();
    m_label.SetVisible(true);
    EXPECT_EQ(m_ui.m_aInvalidated.size(), 2u);
}

TEST_F(StaticTextOnScreen, MnemonicFocusesTheFirstVisibleControlAfterTheLabel)
{
    std::vector<std::unique_ptr<CVYXCtrlBase>> after;
    // The hidden button comes first and must be skipped. Button 123 comes after the edit field, so
    // focusing it would mean the search ran too far.
    after.push_back(std::make_unique<CPlainControl>(kCtrlButton, 122, false));
    after.push_back(std::make_unique<CPlainControl>(kCtrlEditField, 821, true));
    after.push_back(std::make_unique<CPlainControl>(kCtrlButton, 123, true));
    CVYXCtrlStaticText& label = Place(std::move(after));
    EXPECT_TRUE(label.HandleMnemonic('N'));
    ASSERT_EQ(m_ui.m_aFocused.size(), 1u);
    EXPECT_EQ(m_ui.m_aFocused[0].first->GetID(), 821);
    EXPECT_EQ(m_ui.m_aFocused[0].second, kLabelFocusSelectAll);
    // A character that is not the mnemonic returns false and leaves the recorded focus as it was.
    EXPECT_FALSE(label.HandleMnemonic('A'));
    EXPECT_EQ(m_ui.m_aFocused.size(), 1u);
}

TEST_F(StaticTextOnScreen, MnemonicByKindOfTheNextControl)
{
    const struct {
        int32_t nType;
        bool bResult;
        // Compared only when bResult is true; for the other rows the loop moves on before looking
        // at it.
        LabelFocusKind kind;
    } cases[] = {
        {kCtrlButton, true, kLabelFocusWindow},      {kCtrlComboBox, true, kLabelFocusWindow},
        {kCtrlProgressBar, true, kLabelFocusWindow}, {kCtrlCheckBox, true, kLabelFocusWindow},
        {kCtrlScrollingText, true, kLabelFocusWindow}, {kCtrlSelectPackages, true, kLabelFocusWindow},
        {kCtrlRadioButton, true, kLabelFocusWindow}, {kCtrlEditField, true, kLabelFocusSelectAll},
        {kCtrlListBox, true, kLabelFocusList},       {kCtrlStaticText, false, kLabelFocusWindow},
        {kCtrlGroupBox, false, kLabelFocusWindow},   {kCtrlCategory, false, kLabelFocusWindow},
    };
    for (const auto& c : cases) {
        // Clearing destroys the label and the follower of the previous pass. The recorded focus
        // entries point at such controls, so they are dropped along with them.
        m_screen.GetControls().clear();
        m_ui.m_aFocused.clear();
        std::vector<std::unique_ptr<CVYXCtrlBase>> after;
        after.push_back(std::make_unique<CPlainControl>(c.nType, 900, true));
        CVYXCtrlStaticText& label = Place(std::move(after));
        EXPECT_EQ(label.HandleMnemonic('N'), c.bResult) << "type " << c.nType;
        if (!c.bResult) {
            EXPECT_TRUE(m_ui.m_aFocused.empty()) << "type " << c.nType;
            continue;
        }
        ASSERT_EQ(m_ui.m_aFocused.size(), 1u) << "type " << c.nType;
        EXPECT_EQ(m_ui.m_aFocused[0].second, c.kind) << "type " << c.nType;
    }
}

TEST_F(StaticTextOnScreen, MnemonicNeedsAVisibleEnabledLabelAndAFollower)
{
    std::vector<std::unique_ptr<CVYXCtrlBase>> after;
    after.push_back(std::make_unique<CPlainControl>(kCtrlEditField, 821, true));
    CVYXCtrlStaticText& label = Place(std::move(after));
    label.SetEnabled(false);
    EXPECT_FALSE(label.HandleMnemonic('N'));
    // Enabled again before hiding, so that being hidden is the only reason left for the second
    // refusal.
    label.SetEnabled(true);
    label.SetVisible(false);
    EXPECT_FALSE(label.HandleMnemonic('N'));
    EXPECT_TRUE(m_ui.m_aFocused.empty());

    m_screen.GetControls().clear();
    // Now the label is last in the list. The visible button before it is not taken as a
    // substitute, so the mnemonic goes unhandled.
    CVYXCtrlStaticText& last = Place({});
    EXPECT_FALSE(last.HandleMnemonic('N'));
}

TEST_F(StaticTextOnScreen, MnemonicReportsAControlWithoutUi)
{
    std::vector<std::unique_ptr<CVYXCtrlBase>> after;
    after.push_back(std::make_unique<CPlainControl>(kCtrlButton, 122, true));
    CVYXCtrlStaticText& label = Place(std::move(after));
    m_host.m_pWindows = nullptr; // a host that makes no windows
    // The result says that a control able to take the focus was found, not that a window received
    // it, so it stays true with no windows to call.
    EXPECT_TRUE(label.HandleMnemonic('N'));
}

TEST(ScreenControls, GroupBoxAndOthersSideBySide)
{
    // Loading has to turn the stored type numbers back into these classes, and the casts further
    // down depend on that.
    ASSERT_TRUE(CVYXCtrlGroupBox::RegisterKind());
    ASSERT_TRUE(CVYXCtrlStaticText::RegisterKind());
    ASSERT_TRUE(CVYXCtrlScrollingText::RegisterKind());
    CFakeDocument document;
    CVYXScreenBase screen;
    screen.SetDocument(&document);
    screen.m_nType = kScreenCustom;
    screen.m_strName = "Custom";
    auto group = std::make_unique<CVYXCtrlGroupBox>();
    group->SetID(1600);
    screen.GetControls().push_back(std::move(group));
    auto label = std::make_unique<CVYXCtrlStaticText>();
    label->SetID(211);
    label->m_bIsHeading = true;
    screen.GetControls().push_back(std::move(label));
    auto scrolling = std::make_unique<CVYXCtrlScrollingText>();
    scrolling->SetID(400);
    scrolling->m_strVariable = "v";
    screen.GetControls().push_back(std::move(scrolling));

    CXmlDocument doc;
    doc.AddElement("Screens");
    ASSERT_TRUE(screen.SaveXML(doc, false));
    std::string text = doc.GetDocumentText();
    // Controls are written in list order. The group box record closes right after TabOrder, so it
    // adds no fields of its own, and the label's record with type 2 follows directly.
    EXPECT_NE(text.find("<Controls>\r\n<Control>\r\n<Type>12</Type>\r\n<ID>1600</ID>\r\n"
                        "<Visible>1</Visible>\r\n<Enabled>1</Enabled>\r\n<TabOrder>0</TabOrder>\r\n"
                        "</Control>\r\n<Control>\r\n<Type>2</Type>"),
              std::string::npos);

    CXmlDocument again;
    ASSERT_TRUE(again.SetDocumentText(text));
    // The reader has to stand on the parent element before a load that is not top level.
    again.FindElement("Screens");
    CVYXScreenBase read;
    read.SetDocument(&document);
    ASSERT_TRUE(read.LoadXML(again, false));
    ASSERT_EQ(read.GetControls().size(), 3u);
    EXPECT_EQ(read.GetControls()[0]->GetType(), kCtrlGroupBox);
    auto* readLabel = dynamic_cast<CVYXCtrlStaticText*>(read.GetControls()[1].get());
    ASSERT_NE(readLabel, nullptr);
    EXPECT_TRUE(readLabel->m_bIsHeading);
    auto* readScrolling = dynamic_cast<CVYXCtrlScrollingText*>(read.GetControls()[2].get());
    ASSERT_NE(readScrolling, nullptr);
    EXPECT_EQ(readScrolling->m_strVariable, "v");

    // Saving what was read must give the same text again, which covers every element written and
    // not just the members compared above.
    CXmlDocument second;
    second.AddElement("Screens");
    read.SaveXML(second, false);
    EXPECT_EQ(second.GetDocumentText(), text);
}
