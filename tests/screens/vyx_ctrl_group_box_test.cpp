/*
 * Checks the group box control on a real screen object with fake text windows. One test follows
 * the caption from a language table through the screen to the control; the others look at the
 * window's caption, place, font and state. The fake window set remembers the arguments of the last
 * creation, so a test reads them after Create.
 */
#include "screens/vyx_ctrl_group_box.h"

#include "fake_document.h"
#include "fake_text_ctrl_windows.h"
#include "scoped_kind_registry.h"

#include "screens/control_factory.h"
#include "screens/ctrl_kind_font.h"
#include "screens/language_selector.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GroupBoxOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen.SetDocument(&m_document);
        m_group.SetID(1600);
    }
    bool Create() { return m_group.Create(&m_host, &m_screen, {3, 4}, {1, 1}); }

    CFakeDocument m_document;
    // Declared before the host, which is built with a reference to it; members are destroyed in
    // reverse order, so it also outlives the host.
    CFakeTextCtrlWindows m_ui;
    CFakeTextCtrlHost m_host{m_ui};
    CVYXScreenBase m_screen;
    CVYXCtrlGroupBox m_group;
};

} // namespace

TEST(GroupBox, Defaults)
{
    CVYXCtrlGroupBox group;
    EXPECT_EQ(group.GetType(), kCtrlGroupBox);
    EXPECT_EQ(group.GetRect(), (CRect{0, 0, 100, 100}));
}

TEST_F(GroupBoxOnScreen, CaptionComesFromItsMessageId)
{
    auto table = std::make_unique<CVYXLanguageFile>();
    table->m_Language.m_nPrimary = 9;
    table->m_Language.m_bDefault = 1;
    m_screen.GetLanguageFiles().push_back(std::move(table));
    // The language has to be selected before the control adds its message, so that there is a
    // current table to hold it.
    m_screen.GetLanguageSelector().SelectLanguage(9, {});
    m_group.AddStringIDs(&m_screen);
    EXPECT_EQ(m_group.GetText(), "GroupBox");
    CVYXScreenBase::SetMessageText(m_screen.GetLanguageFiles()[0]->m_aMessages,
                                   "IDS_CTRL_GROUP_BOX_01", "Options");
    // The table was edited behind the control's back; this call makes the control read its caption
    // again.
    m_group.UpdateLanguageText(m_screen);
    EXPECT_EQ(m_group.GetText(), "Options");
}

TEST_F(GroupBoxOnScreen, CreatesItsWindow)
{
    m_screen.m_Style.m_bCustomFonts = true;
    m_screen.m_Style.m_aFonts[kStyleControlFont].m_strFaceName = "Tahoma";
    m_group.SetText("Options");
    m_group.SetEnabled(false);
    m_group.SetDesignMode(true);
    ASSERT_TRUE(Create());
    CFakeGroupBoxWnd* window = m_ui.m_pGroupBoxWnd;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(m_group.GetWindow(), window);
    EXPECT_EQ(m_ui.m_strLastCaption, "Options");
    EXPECT_TRUE(m_ui.m_bLastDesignMode);
    // The default rectangle 0, 0, 100, 100 is moved by origin {3, 4} plus offset {1, 1}, thus 4 to
    // the right and 5 down.
    EXPECT_EQ(m_ui.m_lastRect, (CRect{4, 5, 104, 105}));
    EXPECT_EQ(m_ui.m_nLastID, 1600);
    EXPECT_EQ(window->m_font.m_strFaceName, "Tahoma");
    EXPECT_FALSE(window->m_state.bEnabled);

    // With a window present the text goes to both the window and the control's field, which is why
    // it can still be read after DestroyWindow.
    m_group.SetText("Choices");
    EXPECT_EQ(window->m_strText, "Choices");
    m_group.DestroyWindow();
    EXPECT_EQ(m_group.GetWindow(), nullptr);
    EXPECT_EQ(m_group.GetText(), "Choices");
}

TEST_F(GroupBoxOnScreen, FontWithoutCustomFonts)
{
    ASSERT_TRUE(Create());
    EXPECT_EQ(m_ui.m_pGroupBoxWnd->m_font, DefaultGuiFontDescription());
}
