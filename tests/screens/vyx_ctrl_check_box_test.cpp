/*
 * Checks the check box control: its defaults, the names derived from its ID, what its window is
 * given, and how the checked state moves between the two. Create builds a fake window from the
 * control's fields and the screen's style, and Window gives access to it. While a window exists it
 * holds the current state, so tests change the fake's check value to play the user and then ask
 * the control. Clicks end as script preambles on the screen.
 */
#include "screens/vyx_ctrl_check_box.h"

#include "input_control_fakes.h"

#include <gtest/gtest.h>

#include <string>

namespace {


class CheckBoxTest : public ::testing::Test {
protected:
    CheckBoxTest()
    {
        m_CheckBox.SetID(1300);
        m_CheckBox.SetRect({15, 80, 105, 98}, {});
    }

    bool Create() { return m_CheckBox.Create(&m_Host, &m_Screen, {0, 0}, {2, 3}); }
    CFakeCheckBoxWindow& Window() { return *m_Host.m_CheckBoxes.pLast; }

    CFakeHost m_Host;
    CPreambleScreen m_Screen;
    CVYXCtrlCheckBox m_CheckBox;
};

} // namespace

TEST(CheckBox, Construction)
{
    CVYXCtrlCheckBox checkBox;
    EXPECT_EQ(checkBox.GetType(), kCtrlCheckBox);
    EXPECT_EQ(checkBox.GetChecked(), 0);
    EXPECT_EQ(checkBox.m_strVariable, "");
    EXPECT_FALSE(checkBox.IsWidthLimited());
    EXPECT_EQ(checkBox.GetWidthLimit(), 0);
    EXPECT_EQ(checkBox.GetParent(), nullptr);
}

// The number in both names is the ID minus 1300 plus 1, in two digits: 1300 gives check01 and 1311
// gives check12. A variable name that is already set is kept, as "Agreed" shows, while the message
// is still added and its text becomes the control's text.
TEST(CheckBox, AddStringIDsNamesTheVariable)
{
    CPreambleScreen screen;
    struct Case {
        int32_t nID;
        const char* existing;
        const char* variable;
        const char* messageID;
        const char* text;
    };
    const Case cases[] = {
        {1300, "", "check01", "IDS_CTRL_CHECK_BOX_01", "Option 01"},
        {1311, "", "check12", "IDS_CTRL_CHECK_BOX_12", "Option 12"},
        {1302, "Agreed", "Agreed", "IDS_CTRL_CHECK_BOX_03", "Option 03"},
    };
    for (const Case& c : cases) {
        CVYXCtrlCheckBox checkBox;
        checkBox.SetID(c.nID);
        checkBox.m_strVariable = c.existing;
        checkBox.AddStringIDs(&screen);
        EXPECT_EQ(checkBox.m_strVariable, c.variable) << c.nID;
        EXPECT_EQ(screen.Message(c.messageID), c.text) << c.nID;
        EXPECT_EQ(checkBox.GetText(), c.text) << c.nID;
    }
}

TEST_F(CheckBoxTest, CreateGivesTheWindowLabelAreaLimitAndState)
{
    // The window is given the screen's control area, so the screen is laid out before Create. The
    // IsEmpty check below makes sure the comparison is not between two empty rectangles.
    m_Screen.Layout(&m_Host, true, {0, 0, 497, 362}, 0);
    m_CheckBox.SetText("&Agree");
    m_CheckBox.SetChecked(1);
    m_CheckBox.SetWidthLimit(true, 120);
    ASSERT_TRUE(Create());
    const CCheckBoxWindowSpec& desc = Window().m_Spec;
    EXPECT_EQ(desc.strLabel, "&Agree");
    // The offset {2, 3} moves the stored rectangle: 15 + 2 = 17, 80 + 3 = 83, 105 + 2 = 107, 98 +
    // 3 = 101.
    EXPECT_EQ(desc.rect, (CRect{17, 83, 107, 101}));
    EXPECT_EQ(desc.nCtrlID, 1300);
    EXPECT_EQ(desc.dwStyle, WS_CHILD | WS_TABSTOP | BS_OWNERDRAW);
    EXPECT_EQ(desc.rcArea, m_Screen.GetControlArea());
    EXPECT_FALSE(desc.rcArea.IsEmpty());
    EXPECT_TRUE(desc.bWidthLimited);
    EXPECT_EQ(desc.nWidthLimit, 120);
    EXPECT_FALSE(desc.colors.has_value());
    // The state was set before there was a window, so Create has to hand it over.
    EXPECT_EQ(Window().GetCheck(), 1);
    EXPECT_EQ(m_CheckBox.GetParent(), &m_Host);
}

TEST_F(CheckBoxTest, CustomColoursTakeTheirRoles)
{
    CStyleData& style = m_Screen.m_Style;
    style.m_bCustomColors = true;
    // Distinct values per slot, so that two swapped roles cannot pass.
    for (int i = 0; i < kStyleColorCount; ++i)
        style.m_aColors[i] = 0x100 + i;
    ASSERT_TRUE(Create());
    ASSERT_TRUE(Window().m_Spec.colors.has_value());
    const CCheckBoxWindowColors& colors = *Window().m_Spec.colors;
    // The mark and the label take different text colours: the mark uses the control text slot, the
    // label the body text slot.
    EXPECT_EQ(colors.crMark, 0x100u + kStyleControlText);
    EXPECT_EQ(colors.crFill, 0x100u + kStyleControlBg);
    EXPECT_EQ(colors.crLabel, 0x100u + kStyleBodyText);
    EXPECT_EQ(colors.crDarkShadow, 0x100u + kStyle3DDarkShadow);
    EXPECT_EQ(colors.crHighlight, 0x100u + kStyle3DHighlight);
    EXPECT_EQ(colors.crLight, 0x100u + kStyle3DLight);
    EXPECT_EQ(colors.crShadow, 0x100u + kStyle3DShadow);
    EXPECT_EQ(colors.crDisabledLabel, 0x100u + kStyleDisabledText);
}

TEST_F(CheckBoxTest, CheckStateBetweenControlAndWindow)
{
    ASSERT_TRUE(Create());
    // Drops whatever Create logged, so the next check sees just what SetChecked sends.
    Window().m_aCalls.clear();
    m_CheckBox.SetChecked(0);
    EXPECT_TRUE(Window().m_aCalls.empty()) << "unchanged state is not sent";
    m_CheckBox.SetChecked(1);
    EXPECT_EQ(Window().m_aCalls, std::vector<std::string>{"SetCheck 1"});

    // Writing to the fake leaves the control's own field behind, so a result of 0 means that
    // GetChecked asks the window.
    Window().m_nCheck = 0; // the user unchecked it
    EXPECT_EQ(m_CheckBox.GetChecked(), 0);
    Window().m_nCheck = 1;
    // The state must be taken from the window before it is deleted; afterwards GetChecked has just
    // the control's field to go by.
    m_CheckBox.DestroyWindow();
    EXPECT_EQ(m_CheckBox.GetChecked(), 1) << "the window's state outlives it";
    EXPECT_EQ(m_Host.m_CheckBoxes.aHistory.back(), "Deleted");
}

TEST_F(CheckBoxTest, SetTextRefitsTheLabel)
{
    ASSERT_TRUE(Create());
    m_CheckBox.SetText("A longer label");
    EXPECT_EQ(Window().m_strText, "A longer label");
}

TEST_F(CheckBoxTest, HandleMnemonic)
{
    m_CheckBox.SetText("I &agree");
    ASSERT_TRUE(Create());
    EXPECT_FALSE(m_CheckBox.HandleMnemonic('I')) << "I at the start ends the search";
    EXPECT_TRUE(m_CheckBox.HandleMnemonic('A'));
    EXPECT_TRUE(Window().Called("PostClick"));
}

// ReportClick receives the new state, stores it and passes it to the script as true or false.
// After 1 and then 0 the control holds 0, and both reports are kept in order.
TEST_F(CheckBoxTest, ClickIsKeptAndReported)
{
    ASSERT_TRUE(Create());
    m_CheckBox.ReportClick(1);
    m_CheckBox.ReportClick(0);
    EXPECT_EQ(m_CheckBox.GetChecked(), 0);
    EXPECT_EQ(m_Screen.m_aPreambles,
              (std::vector<std::string>{
                  "local e_CtrlID=1300; local e_MsgID=110;local e_Details={Checked = true;};",
                  "local e_CtrlID=1300; local e_MsgID=110;local e_Details={Checked = false;};"}));
}
