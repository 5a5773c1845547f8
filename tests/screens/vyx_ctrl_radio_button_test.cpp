/*
 * Checks a radio button control through a fake host and fake window, and through the document's
 * session variables. The fixture provides a plain screen and one whose runtime class name marks it
 * as a Radio Buttons screen, plus a hook that tells the control which variable that screen sets.
 * Show creates the window and hands back the fake, whose label, check state and liveness tests
 * change directly to act as the user or the system. Checking a button either goes through its
 * window's group or, on the Radio Buttons screen, ends in a session variable.
 */
#include "screens/vyx_ctrl_radio_button.h"

#include "fake_document.h"
#include "list_progress_radio_fakes.h"

#include "screens/control_factory.h"
#include "screens/vyx_screen_base.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stands for the Radio Buttons screen kind, which is recognised by its runtime class name.
class CRadioNamedScreen : public CVYXScreenBase {
public:
    // The class description is static because callers receive a pointer to it. Its creator
    // function returns an empty pointer, as the tests construct this screen directly.
    const CRuntimeClass* GetRuntimeClass() const override
    {
        static const CRuntimeClass runtimeClass{"CVYXScreenRadioButtons", kSerialSchema,
                                                [] { return std::unique_ptr<CSerialObject>(); }};
        return &runtimeClass;
    }
    std::string m_strVariable = "%Choice%";
};

class RadioButtonTest : public ::testing::Test {
protected:
    // The variable reader is a static hook shared by all radio buttons, so the destructor clears
    // it to keep it out of later tests. Its cast is unchecked and holds only if the control calls
    // it for a CRadioNamedScreen alone.
    RadioButtonTest()
    {
        m_Screen.SetDocument(&m_Document);
        m_RadioScreen.SetDocument(&m_Document);
        m_Radio.SetID(605);
        m_Radio.m_nStartID = 604;
        m_Radio.m_nEndID = 635;
        CVYXCtrlRadioButton::SetScreenVariableReader([](const CVYXScreenBase& screen) {
            return static_cast<const CRadioNamedScreen&>(screen).m_strVariable;
        });
    }
    ~RadioButtonTest() override { CVYXCtrlRadioButton::SetScreenVariableReader({}); }

    // EXPECT_TRUE is used because the fatal ASSERT macros cannot be used in a function that
    // returns a value. The reference is to the window made by this Create, so take a new one after
    // creating again.
    CFakeRadioWindow& Show(CVYXScreenBase& screen)
    {
        EXPECT_TRUE(m_Radio.Create(&m_Host, &screen, {}, {}));
        return *m_Host.m_pRadioWindow;
    }

    CFakeDocument m_Document;
    CFakeCtrlHost m_Host;
    CVYXScreenBase m_Screen;
    CRadioNamedScreen m_RadioScreen;
    CVYXCtrlRadioButton m_Radio;
};

} // namespace

TEST(RadioButtonForms, DefaultsAfterConstruction)
{
    CVYXCtrlRadioButton radio;
    EXPECT_EQ(radio.GetType(), kCtrlRadioButton);
    EXPECT_FALSE(radio.m_bGroup);
    EXPECT_EQ(radio.m_nStartID, 0);
    EXPECT_EQ(radio.m_nEndID, 0);
    EXPECT_EQ(radio.GetChecked(), 0);
    EXPECT_FALSE(radio.IsWidthLimited());
    EXPECT_EQ(radio.GetDefaultSize(), (CSize{90, 18}));
}

// Design mode changes only what the window shows. The control keeps its stored 1, which reappears
// once design mode is off and the window is created again.
TEST_F(RadioButtonTest, DesignModeShowsUnchecked)
{
    m_Radio.SetChecked(1);
    m_Radio.SetDesignMode(true);
    EXPECT_EQ(Show(m_Screen).m_nCheck, 0);
    EXPECT_EQ(m_Host.m_RadioSpec.nCheck, 0);
    m_Radio.DestroyWindow();
    EXPECT_EQ(m_Radio.GetChecked(), 1);
    m_Radio.SetDesignMode(false);
    EXPECT_EQ(Show(m_Screen).m_nCheck, 1);
}

TEST_F(RadioButtonTest, CreateDescribesTheWindow)
{
    CStyleData& style = m_Screen.m_Style;
    style.m_bCustomColors = true;
    // Every slot holds 0x100 plus its own index, so each colour expected below identifies the one
    // slot it was read from.
    for (int i = 0; i < kStyleColorCount; ++i)
        style.m_aColors[i] = 0x100 + i;
    m_Radio.m_bGroup = true;
    m_Radio.SetText("&Yes");
    m_Radio.SetEnabled(false);
    Show(m_Screen);
    const CRadioButtonWindowSpec& desc = m_Host.m_RadioSpec;
    EXPECT_EQ(desc.label, "&Yes");
    EXPECT_TRUE(desc.bGroup);
    EXPECT_FALSE(desc.bEnabled);
    EXPECT_EQ(desc.nID, 605);
    EXPECT_EQ(desc.controlArea, m_Screen.GetControlArea());
    EXPECT_TRUE(desc.bCustomColors);
    EXPECT_EQ(desc.colors.nFill, 0x100u + kStyleControlBg);
    EXPECT_EQ(desc.colors.nMark, 0x100u + kStyleControlText);
    EXPECT_EQ(desc.colors.nLabel, 0x100u + kStyleBodyText);
    EXPECT_EQ(desc.colors.nDarkShadow, 0x100u + kStyle3DDarkShadow);
    EXPECT_EQ(desc.colors.nHighlight, 0x100u + kStyle3DHighlight);
    EXPECT_EQ(desc.colors.nLight, 0x100u + kStyle3DLight);
    EXPECT_EQ(desc.colors.nShadow, 0x100u + kStyle3DShadow);
    EXPECT_EQ(desc.colors.nDisabledText, 0x100u + kStyleDisabledText);

    // A missing screen or host makes Create fail, and the window made earlier by Show is no longer
    // reported either.
    EXPECT_FALSE(m_Radio.Create(&m_Host, nullptr, {}, {}));
    EXPECT_FALSE(m_Radio.Create(nullptr, &m_Screen, {}, {}));
    EXPECT_EQ(m_Radio.GetWindow(), nullptr);
}

TEST_F(RadioButtonTest, CheckingGoesThroughTheGroup)
{
    CFakeRadioWindow& window = Show(m_Screen);
    m_Radio.SetChecked(1);
    EXPECT_EQ(window.m_nGroupChecks, 1);
    m_Radio.SetChecked(1); // already checked: the group is left alone
    EXPECT_EQ(window.m_nGroupChecks, 1);
    m_Radio.SetChecked(0);
    EXPECT_EQ(window.m_nCheck, 0);
    window.m_nCheck = 1; // the user clicked it
    EXPECT_EQ(m_Radio.GetChecked(), 1);
    // The control last set 0 itself, so the 1 returned now was kept from the read made while the
    // window was alive. The dead window's 0 is ignored.
    window.m_bAlive = false;
    window.m_nCheck = 0;
    EXPECT_EQ(m_Radio.GetChecked(), 1);
}

// No window is created, so the variable depends on the control and its screen alone. A plain
// screen sets nothing, and neither does unchecking; checking on the Radio Buttons screen stores
// the control's ID as text, here 605.
TEST_F(RadioButtonTest, CheckingOnARadioButtonsScreenSetsItsVariable)
{
    m_Radio.SetScreen(&m_Screen);
    m_Radio.SetChecked(1);
    EXPECT_EQ(m_Document.m_SessionVars.Find("%Choice%"), nullptr);

    m_Radio.SetScreen(&m_RadioScreen);
    m_Radio.SetChecked(0);
    EXPECT_EQ(m_Document.m_SessionVars.Find("%Choice%"), nullptr);
    m_Radio.SetChecked(1);
    EXPECT_EQ(m_Document.m_SessionVars.GetValue("%Choice%"), "605");
}

TEST_F(RadioButtonTest, MnemonicNeedsAnAmpersandBeforeTheFirstMatch)
{
    struct Case {
        const char* label;
        char key;
        bool bMatch;
    };
    // Only the first occurrence of the key counts: in "Save &Settings" that is the unmarked S at
    // the start. It must follow a single ampersand, so the runs of two and three give no match.
    // Case is ignored, also for the accented letter, where key 0xC0 matches 0xE0 in the label.
    const Case cases[] = {
        {"Save &Settings", 'S', false}, {"&Save", 'S', true},  {"&&Save", 'S', false},
        {"Yes &or no", 'O', true},      {"a&&&b", 'B', false},   {"\xe9t\xe9 &\xe0", '\xc0', true},
        {"No mark", 'N', false},
    };
    CFakeRadioWindow& window = Show(m_Screen);
    for (const Case& c : cases) {
        window.m_strLabel = c.label;
        window.m_nClicks = 0;
        EXPECT_EQ(m_Radio.HandleMnemonic(c.key), c.bMatch) << c.label;
        EXPECT_EQ(window.m_nClicks, c.bMatch ? 1 : 0) << c.label;
    }
    // The label would match, so these refusals come from the disabled and then the hidden state.
    window.m_strLabel = "&Save";
    m_Radio.SetEnabled(false);
    EXPECT_FALSE(m_Radio.HandleMnemonic('S'));
    m_Radio.SetEnabled(true);
    m_Radio.SetVisible(false);
    EXPECT_FALSE(m_Radio.HandleMnemonic('S'));
}

TEST_F(RadioButtonTest, TextAndDirectStateReachTheWindow)
{
    CFakeRadioWindow& window = Show(m_Screen);
    m_Radio.SetText("Option A");
    EXPECT_EQ(window.m_strLabel, "Option A");
    // The direct setters change the live window and the control's own state together.
    m_Radio.SetEnabledDirect(false);
    EXPECT_FALSE(window.m_bEnabled);
    EXPECT_FALSE(m_Radio.IsEnabled());
    m_Radio.SetVisibleDirect(false);
    EXPECT_FALSE(window.m_bShown);
    EXPECT_FALSE(m_Radio.IsVisible());
    m_Radio.SetWidthLimit(true, 120);
    EXPECT_TRUE(m_Radio.IsWidthLimited());
    EXPECT_EQ(m_Radio.GetWidthLimit(), 120);
}

TEST_F(RadioButtonTest, IdealSizeFitsGlyphAndLabel)
{
    // Glyphs at most 12 wide and 13 high, a space 6 wide; the label 6 a character, 16 high; the
    // height is the largest of 13, 16 and 2 x ((6 + 13) / 2) = 18, plus two borders of 1.
    m_Radio.SetText("Yes");
    // Three characters of 6 give a label width of 18, so the width is 12 + 24 + 18 = 54. An empty
    // label drops just the 18 and leaves 36.
    EXPECT_EQ(m_Radio.GetIdealSize(&m_Host, &m_Screen), (CSize{12 + 4 * 6 + 18, 20}));
    m_Radio.SetText("");
    EXPECT_EQ(m_Radio.GetIdealSize(&m_Host, &m_Screen).cx, 12 + 4 * 6);

    // Without a host, a screen, a live host window or a device context there is nothing to measure
    // with, and the result is an empty size.
    EXPECT_EQ(m_Radio.GetIdealSize(nullptr, &m_Screen), (CSize{}));
    EXPECT_EQ(m_Radio.GetIdealSize(&m_Host, nullptr), (CSize{}));
    m_Host.m_bAlive = false;
    EXPECT_EQ(m_Radio.GetIdealSize(&m_Host, &m_Screen), (CSize{}));
    m_Host.m_bAlive = true;
    m_Host.m_bNoDeviceContext = true;
    EXPECT_EQ(m_Radio.GetIdealSize(&m_Host, &m_Screen), (CSize{}));
}
