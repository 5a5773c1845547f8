/*
 * Covers a control that shows long text either in an edit window or, for HTML, in a browser
 * window. Plain tests check its defaults, stored forms, HTML wrapping and file reading. The
 * fixture tests create the control on a screen with one selected language table, while a fake UI
 * records the windows, options, navigations and loaded pages. Text may come from the control
 * itself, from a message in the table or from a file, depending on the screen type and on
 * m_nSpecifyType. Session variables in text taken on a custom screen are expanded before it
 * reaches the window.
 */
#include "screens/vyx_ctrl_scrolling_text.h"

#include "binary_helpers.h"
#include "fake_document.h"
#include "fake_text_ctrl_windows.h"

#include "foundation/xml_document.h"
#include "screens/control_factory.h"
#include "screens/ctrl_kind_font.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The control writes itself beneath an element that must already be there, so a root is added
// first. The same root name is looked up by LoadXml.
std::string SavedXml(const CVYXCtrlScrollingText& control)
{
    CXmlDocument doc;
    doc.AddElement("Controls");
    control.SaveXML(doc, false);
    return doc.GetDocumentText();
}

// Text that does not parse returns false before the control is touched. FindElement moves the
// document's position onto the root, so that LoadXML looks for the control inside it.
bool LoadXml(CVYXCtrlScrollingText& control, const std::string& text)
{
    CXmlDocument doc;
    if (!doc.SetDocumentText(text))
        return false;
    doc.FindElement("Controls");
    return control.LoadXML(doc);
}

// A screen with one message table (current) and a live host, windows made by the fake UI.
class ScrollingTextOnScreen : public ::testing::Test {
protected:
    // The selected language matches the only table, so messages set in table 0 are the ones the
    // control finds as current text.
    void SetUp() override
    {
        m_screen.SetDocument(&m_document);
        auto table = std::make_unique<CVYXLanguageFile>();
        table->m_Language.m_nPrimary = 9;
        table->m_Language.m_bDefault = 1;
        m_screen.GetLanguageFiles().push_back(std::move(table));
        m_screen.GetLanguageSelector().SelectLanguage(9, {});
        m_control.SetID(400);
        m_control.SetRect({10, 20, 210, 220}, {0, 0});
    }
    // Writes into table 0, which is the selected one. A control whose window already exists shows
    // the change only after a new Create or an UpdateLanguageText.
    void SetMessage(const std::string& id, const std::string& text)
    {
        CVYXScreenBase::SetMessageText(m_screen.GetLanguageFiles()[0]->m_aMessages, id, text);
    }
    bool Create() { return m_control.Create(&m_host, &m_screen, {5, 6}, {1, 2}); }

    CFakeDocument m_document;
    CFakeTextCtrlWindows m_ui;
    // The host holds on to m_ui, so m_ui has to be declared before it. Members are destroyed in
    // reverse order, which means the control goes first, while its screen, host and UI still
    // exist.
    CFakeTextCtrlHost m_host{m_ui};
    CVYXScreenBase m_screen;
    CVYXCtrlScrollingText m_control;
};

} // namespace

TEST(ScrollingText, DefaultsAndBinaryForm)
{
    CVYXCtrlScrollingText control;
    EXPECT_EQ(control.GetType(), kCtrlScrollingText);
    EXPECT_FALSE(control.m_bIsHTML);
    EXPECT_TRUE(control.m_bVertScroll);
    EXPECT_EQ(control.m_nStyle, 1);
    EXPECT_EQ(control.m_nSpecifyType, 1);
    EXPECT_EQ(control.GetText(), "");
    // The stored form is compared as a whole, so a field that is added, moved or given another
    // width makes this fail, as does a changed default.
    EXPECT_EQ(BytesToHex(StoreBytes(control)),
              "01000000030000000000000001000000010000000000000001000000000000000000000001000000"
              "00000000000000000100000000000000010000000"
              "0");
}

TEST(ScrollingText, FilePathIsTakenOnceAndNeverWritten)
{
    CVYXCtrlScrollingText read;
    ASSERT_TRUE(LoadXml(read, "<Controls><Control><Type>3</Type><FilePath>C:\\a.htm</FilePath>"
                              "</Control></Controls>"));
    std::string path;
    // Taking the path hands it over and empties the control's copy. The second call therefore
    // returns false, and saving writes no FilePath element.
    ASSERT_TRUE(read.TakeLegacyFilePath(path));
    EXPECT_EQ(path, "C:\\a.htm");
    EXPECT_FALSE(read.TakeLegacyFilePath(path));
    EXPECT_EQ(SavedXml(read).find("FilePath"), std::string::npos);
}

TEST(ScrollingText, ScreenReaderMovesTheFilePathIntoEveryTable)
{
    // The control's kind has to be registered before LoadXML below can build the control from its
    // type number.
    ASSERT_TRUE(CVYXCtrlScrollingText::RegisterKind());
    CFakeDocument document;
    CVYXScreenBase screen;
    screen.SetDocument(&document);
    screen.m_nType = kScreenScrollingText;
    screen.m_strName = "Read Me";
    // Two languages are needed to show that the path goes into every table and not only into the
    // first or selected one.
    for (int primary : {9, 7}) {
        auto table = std::make_unique<CVYXLanguageFile>();
        table->m_Language.m_nPrimary = primary;
        screen.GetLanguageFiles().push_back(std::move(table));
    }
    auto control = std::make_unique<CVYXCtrlScrollingText>();
    control->SetID(400);
    screen.GetControls().push_back(std::move(control));

    CXmlDocument doc;
    doc.AddElement("Screens");
    ASSERT_TRUE(screen.SaveXML(doc, true));
    std::string text = doc.GetDocumentText();
    // The writer no longer produces a FilePath, so the older form is made by inserting one before
    // the control's closing tag. The search cannot stop at the closing tag of Controls, because
    // the character after "Control" there is an s and not the bracket.
    size_t end = text.find("</Control>");
    ASSERT_NE(end, std::string::npos);
    text.insert(end, "<FilePath>C:\\a.htm</FilePath>\r\n");

    CXmlDocument legacy;
    ASSERT_TRUE(legacy.SetDocumentText(text));
    legacy.FindElement("Screens");
    CVYXScreenBase read;
    read.SetDocument(&document);
    ASSERT_TRUE(read.LoadXML(legacy, true));
    ASSERT_EQ(read.GetLanguageFiles().size(), 2u);
    // After loading, each table must own a message with the path as its text. This ID has no
    // number at its end, unlike the _01 IDs used by the fixture tests.
    for (const auto& table : read.GetLanguageFiles()) {
        CVYXMessageID* message = table->FindMessage("IDS_CTRL_SCROLLTEXT_FILE");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->m_strText, "C:\\a.htm");
    }
    ASSERT_EQ(read.GetControls().size(), 1u);
    // Saving what was just loaded shows that the path now lives in the tables and is not written
    // back as an element of the control.
    CXmlDocument again;
    again.AddElement("Screens");
    read.SaveXML(again, true);
    EXPECT_EQ(again.GetDocumentText().find("<FilePath>"), std::string::npos);
}

// Text is left alone if an opening html tag occurs anywhere in it, in any letter case and with or
// without attributes. The near miss "<htm>" does not count and is wrapped, and empty text still
// gets the frame around an empty line.
TEST(ScrollingText, WrapsTextWithoutAnHtmlTag)
{
    const struct {
        const char* text;
        const char* html;
    } cases[] = {
        {"Hello", "<html>\r\nHello\r\n<//html>"},
        {"", "<html>\r\n\r\n<//html>"},
        {"<HtMl><body>x</body></html>", "<HtMl><body>x</body></html>"},
        {"before <html lang=en>", "before <html lang=en>"},
        {"<htm>", "<html>\r\n<htm>\r\n<//html>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVYXCtrlScrollingText::WrapHtml(c.text), c.html) << c.text;
}

TEST(ScrollingText, FileErrorTexts)
{
    const struct {
        int result;
        const char* text;
    } cases[] = {
        {1, "Error: The specified file: 'C:\\a.txt' could not be found."},
        {2, "Error: The specified file: 'C:\\a.txt' could not be opened."},
        {3, "Error: The specified file: 'C:\\a.txt' is too large to read."},
        {4, "Error: The specified file: 'C:\\a.txt' could not be read."},
        {-7, "Error: The specified file: 'C:\\a.txt' could not be read."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CVYXCtrlScrollingText::FileErrorText(c.result, "C:\\a.txt"), c.text);
}

TEST(ScrollingText, ReadTextFileResults)
{
    const CScratchFolder folder("scrolltext");
    std::string text = "unchanged";
    EXPECT_EQ(CVYXCtrlScrollingText::ReadTextFile((folder.Path() / "none.txt").string(), text),
              kReadTextFileMissing);
    // A folder exists but cannot be read as a text file, so it is reported as unopenable and not
    // as missing. Neither failure may touch the caller's string.
    EXPECT_EQ(CVYXCtrlScrollingText::ReadTextFile(folder.Path().string(), text),
              kReadTextFileUnopenable);
    EXPECT_EQ(text, "unchanged");

    // The limit itself is still allowed: a file of exactly kMaxTextFileSize bytes is read in full,
    // and one byte more is refused.
    fs::path exact = folder.Write("exact.txt", std::string(CVYXCtrlScrollingText::kMaxTextFileSize, 'a'));
    EXPECT_EQ(CVYXCtrlScrollingText::ReadTextFile(exact.string(), text), kReadTextFileOk);
    EXPECT_EQ(text.size(), CVYXCtrlScrollingText::kMaxTextFileSize);

    // The successful read above replaced the string, so it is reset to show that the refusal
    // leaves it alone.
    text = "unchanged";
    fs::path large =
        folder.Write("large.txt", std::string(CVYXCtrlScrollingText::kMaxTextFileSize + 1, 'a'));
    EXPECT_EQ(CVYXCtrlScrollingText::ReadTextFile(large.string(), text), kReadTextFileTooLarge);
    EXPECT_EQ(text, "unchanged");
}

// A file read once is read again only when its size or its time of change differ: the same
// bytes rewritten at the same size and time are taken from the text kept, any other change of
// the file reads it anew.
TEST(ScrollingText, ReadTextFileKeepsAFilesTextWhileItsSizeAndTimeStand)
{
    const CScratchFolder folder("scrolltext");
    const fs::path file = folder.Write("licence.txt", "first");
    std::string text;
    ASSERT_EQ(CVYXCtrlScrollingText::ReadTextFile(file.string(), text), kReadTextFileOk);
    ASSERT_EQ(text, "first");
    // The time of the first version is kept so that the loop can give a rewritten file exactly the
    // same one.
    const fs::file_time_type read = fs::last_write_time(file);
    const struct {
        const char* content;
        fs::file_time_type time;
        const char* expected;
    } cases[] = {
        {"fifth", read, "first"},                                   // same size, same time
        {"sixth", read + std::chrono::seconds(1), "sixth"},          // another time
        {"seventh", read + std::chrono::seconds(1), "seventh"},      // another size
        {"eighth!", read + std::chrono::seconds(1), "seventh"},      // both as read last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        // The stream is a temporary, closed at the end of this statement. The time must be set
        // after that, since writing out the data would change it again.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        fs::last_write_time(file, c.time);
        ASSERT_EQ(CVYXCtrlScrollingText::ReadTextFile(file.string(), text), kReadTextFileOk);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(ScrollingText, ReadTextFileStopsEachBlockAtNul)
{
    const CScratchFolder folder("scrolltext");
    std::string content = "ab";
    content += '\0';
    // Three characters are there already, so 8189 more fill the first block of 8192 and "cd" opens
    // the second. Each block is cut at its own NUL: "ab" remains of the first and "cd" of the
    // second, while the x run and "ef" are lost.
    content += std::string(8192 - content.size(), 'x'); // rest of the first block is dropped
    content += "cd";
    content += '\0';
    content += "ef";
    fs::path file = folder.Write("nul.txt", content);
    std::string text;
    ASSERT_EQ(CVYXCtrlScrollingText::ReadTextFile(file.string(), text), kReadTextFileOk);
    EXPECT_EQ(text, "abcd");
}

// The reading runs without privileges, because a superuser can open a file whatever its mode says.
TEST(ScrollingText, ReadTextFileRefusesAnUnreadableFile)
{
    const CScratchFolder folder("scrolltext");
    const fs::path readable = folder.Write("open.txt", "public");
    const fs::path locked = folder.Write("locked.txt", "secret");
    fs::permissions(locked, fs::perms::none);
    // Builds the job for one file; the path is captured by value because the returned function
    // outlives this call. It yields 100 for a correct read, a number apart from the results tested
    // here, and otherwise the result of ReadTextFile.
    auto read = [](const fs::path& file) {
        return [file] {
            std::string text = "before";
            const int result = CVYXCtrlScrollingText::ReadTextFile(file.string(), text);
            return result == kReadTextFileOk && text == "public" ? 100 : result;
        };
    };
    // The same child reads a file beside it, so a refusal is the file's mode, not the folder's.
    EXPECT_EQ(RunUnprivileged(read(readable)), 100);
    EXPECT_EQ(RunUnprivileged(read(locked)), kReadTextFileUnopenable);
}

TEST(ScrollingText, MayShowPath)
{
    const CScratchFolder folder("scrolltext");
    fs::path page = folder.Write("page.htm", "<html></html>");
    EXPECT_TRUE(CVYXCtrlScrollingText::MayShowPath("http://example.com/a.htm"));
    EXPECT_TRUE(CVYXCtrlScrollingText::MayShowPath("C:\\missing\\a.htm"));
    EXPECT_TRUE(CVYXCtrlScrollingText::MayShowPath("file://" + page.string()));
    EXPECT_TRUE(CVYXCtrlScrollingText::MayShowPath("FILE://" + page.string()));
    EXPECT_FALSE(CVYXCtrlScrollingText::MayShowPath("file://" + (folder.Path() / "no.htm").string()));
}

TEST_F(ScrollingTextOnScreen, CreatesTheEditWindow)
{
    m_control.SetText("Body");
    ASSERT_TRUE(Create());
    ASSERT_NE(m_ui.m_pTextWnd, nullptr);
    EXPECT_EQ(m_control.GetWindow(), m_ui.m_pTextWnd);
    // Both offsets passed by Create() are added: left 10 + 5 + 1 = 16, top 20 + 6 + 2 = 28, right
    // 210 + 6 = 216, bottom 220 + 8 = 228.
    EXPECT_EQ(m_ui.m_lastRect, (CRect{16, 28, 216, 228}));
    EXPECT_EQ(m_ui.m_nLastID, 400);
    EXPECT_EQ(m_ui.m_pTextWnd->m_strText, "Body");
    EXPECT_TRUE(m_ui.m_pTextWnd->m_bInitialised);
    EXPECT_TRUE(m_ui.m_pTextWnd->m_state.bShown);
    EXPECT_FALSE(m_ui.m_pTextWnd->m_bColored);
    EXPECT_EQ(m_ui.m_pTextWnd->m_font, DefaultGuiFontDescription());
    EXPECT_EQ(m_control.GetMode(), kScrollingTextTextMode);
}

TEST_F(ScrollingTextOnScreen, EditWindowTakesCustomColoursAndFont)
{
    m_screen.m_Style.m_bCustomColors = true;
    m_screen.m_Style.m_aColors[kStyleControlText] = 0x112233;
    m_screen.m_Style.m_aColors[kStyleControlBg] = 0x445566;
    m_screen.m_Style.m_bCustomFonts = true;
    m_screen.m_Style.m_aFonts[kStyleControlFont].m_strFaceName = "Tahoma";
    // A hidden control still gets its window, with colours and font applied; it is merely not
    // shown.
    m_control.SetVisible(false);
    ASSERT_TRUE(Create());
    EXPECT_TRUE(m_ui.m_pTextWnd->m_bColored);
    EXPECT_EQ(m_ui.m_pTextWnd->m_colors, (std::pair<uint32_t, uint32_t>{0x112233, 0x445566}));
    EXPECT_EQ(m_ui.m_pTextWnd->m_font.m_strFaceName, "Tahoma");
    EXPECT_FALSE(m_ui.m_pTextWnd->m_state.bShown);
}

TEST_F(ScrollingTextOnScreen, EditOptionsFollowTheFields)
{
    struct Case {
        int32_t nStyle;
        bool bVert, bHoriz, bReadOnly, bEnabled, bRTL;
        int32_t nAlign;
        CScrollingTextEditOptions expected;
    };
    auto options = [](bool multi, bool vs, bool avs, bool hs, bool ahs, bool ro, int32_t align,
                      bool disabled, bool rtl) {
        return CScrollingTextEditOptions{multi, vs, avs, hs, ahs, ro, align, disabled, rtl};
    };
    // Fields: style, vertical, horizontal, read-only, enabled, right-to-left, alignment. Options:
    // multi-line, scroll bar and auto-scroll down, scroll bar and auto-scroll across, read-only,
    // alignment, disabled, right-to-left.
    const Case cases[] = {
        {1, true, false, false, true, false, 0,
         options(true, true, true, false, false, false, 0, false, false)},
        {1, false, true, false, true, false, 1,
         options(true, false, false, true, false, false, 1, false, false)},
        {0, true, true, true, true, true, 2,
         options(false, false, false, false, true, true, 2, false, true)},
        {5, false, false, false, false, false, 7,
         options(false, false, false, false, true, true, 0, true, false)},
    };
    for (const Case& c : cases) {
        m_control.m_nStyle = c.nStyle;
        m_control.m_bVertScroll = c.bVert;
        m_control.m_bHorizScroll = c.bHoriz;
        m_control.m_bReadOnly = c.bReadOnly;
        m_control.m_bRTLReadingOrder = c.bRTL;
        m_control.m_nTextAlign = c.nAlign;
        m_control.SetEnabled(c.bEnabled);
        ASSERT_TRUE(Create());
        EXPECT_EQ(m_ui.m_lastOptions, c.expected) << "style " << c.nStyle << " align " << c.nAlign;
    }
}

// Disabling also makes the edit window read-only. The control's own read-only field is off here,
// so enabling it again clears the window's flag.
TEST_F(ScrollingTextOnScreen, EnablingSetsReadOnlyInTextMode)
{
    ASSERT_TRUE(Create());
    m_control.SetEnabled(false);
    EXPECT_TRUE(m_ui.m_pTextWnd->m_bReadOnly);
    EXPECT_FALSE(m_ui.m_pTextWnd->m_state.bEnabled);
    m_control.SetEnabled(true);
    EXPECT_FALSE(m_ui.m_pTextWnd->m_bReadOnly);
}

TEST_F(ScrollingTextOnScreen, TextComesFromTheWindowOfTheMode)
{
    m_control.SetText("stored");
    ASSERT_TRUE(Create());
    // Text typed by the user is read from the live window but not copied into the control, so
    // "stored" comes back once the window is dead.
    m_ui.m_pTextWnd->m_strText = "typed";
    EXPECT_EQ(m_control.GetText(), "typed");
    m_ui.m_pTextWnd->m_state.bAlive = false;
    // GetMode asks for a live window, while GetModeByObjects goes by the window object alone and
    // keeps reporting text mode until DestroyWindow.
    EXPECT_EQ(m_control.GetMode(), kScrollingTextNoWindow);
    EXPECT_EQ(m_control.GetModeByObjects(), kScrollingTextTextMode);
    EXPECT_EQ(m_control.GetText(), "stored");
    m_control.DestroyWindow();
    EXPECT_EQ(m_control.GetModeByObjects(), kScrollingTextNoWindow);
}

TEST_F(ScrollingTextOnScreen, HtmlTextIsLoadedWrapped)
{
    m_control.m_bIsHTML = true;
    ASSERT_TRUE(Create());
    CFakeWebBrowserWnd* browser = m_ui.m_pBrowserWnd;
    ASSERT_NE(browser, nullptr);
    // Create first sends the browser to a blank page, and text is loaded into it afterwards. The
    // control has no text yet, so nothing is loaded at this point.
    EXPECT_EQ(browser->m_aNavigated, std::vector<std::string>{"about:blank"});
    EXPECT_TRUE(browser->m_aLoaded.empty());
    EXPECT_EQ(m_control.GetMode(), kScrollingTextHtmlMode);

    m_control.SetText("Hello");
    EXPECT_EQ(browser->m_aLoaded, std::vector<std::string>{"<html>\r\nHello\r\n<//html>"});
    m_control.SetText("<HTML><b>x</b></HTML>");
    EXPECT_EQ(browser->m_aLoaded.back(), "<HTML><b>x</b></HTML>");

    m_control.Draw(); // not in design mode: nothing
    EXPECT_EQ(browser->m_aLoaded.size(), 2u);
    // Draw loads the page again only in design mode and only while the control is visible, so the
    // count goes from 2 to 3 and then stays.
    m_control.SetDesignMode(true);
    m_control.Draw();
    EXPECT_EQ(browser->m_aLoaded.size(), 3u);
    m_control.SetVisible(false);
    EXPECT_FALSE(browser->m_state.bShown);
    m_control.Draw();
    EXPECT_EQ(browser->m_aLoaded.size(), 3u);
}

// Text can be put only into a document the browser already has; without one, SetText loads nothing
// and does not fail.
TEST_F(ScrollingTextOnScreen, BrowserWithoutDocumentGetsNoText)
{
    m_ui.m_bBrowserHasDocument = false;
    m_control.m_bIsHTML = true;
    ASSERT_TRUE(Create());
    m_control.SetText("Hello");
    EXPECT_TRUE(m_ui.m_pBrowserWnd->m_aLoaded.empty());
}

// The custom font is set in the style for both calls. HTML mode still returns the default font,
// and only text mode picks up the style's face name.
TEST_F(ScrollingTextOnScreen, HtmlFontIgnoresCustomFonts)
{
    m_screen.m_Style.m_bCustomFonts = true;
    m_screen.m_Style.m_aFonts[kStyleControlFont].m_strFaceName = "Tahoma";
    m_control.m_bIsHTML = true;
    EXPECT_EQ(m_control.GetFont(&m_screen), DefaultGuiFontDescription());
    m_control.DestroyWindow();
    m_control.m_bIsHTML = false;
    EXPECT_EQ(m_control.GetFont(&m_screen).m_strFaceName, "Tahoma");
}

// In design mode the page is not opened, although the file exists. The browser stays on the blank
// page and is given a line naming the path instead.
TEST_F(ScrollingTextOnScreen, HtmlFileInDesignModeIsNamedNotShown)
{
    const CScratchFolder folder("scrolltext");
    fs::path page = folder.Write("page.htm", "<html></html>");
    m_control.m_bIsHTML = true;
    m_control.m_nSpecifyType = 0;
    m_control.m_strFilePath = "file://" + page.string();
    m_control.SetDesignMode(true);
    ASSERT_TRUE(Create());
    CFakeWebBrowserWnd* browser = m_ui.m_pBrowserWnd;
    EXPECT_EQ(browser->m_aNavigated, std::vector<std::string>{"about:blank"});
    EXPECT_EQ(browser->m_aLoaded,
              std::vector<std::string>{"Control will display: file://" + page.string()});
}

TEST_F(ScrollingTextOnScreen, HtmlFileOutsideDesignMode)
{
    const CScratchFolder folder("scrolltext");
    fs::path page = folder.Write("page.htm", "<html></html>");
    const struct {
        std::string path;
        std::string created; // navigated to by Create
        std::string set;     // navigated to by SetText
    } cases[] = {
        {"file://" + page.string(), "file://" + page.string(), "file://" + page.string()},
        {"file://" + (folder.Path() / "no.htm").string(), "about:blank", ""},
        {"http://example.com/", "http://example.com/", "http://example.com/"},
        // A relative path names a file of the project's folder, not of the working folder.
        {"page.htm", page.string(), page.string()},
        {"none.htm", "none.htm", "none.htm"},
    };
    m_document.m_strProjectFolder = folder.Path().string();
    m_control.m_bIsHTML = true;
    m_control.m_nSpecifyType = 2;
    for (const auto& c : cases) {
        m_control.m_strFilePath = c.path;
        ASSERT_TRUE(Create());
        // With a file specified, SetText navigates again and its argument is not used, so nothing
        // is ever loaded as text.
        m_control.SetText("ignored");
        // Exactly two entries are expected in each round, one from Create and one from SetText, so
        // every Create must start with a fresh browser window.
        EXPECT_EQ(m_ui.m_pBrowserWnd->m_aNavigated, (std::vector<std::string>{c.created, c.set}));
        EXPECT_TRUE(m_ui.m_pBrowserWnd->m_aLoaded.empty());
    }
}

// On a custom screen Create itself fetches the body message from the current table and replaces
// the variable, so no separate text update is needed.
TEST_F(ScrollingTextOnScreen, CustomScreenTakesItsTextItself)
{
    m_screen.m_nType = kScreenCustom;
    m_document.m_SessionVars.SetVar("%Product%", "Widget", 10);
    SetMessage("IDS_CTRL_SCROLLTEXT_BODY_01", "About %Product%");
    ASSERT_TRUE(Create());
    EXPECT_EQ(m_ui.m_pTextWnd->m_strText, "About Widget");
}

TEST_F(ScrollingTextOnScreen, CustomScreenReadsTheFile)
{
    const CScratchFolder folder("scrolltext");
    fs::path file = folder.Write("body.txt", "Made by %Product%");
    fs::path large =
        folder.Write("large.txt", std::string(CVYXCtrlScrollingText::kMaxTextFileSize + 1, 'a'));
    m_screen.m_nType = kScreenCustom;
    m_document.m_SessionVars.SetVar("%Product%", "Widget", 10);
    // Type 0 makes the control use the file message instead of the body message that the default
    // of 1 selects.
    m_control.m_nSpecifyType = 0;

    SetMessage("IDS_CTRL_SCROLLTEXT_FILE_01", file.string());
    ASSERT_TRUE(Create());
    // The path found in the message is kept in the control, and variables inside the file's
    // content are replaced as they are for a body message.
    EXPECT_EQ(m_control.m_strFilePath, file.string());
    EXPECT_EQ(m_ui.m_pTextWnd->m_strText, "Made by Widget");

    // A file that cannot be used does not make Create fail; the error text takes the place of the
    // content in the window.
    SetMessage("IDS_CTRL_SCROLLTEXT_FILE_01", large.string());
    ASSERT_TRUE(Create());
    EXPECT_EQ(m_ui.m_pTextWnd->m_strText,
              "Error: The specified file: '" + large.string() + "' is too large to read.");
}

// As the build reads it: a relative file name from the project file's folder, whatever the
// working folder.
TEST_F(ScrollingTextOnScreen, ARelativeFileIsReadFromTheProjectsFolder)
{
    const CScratchFolder project("scrolltext project");
    project.Write("texts/body.txt", "Made by %Product%");
    m_screen.m_nType = kScreenCustom;
    m_document.m_SessionVars.SetVar("%Product%", "Widget", 10);
    m_control.m_nSpecifyType = 0;
    SetMessage("IDS_CTRL_SCROLLTEXT_FILE_01", "texts\\body.txt");

    ASSERT_TRUE(Create());
    // No project folder is set yet, so the file is not found. The error quotes the name as it was
    // entered, with its backslash.
    EXPECT_EQ(m_ui.m_pTextWnd->m_strText, "Error: The specified file: 'texts\\body.txt' could not be found.");

    m_document.m_strProjectFolder = project.Path().string();
    ASSERT_TRUE(Create());
    // The name is resolved only for reading: the control keeps the relative form, and the
    // backslash works as a folder separator here.
    EXPECT_EQ(m_control.m_strFilePath, "texts\\body.txt");
    EXPECT_EQ(m_ui.m_pTextWnd->m_strText, "Made by Widget");
    std::string text;
    // With the document passed in, ReadTextFile resolves the relative name the same way. It
    // returns the raw content, so replacing variables is a separate step done by the control.
    EXPECT_EQ(CVYXCtrlScrollingText::ReadTextFile("texts/body.txt", text, &m_document), kReadTextFileOk);
    EXPECT_EQ(text, "Made by %Product%");
}

// The fixture's screen is not a custom one, so Create leaves the window empty even though the
// message exists. The text arrives when UpdateLanguageText is called with the screen.
TEST_F(ScrollingTextOnScreen, OtherScreensTakeTheTextFromTheLayout)
{
    SetMessage("IDS_CTRL_SCROLLTEXT_BODY_01", "From table");
    ASSERT_TRUE(Create());
    EXPECT_EQ(m_ui.m_pTextWnd->m_strText, "");
    m_control.UpdateLanguageText(m_screen);
    EXPECT_EQ(m_ui.m_pTextWnd->m_strText, "From table");
}

TEST_F(ScrollingTextOnScreen, StringIdsIncludeTheFileId)
{
    // Adding the IDs creates both messages, the body with a sample text and the file with none,
    // and the control takes over the sample text as well. RemoveStringIDs has to delete the two
    // together.
    m_control.AddStringIDs(&m_screen);
    const CVYXLanguageFile& table = *m_screen.GetLanguageFiles()[0];
    ASSERT_NE(table.FindMessage("IDS_CTRL_SCROLLTEXT_BODY_01"), nullptr);
    EXPECT_EQ(table.FindMessage("IDS_CTRL_SCROLLTEXT_BODY_01")->m_strText, "Insert your text here...");
    ASSERT_NE(table.FindMessage("IDS_CTRL_SCROLLTEXT_FILE_01"), nullptr);
    EXPECT_EQ(table.FindMessage("IDS_CTRL_SCROLLTEXT_FILE_01")->m_strText, "");
    EXPECT_EQ(m_control.GetText(), "Insert your text here...");

    m_control.RemoveStringIDs(&m_screen);
    EXPECT_EQ(table.FindMessage("IDS_CTRL_SCROLLTEXT_BODY_01"), nullptr);
    EXPECT_EQ(table.FindMessage("IDS_CTRL_SCROLLTEXT_FILE_01"), nullptr);
}

TEST_F(ScrollingTextOnScreen, SwitchingModesCarriesTheText)
{
    m_control.SetText("stored");
    ASSERT_TRUE(Create());
    m_ui.m_pTextWnd->m_strText = "typed";
    // The switch reads the old window's text before replacing it, so "typed" survives although it
    // was never stored. GetText returns it without the HTML frame that the browser is given.
    m_control.SetHtmlMode(kScrollingTextHtmlMode);
    EXPECT_TRUE(m_control.m_bIsHTML);
    EXPECT_EQ(m_control.GetMode(), kScrollingTextHtmlMode);
    EXPECT_EQ(m_control.GetWindow(), m_ui.m_pBrowserWnd);
    EXPECT_EQ(m_control.GetText(), "typed");
    // Text set in HTML mode is carried back in the same way and reaches the new edit window
    // unwrapped.
    m_control.SetText("page");
    m_control.SetHtmlMode(kScrollingTextTextMode);
    EXPECT_FALSE(m_control.m_bIsHTML);
    EXPECT_EQ(m_ui.m_pTextWnd->m_strText, "page");
}

TEST_F(ScrollingTextOnScreen, AppendText)
{
    // The first flag asks for a line break, which goes before the new text and only if there is
    // text already: "one" alone gets none. The second flag scrolls the edit window. Without a
    // window the stored text is extended.
    m_control.AppendText("one", true, false);
    EXPECT_EQ(m_control.GetText(), "one");
    m_control.AppendText("two", true, false);
    EXPECT_EQ(m_control.GetText(), "one\r\ntwo");
    ASSERT_TRUE(Create());
    m_control.AppendText("three", false, true);
    EXPECT_EQ(m_ui.m_pTextWnd->m_strText, "one\r\ntwothree");
    EXPECT_TRUE(m_ui.m_pTextWnd->m_bScrolled);
    m_control.AppendText("four", true, false);
    EXPECT_EQ(m_control.GetText(), "one\r\ntwothree\r\nfour");

    // In HTML mode appending is ignored, so the text stays empty.
    CVYXCtrlScrollingText html;
    html.m_bIsHTML = true;
    html.AppendText("x", false, false);
    EXPECT_EQ(html.GetText(), "");
}
