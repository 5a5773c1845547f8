/*
 * Checks the edit field control: how its settings turn into window styles, how text, mask and
 * prompt character are found, and how text travels to and from the window. GetWindowStyle and
 * GetWindowExStyle are tested without a window, and the creation tests then compare the spec with
 * them. While a window exists GetText reads from it; without one the control's own field answers.
 * Typed changes reach the screen as an escaped script preamble.
 */
#include "screens/vyx_ctrl_edit_field.h"

#include "fake_document.h"
#include "input_control_fakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {


class EditFieldTest : public ::testing::Test {
protected:
    EditFieldTest()
    {
        m_Edit.SetID(821);
        m_Edit.SetRect({15, 80, 165, 100}, {});
    }

    bool Create() { return m_Edit.Create(&m_Host, &m_Screen, {1, 1}, {0, 0}); }
    CFakeEditWindow& Window() { return *m_Host.m_Edits.pLast; }

    CFakeHost m_Host;
    CPreambleScreen m_Screen;
    CVYXCtrlEditField m_Edit;
};

} // namespace

TEST(EditField, Construction)
{
    CVYXCtrlEditField edit;
    EXPECT_EQ(edit.GetType(), kCtrlEditField);
    EXPECT_EQ(edit.m_nTextAlign, kEditAlignLeft);
    EXPECT_TRUE(edit.m_bVertScroll);
    EXPECT_FALSE(edit.m_bHorizScroll);
    EXPECT_FALSE(edit.m_bRTLReadingOrder);
    EXPECT_EQ(edit.m_nStyle, kEditSingleLine);
    EXPECT_EQ(edit.m_nMode, kEditNormal);
    EXPECT_EQ(edit.m_nMaskReturnMode, 0);
    EXPECT_FALSE(edit.m_bReadOnly);
    EXPECT_TRUE(edit.m_bStartNewRow);
    EXPECT_EQ(edit.m_nSizeColumns, 4);
    EXPECT_EQ(edit.GetText(), "");
    EXPECT_EQ(edit.GetPromptChar(), ' ');
}

// Single-line fields get ES_AUTOHSCROLL and take no notice of the scroll bar flags, as the
// password and masked rows show. Multi-line fields ignore password mode and follow the flags; the
// vertical one adds both WS_VSCROLL and ES_AUTOVSCROLL. Alignment 1 centres, 2 aligns right, and
// an unknown value such as 7 adds nothing. A disabled field is made read-only as well.
TEST(EditField, WindowStyles)
{
    struct Case {
        const char* what;
        // Plain numbers, so that a row can hold a value outside the named ones, such as alignment
        // 7.
        int32_t nStyle, nMode, nAlign;
        bool bVert, bHorz, bEnabled, bRTL;
        uint32_t style, exStyle;
    };
    constexpr uint32_t base = WS_CHILD | WS_TABSTOP;
    const Case cases[] = {
        {"plain", 0, 0, 0, true, false, true, false, base | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
        {"password", 0, 1, 0, true, true, true, false, base | ES_AUTOHSCROLL | ES_PASSWORD,
         WS_EX_CLIENTEDGE},
        {"masked", 0, 2, 1, true, true, true, false, base | ES_AUTOHSCROLL | ES_CENTER,
         WS_EX_CLIENTEDGE},
        {"multi-line", 1, 1, 2, true, false, true, false,
         base | ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL | ES_RIGHT, WS_EX_CLIENTEDGE},
        {"multi-line scrolling across", 1, 0, 0, false, true, true, true,
         base | ES_MULTILINE | WS_HSCROLL, WS_EX_CLIENTEDGE | WS_EX_RTLREADING},
        {"disabled", 0, 0, 7, true, false, false, false,
         base | ES_AUTOHSCROLL | WS_DISABLED | ES_READONLY, WS_EX_CLIENTEDGE},
    };
    for (const Case& c : cases) {
        CVYXCtrlEditField edit;
        edit.m_nStyle = c.nStyle;
        edit.m_nMode = c.nMode;
        edit.m_nTextAlign = c.nAlign;
        edit.m_bVertScroll = c.bVert;
        edit.m_bHorizScroll = c.bHorz;
        edit.m_bRTLReadingOrder = c.bRTL;
        edit.SetEnabled(c.bEnabled);
        EXPECT_EQ(edit.GetWindowStyle(), c.style) << c.what;
        EXPECT_EQ(edit.GetWindowExStyle(), c.exStyle) << c.what;
    }
}

TEST(EditField, StringIDsAndLanguageText)
{
    CFakeDocument document;
    document.m_SessionVars.SetVar("%Digits%", "000", 10);
    CPreambleScreen screen;
    screen.SetDocument(&document);
    CVYXCtrlEditField edit;
    // ID 822 leads to the number 02 in the three message names.
    edit.SetID(822);
    edit.AddStringIDs(&screen);
    EXPECT_EQ(screen.Message("IDS_CTRL_EDIT_02"), "");
    EXPECT_EQ(screen.Message("IDS_CTRL_EDIT_MASK_02"), "");
    // The placeholder message starts as a space, unlike the other two, which start empty.
    EXPECT_EQ(screen.Message("IDS_CTRL_EDIT_MASK_PLACE_HOLDER_02"), " ");

    screen.SetMessage("IDS_CTRL_EDIT_02", "Name");
    screen.SetMessage("IDS_CTRL_EDIT_MASK_02", "%Digits%-00");
    screen.SetMessage("IDS_CTRL_EDIT_MASK_PLACE_HOLDER_02", "_x");
    edit.UpdateLanguageText(screen);
    EXPECT_EQ(edit.GetText(), "Name");
    EXPECT_EQ(edit.GetMask(), "000-00");
    EXPECT_EQ(edit.GetPlaceholder(), "_x");
    // The whole placeholder "_x" is kept, but just its first character serves as the prompt.
    EXPECT_EQ(edit.GetPromptChar(), '_');

    edit.RemoveStringIDs(&screen);
    EXPECT_EQ(screen.Message("IDS_CTRL_EDIT_02"), "(missing)");
    EXPECT_EQ(screen.Message("IDS_CTRL_EDIT_MASK_02"), "(missing)");
    EXPECT_EQ(screen.Message("IDS_CTRL_EDIT_MASK_PLACE_HOLDER_02"), "(missing)");
}

TEST_F(EditFieldTest, CreateGivesTheWindowTextOrMask)
{
    m_Edit.SetText("Jo");
    ASSERT_TRUE(Create());
    const CMaskedEditWindowSpec& plain = Window().m_Spec;
    // The origin {1, 1} is added to both corners: 15, 80 becomes 16, 81 and 165, 100 becomes 166,
    // 101.
    EXPECT_EQ(plain.rect, (CRect{16, 81, 166, 101}));
    EXPECT_EQ(plain.nCtrlID, 821);
    EXPECT_EQ(plain.dwStyle, m_Edit.GetWindowStyle());
    EXPECT_EQ(plain.dwExStyle, WS_EX_CLIENTEDGE);
    EXPECT_FALSE(plain.bMasked);
    EXPECT_EQ(plain.strText, "Jo");
    EXPECT_FALSE(plain.colors.has_value());

    m_Edit.m_nMode = kEditMasked;
    m_Screen.SetMessage("IDS_CTRL_EDIT_MASK_01", "00-00");
    m_Screen.SetMessage("IDS_CTRL_EDIT_MASK_PLACE_HOLDER_01", "");
    m_Screen.SetMessage("IDS_CTRL_EDIT_01", "12");
    // Changing the screen's messages does not reach the control by itself; this call copies them
    // before the next window is made. ID 821 reads the names ending in 01.
    m_Edit.UpdateLanguageText(m_Screen);
    ASSERT_TRUE(Create());
    const CMaskedEditWindowSpec& masked = Window().m_Spec;
    EXPECT_TRUE(masked.bMasked);
    EXPECT_EQ(masked.strMask, "00-00");
    // An empty placeholder has no first character to take, so a space stands in for it.
    EXPECT_EQ(masked.chPrompt, ' ') << "an empty placeholder prompts with a space";
    EXPECT_EQ(masked.strText, "12");
}

TEST_F(EditFieldTest, CustomColours)
{
    m_Screen.m_Style.m_bCustomColors = true;
    m_Screen.m_Style.m_aColors[kStyleControlBg] = 0x010203;
    m_Screen.m_Style.m_aColors[kStyleControlText] = 0x040506;
    ASSERT_TRUE(Create());
    ASSERT_TRUE(Window().m_Spec.colors.has_value());
    EXPECT_EQ(Window().m_Spec.colors->crBackground, 0x010203u);
    EXPECT_EQ(Window().m_Spec.colors->crText, 0x040506u);
}

// Read-only follows the enabled state in both directions here, because the control's own
// m_bReadOnly is left at its default of false.
TEST_F(EditFieldTest, DisabledFieldIsReadOnlyUntilEnabled)
{
    m_Edit.SetEnabled(false);
    ASSERT_TRUE(Create());
    EXPECT_TRUE(Window().m_Spec.dwStyle & WS_DISABLED);
    EXPECT_TRUE(Window().m_bReadOnly);
    m_Edit.SetEnabled(true);
    EXPECT_TRUE(Window().Called("Enable"));
    EXPECT_FALSE(Window().m_bReadOnly);
    m_Edit.SetEnabled(false);
    EXPECT_TRUE(Window().m_bReadOnly);
}

TEST_F(EditFieldTest, TextAndSelectionGoThroughTheWindow)
{
    ASSERT_TRUE(Create());
    m_Edit.SetText("abc");
    EXPECT_EQ(Window().m_strText, "abc");
    // Plays the user's typing by changing the fake alone, so "typed" can come only from the
    // window.
    Window().m_strText = "typed";
    EXPECT_EQ(m_Edit.GetText(), "typed");
    // The third argument suppresses scrolling: false logs "scroll", true does not.
    m_Edit.SetSel(0, -1, false);
    m_Edit.SetSel(1, 2, true);
    EXPECT_EQ(Window().m_aCalls, (std::vector<std::string>{"SetSel 0 -1 scroll", "SetSel 1 2"}));
    m_Edit.DestroyWindow();
    // The typed text is not taken back when the window goes; the field still holds what SetText
    // last gave it.
    EXPECT_EQ(m_Edit.GetText(), "abc");
    EXPECT_EQ(m_Host.m_Edits.aHistory.back(), "Deleted");
}

// Covers the escapes side by side: CR LF turns into \r\n, a lone line feed into \010, a tab into
// \t, and both kinds of quote get a backslash. The result must be a valid string literal in the
// script.
TEST_F(EditFieldTest, TextChangeReachesTheScreensScriptEscaped)
{
    ASSERT_TRUE(Create());
    m_Edit.ReportTextChange("line 1\r\nline 2\nit's\t\"x\"");
    ASSERT_EQ(m_Screen.m_aPreambles.size(), 1u);
    EXPECT_EQ(m_Screen.m_aPreambles[0],
              "local e_CtrlID=821; local e_MsgID=115;"
              "local e_Details={Text = \"line 1\\r\\nline 2\\010it\\'s\\t\\\"x\\\"\";};");
}
