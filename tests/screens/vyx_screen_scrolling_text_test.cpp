/*
 * Checks that a scrolling text screen takes its body text either from its message or from a file,
 * depending on m_nSpecifyType. The fixture gives the screen a document and a default text table;
 * TextShown then sets the path and the type, runs a layout and reads back the body's text.
 * Variables are expanded in both sources, so the fixture defines %ProductName% once for its tests.
 * Files are written to a scratch folder that the fixture owns.
 */
#include "screens/vyx_screen_scrolling_text.h"

#include "fake_document.h"
#include "fixed_screen_test_support.h"
#include "list_progress_radio_fakes.h"

#include "screens/vyx_ctrl_scrolling_text.h"

#include <gtest/gtest.h>

namespace {

class ScrollingTextLayout : public ::testing::Test {
protected:
    ScrollingTextLayout()
    {
        m_Screen.SetDocument(&m_Document);
        m_Document.m_SessionVars.SetVar("%ProductName%", "Ravolin", 0);
        AddDefaultTable(m_Screen);
    }

    // The scrolling text's text after a layout with the file path and SpecifyType.
    std::string TextShown(const std::string& path, int32_t nSpecifyType)
    {
        // The path is itself a message text, so it goes into the language table. Layout turns it
        // into m_strFilePath and the body's text, so both settings must be in place before it
        // runs.
        m_Screen.GetLanguageSelector().SetText("IDS_CTRL_SCROLLTEXT_FILE", path);
        Body(m_Screen).m_nSpecifyType = nSpecifyType;
        m_Screen.Layout(&m_Host, true, {0, 0, 497, 362}, 0);
        return Body(m_Screen).GetText();
    }

    CFakeDocument m_Document;
    CFakeCtrlHost m_Host;
    CScratchFolder m_Folder;
    CVYXScreenScrollingText m_Screen;
};

} // namespace

TEST(ScrollingTextScreen, ResetMakesOneReadOnlyScrollingText)
{
    CFakeDocument document;
    CVYXScreenScrollingText screen;
    screen.SetDocument(&document);
    EXPECT_EQ(screen.m_nType, 105);
    EXPECT_EQ(screen.GetScreenTypeName(), "Scrolling Text");
    ASSERT_EQ(screen.GetControls().size(), 5u);
    CVYXCtrlScrollingText& body = Body(screen);
    // The body stands behind four other controls, and its two texts below likewise follow seven
    // others.
    EXPECT_EQ(screen.GetControls()[4].get(), &body);
    EXPECT_TRUE(body.IsVisible());
    EXPECT_TRUE(body.IsEnabled());
    EXPECT_EQ(body.m_nTextAlign, 0);
    EXPECT_TRUE(body.m_bVertScroll);
    EXPECT_FALSE(body.m_bHorizScroll);
    EXPECT_FALSE(body.m_bRTLReadingOrder);
    EXPECT_EQ(body.m_nStyle, 1);
    EXPECT_TRUE(body.m_bReadOnly);
    EXPECT_EQ(body.m_nSpecifyType, 1);
    EXPECT_EQ(body.GetTabOrder(), 1);

    CMessageList messages;
    screen.AddDefaultTexts(messages);
    ASSERT_EQ(messages.size(), 9u);
    EXPECT_EQ(messages[7].m_strID, "IDS_CTRL_SCROLLTEXT_BODY");
    EXPECT_EQ(messages[7].m_strText, "Insert your text here...");
    EXPECT_EQ(messages[8].m_strID, "IDS_CTRL_SCROLLTEXT_FILE");
    EXPECT_EQ(messages[8].m_strText, "");
}

TEST_F(ScrollingTextLayout, TextOfTheMessageFillsTheControlArea)
{
    // The path passed below names a file that does not exist, so a layout that read it anyway
    // would show an error text instead of this one.
    m_Screen.GetLanguageSelector().SetText("IDS_CTRL_SCROLLTEXT_BODY", "About %ProductName%");
    // SpecifyType 1 keeps the text of the message id; the file is not read.
    EXPECT_EQ(TextShown(m_Folder.PathOf("missing.txt"), 1), "About Ravolin");
    EXPECT_EQ(Body(m_Screen).GetRect(), (CRect{15, 79, 482, 296}));
    EXPECT_EQ(Body(m_Screen).m_strFilePath, "");
}

TEST_F(ScrollingTextLayout, FileContentIsShownWithVariablesExpanded)
{
    const std::string path = m_Folder.Write("readme.txt", "Thank you for using %ProductName%.");
    EXPECT_EQ(TextShown(path, 0), "Thank you for using Ravolin.");
    EXPECT_EQ(Body(m_Screen).m_strFilePath, path);
    EXPECT_EQ(Body(m_Screen).GetRect(), (CRect{15, 79, 482, 296}));
}

TEST_F(ScrollingTextLayout, FileThatCannotBeReadShowsWhy)
{
    const std::string missing = m_Folder.PathOf("missing.txt");
    EXPECT_EQ(TextShown(missing, 0),
              "Error: The specified file: '" + missing + "' could not be found.");
    // A folder is no file that can be opened.
    const std::string folder = m_Folder.PathOf("");
    EXPECT_EQ(TextShown(folder, 0),
              "Error: The specified file: '" + folder + "' could not be opened.");
}
