/*
 * Checks two screen bases, one with Next, Back, Cancel and Help in its footer and one with Cancel
 * alone: what they start with, how clicks become event scripts and closings of the host, where the
 * buttons land, and what survives saving. The click and layout tests put a recording subclass over
 * the base, lay it out on a fake host, then send it control messages or read the rectangles back.
 * Layout hands the screen its host, so it comes before the messages. The two bases share the
 * Cancel button's id, its place and its way of answering.
 */
#include "screens/ctrl_event_message.h"
#include "screens/qm_event.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_progress_screen_base.h"
#include "screens/vyx_screen_navigate_btns_base.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "fake_document.h"
#include "fake_screen_host.h"
#include "fake_text_measurer.h"
#include "screen_event_names.h"

#include <gtest/gtest.h>

namespace {

struct EventRun {
    std::string title;
    std::string script;
    std::string preamble;
};

// Records what the event hook receives; gives the screen one default table with its texts.
template <class Base>
class CEventRunScreen : public Base {
public:
    CEventRunScreen()
    {
        // The base is a template parameter, so its members are reached through this->. The name
        // becomes the first half of the recorded titles, as in "Welcome > On Next".
        this->m_strName = "Welcome";
        auto table = std::make_unique<CVYXLanguageFile>();
        table->m_Language.m_nPrimary = 9;
        table->m_Language.m_bDefault = 1;
        // The texts go in before the move below, which leaves table null.
        this->AddDefaultTexts(table->m_aMessages);
        this->m_aLanguageFiles.push_back(std::move(table));
        // Selecting comes last, when the list already holds the table for language 9. Without a
        // current table the captions would be message ids and the expected widths would not hold.
        this->m_LanguageSelector.SelectLanguage(9, {});
    }
    // Does not call the base's version, so a script is only recorded and its effects cannot
    // disturb a test.
    void RunEventScript(const std::string& title, const std::string& script,
                        const std::string& preamble) override
    {
        m_aRuns.push_back({title, script, preamble});
    }
    std::vector<EventRun> m_aRuns;
};

using CNavScreen = CEventRunScreen<CVYXScreenNavigateBtnsBase>;
using CProgressScreen = CEventRunScreen<CVYXProgressScreenBase>;

// The id must belong to a button the screen holds, since the result is dereferenced. A test that
// has removed a button asks FindControlByID instead.
CVYXCtrlButton& Button(CVYXScreenBase& screen, int32_t nID)
{
    auto* button = dynamic_cast<CVYXCtrlButton*>(screen.FindControlByID(nID));
    EXPECT_NE(button, nullptr);
    return *button;
}

} // namespace

TEST(NavigateBtnsBase, ResetMakesTheFourFooterButtonsAndTheEvents)
{
    CFakeDocument document;
    CVYXScreenNavigateBtnsBase screen;
    screen.SetDocument(&document);
    struct Expected {
        int32_t nID;
        int32_t nTabOrder;
    };
    // The order counts, because entry i is compared with control i. The ids are 100 for Next, 101
    // for Back, 102 for Cancel and 103 for Help, as the click cases show.
    const Expected buttons[] = {{103, 75}, {101, 76}, {100, -10}, {102, -9}};
    ASSERT_EQ(screen.GetControls().size(), std::size(buttons));
    for (size_t i = 0; i < std::size(buttons); ++i) {
        SCOPED_TRACE(i);
        auto* button = dynamic_cast<CVYXCtrlButton*>(screen.GetControls()[i].get());
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetID(), buttons[i].nID);
        EXPECT_EQ(button->GetTabOrder(), buttons[i].nTabOrder);
        EXPECT_TRUE(button->m_bFTButton);
        EXPECT_TRUE(button->IsVisible());
        EXPECT_TRUE(button->IsEnabled());
    }
    // Without a current table a caption is its message id.
    EXPECT_EQ(Button(screen, 100).GetText(), "IDS_CTRL_BUTTON_NEXT");

    const std::vector<std::string> names = {"On Preload", "On Back", "On Next",
                                            "On Cancel", "On Help", "On Ctrl Message"};
    // Comparing whole lists fixes the order of the events as well as their names.
    EXPECT_EQ(EventNames(screen), names);
    EXPECT_EQ(screen.FindEvent("On Next")->m_strScript, "Screen.Next();");
    EXPECT_EQ(screen.FindEvent("On Back")->m_strScript, "Screen.Back();");
    EXPECT_EQ(screen.FindEvent("On Cancel")->m_strScript,
              "if g_ConfirmSetupAbort() then\r\n\tApplication.Exit();\r\nend");
    EXPECT_EQ(screen.FindEvent("On Ctrl Message")->m_strArgs,
              "number e_CtrlID, number e_MsgID, table e_Details");
}

TEST(NavigateBtnsBase, DefaultTextsComeAfterTheBaseTexts)
{
    CFakeDocument document;
    CVYXScreenNavigateBtnsBase screen;
    screen.SetDocument(&document);
    CMessageList messages;
    screen.AddDefaultTexts(messages);
    const std::pair<const char*, const char*> expected[] = {
        {"IDS_WINDOW_TITLE", "%ProductName% Setup"}, {"IDS_HEADER_TEXT", "Header"},
        {"IDS_SUBHEADER_TEXT", "Subheader"},         {"IDS_CTRL_BUTTON_NEXT", "Next >"},
        {"IDS_CTRL_BUTTON_BACK", "< Back"},          {"IDS_CTRL_BUTTON_CANCEL", "Cancel"},
        {"IDS_CTRL_BUTTON_HELP", "Help"},
    };
    // The loop runs over messages but also indexes expected, so unequal sizes must stop the test
    // here.
    ASSERT_EQ(messages.size(), std::size(expected));
    for (size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].m_strID, expected[i].first);
        EXPECT_EQ(messages[i].m_strText, expected[i].second);
    }
}

TEST(NavigateBtnsBase, EventsFromXmlKeepTheirScriptsUntilTheDefaultsRunAgain)
{
    CFakeDocument document;
    CVYXScreenNavigateBtnsBase written;
    written.SetDocument(&document);
    written.m_strName = "Welcome";
    written.FindEvent("On Next")->m_strScript = "Custom();";
    // An event whose name is not among the defaults, to tell loading, which keeps it, from
    // rebuilding the defaults, which drops it.
    written.m_aEvents.push_back(std::make_unique<CQMEvent>());
    written.m_aEvents.back()->m_strName = "On Extra";
    CXmlDocument doc;
    doc.AddElement("Root");
    ASSERT_TRUE(written.SaveXML(doc, false));

    CVYXScreenNavigateBtnsBase read;
    read.SetDocument(&document);
    CXmlDocument in;
    ASSERT_TRUE(in.SetDocumentText(doc.GetDocumentText()));
    // The reader must stand on the element the screen was written under before LoadXML looks for
    // it.
    in.FindElement("Root");
    ASSERT_TRUE(read.LoadXML(in, false));
    EXPECT_EQ(read.FindEvent("On Next")->m_strScript, "Custom();");
    EXPECT_NE(read.FindEvent("On Extra"), nullptr);
    // Rebuilding goes by name: "On Next" is a default and keeps its custom script, while "On
    // Extra" matches no default and is removed.
    read.AddDefaultEvents();
    EXPECT_EQ(read.FindEvent("On Extra"), nullptr);
    EXPECT_EQ(read.FindEvent("On Next")->m_strScript, "Custom();");
}

TEST(NavigateBtnsBase, ClicksRunTheirEventsAndCloseTheHost)
{
    struct Case {
        int32_t nCtrlID;
        int32_t nMsgID;
        bool bHandled;
        const char* ranTitle; // empty: nothing ran
        bool bClosed;
    };
    // Message 110 is the click. It runs the button's event and closes the host, except for Help,
    // which leaves it open. Help and Cancel also claim other messages without running anything
    // (103 with 115, 102 with 130). Next with 115, and id 1300, which is no footer button, go to
    // "On Ctrl Message" and stay unhandled.
    const Case cases[] = {
        {100, 110, true, "Welcome > On Next", true},
        {101, 110, true, "Welcome > On Back", true},
        {102, 110, true, "Welcome > On Cancel", true},
        {103, 110, true, "Welcome > On Help", false},
        {103, 115, true, "", false},
        {102, 130, true, "", false},
        {100, 115, false, "Welcome > On Ctrl Message", false},
        {1300, 110, false, "Welcome > On Ctrl Message", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nCtrlID << " " << c.nMsgID);
        // A new screen and host for each case, so the recorded runs and closings come from one
        // message.
        CNavScreen screen;
        CFakeScreenHost host;
        screen.Layout(&host, true, {0, 0, 497, 362}, 0);
        CCtrlEventMessage message(c.nCtrlID, c.nMsgID);
        screen.OnCtrlMessage(&message);
        EXPECT_EQ(message.m_bHandled, c.bHandled);
        EXPECT_EQ(host.m_nCloses, c.bClosed ? 1 : 0);
        if (*c.ranTitle == '\0') {
            EXPECT_TRUE(screen.m_aRuns.empty());
            // With no run recorded there is no first entry for the checks below to read.
            continue;
        }
        ASSERT_EQ(screen.m_aRuns.size(), 1u);
        EXPECT_EQ(screen.m_aRuns[0].title, c.ranTitle);
        // Only the button events are held to an empty preamble; "On Ctrl Message" takes arguments,
        // and its preamble is left unchecked.
        if (c.bHandled) {
            EXPECT_EQ(screen.m_aRuns[0].preamble, "");
        }
    }
}

TEST(NavigateBtnsBase, AMissingEventRunsNothingAndClosesNothing)
{
    CNavScreen screen;
    // Takes "On Next" away, so the click on 100 finds no event to run.
    screen.KeepEvents({"On Preload"});
    CFakeScreenHost host;
    screen.Layout(&host, true, {0, 0, 497, 362}, 0);
    CCtrlEventMessage next(100, 110);
    screen.OnCtrlMessage(&next);
    // The click is still claimed, but closing depends on the event being there, not just on the
    // button.
    EXPECT_TRUE(next.m_bHandled);
    EXPECT_TRUE(screen.m_aRuns.empty());
    EXPECT_EQ(host.m_nCloses, 0);
    // A null message must be tolerated; coming back from the call is the whole check.
    screen.OnCtrlMessage(nullptr);
}

// The fake measurer gives the default GUI font (11 high) 5 pixels per character.
TEST(NavigateBtnsBase, LayoutPlacesTheButtonsInTheFooter)
{
    CFakeTextMeasurer measurer;
    struct Case {
        const char* label;
        CRect screen;
        const char* nextCaption;
        // The four buttons share one width, set by the widest caption: 5 pixels a character plus
        // 22, but at least 90. "Next >" wants 6 * 5 + 22 = 52 and so gets 90. The minimum wins
        // over the limit: in the narrow footer (300 - 60) / 4 is only 60, yet the buttons are 90
        // wide.
        CRect cancel, next, back, help;
    };
    // Needs a name of its own, because the table below keeps a pointer into it for the whole loop.
    const std::string longCaption(40, 'x');
    // Cancel ends 15 from the right edge, Next and Back follow to its left with gaps of 10, and
    // Help starts 15 from the left. Buttons are 25 high and end 13 above the bottom. For 497 by
    // 362, Cancel's right is 497 - 15 = 482, its left 482 - 90 = 392 and its bottom 362 - 13 =
    // 349.
    const Case cases[] = {
        {"short captions", {0, 0, 497, 362}, "Next >", {392, 324, 482, 349},
         {292, 324, 382, 349}, {192, 324, 282, 349}, {15, 324, 105, 349}},
        // 40 characters: 222 wanted, limited to (497 - 60) / 4 = 109.
        {"long caption", {0, 0, 497, 362}, longCaption.c_str(), {373, 324, 482, 349},
         {254, 324, 363, 349}, {135, 324, 244, 349}, {15, 324, 124, 349}},
        // 16 characters: 102 wanted, within the limit.
        {"medium caption", {0, 0, 640, 480}, "Continue setup >", {523, 442, 625, 467},
         {411, 442, 513, 467}, {299, 442, 401, 467}, {15, 442, 117, 467}},
        // A narrow footer: short captions still get 90.
        {"narrow footer", {0, 0, 300, 200}, "Next >", {195, 162, 285, 187},
         {95, 162, 185, 187}, {-5, 162, 85, 187}, {15, 162, 105, 187}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CNavScreen screen;
        // This changes the language table, not the button; the button gets its new caption in
        // Layout, so the call must come first.
        screen.GetLanguageSelector().SetText("IDS_CTRL_BUTTON_NEXT", c.nextCaption);
        CFakeScreenHost host;
        screen.Layout(&host, true, c.screen, 0);
        EXPECT_EQ(Button(screen, 102).GetRect(), c.cancel);
        EXPECT_EQ(Button(screen, 100).GetRect(), c.next);
        EXPECT_EQ(Button(screen, 101).GetRect(), c.back);
        EXPECT_EQ(Button(screen, 103).GetRect(), c.help);
        EXPECT_EQ(Button(screen, 100).GetText(), c.nextCaption);
    }
}

TEST(NavigateBtnsBase, LayoutTakesTheCaptionsOfTheLanguageAndSkipsMissingButtons)
{
    CFakeDocument document;
    document.m_SessionVars.SetVar("%ProductName%", "Ravolin", 0);
    CFakeTextMeasurer measurer;
    CNavScreen screen;
    screen.SetDocument(&document);
    screen.GetLanguageSelector().SetText("IDS_CTRL_BUTTON_CANCEL", "Quit %ProductName%");
    // Removes Back, so both the measuring and the placing have to cope with a button that is not
    // there.
    std::erase_if(screen.GetControls(), [](const auto& c) { return c->GetID() == 101; });
    CFakeScreenHost host;
    EXPECT_EQ(screen.GetNavButtonWidth(nullptr), 0);
    screen.Layout(&host, true, {0, 0, 497, 362}, 0);
    EXPECT_EQ(Button(screen, 102).GetText(), "Quit Ravolin");
    // "Quit Ravolin": 12 characters, 60 + 22.
    EXPECT_EQ(screen.GetNavButtonWidth(&host), 82);
    EXPECT_EQ(screen.FindControlByID(101), nullptr);

    // On a host that is no longer live, Layout must change nothing: the caption and the rectangle
    // stay as the first call left them, although the text and the screen size are both new.
    host.m_bLive = false;
    screen.GetLanguageSelector().SetText("IDS_CTRL_BUTTON_CANCEL", "Other");
    screen.Layout(&host, true, {0, 0, 640, 480}, 0);
    EXPECT_EQ(Button(screen, 102).GetText(), "Quit Ravolin");
    // The button is 482 - 392 = 90 wide, so the 82 from GetNavButtonWidth is the wish before the
    // minimum is applied.
    EXPECT_EQ(Button(screen, 102).GetRect(), (CRect{392, 324, 482, 349}));
}

TEST(ProgressScreenBase, ResetMakesCancelAndTheModesEvents)
{
    CVYXProgressScreenBase screen;
    ASSERT_EQ(screen.GetControls().size(), 1u);
    CVYXCtrlButton& cancel = Button(screen, 102);
    EXPECT_EQ(cancel.GetTabOrder(), -10);
    EXPECT_TRUE(cancel.m_bFTButton);
    EXPECT_FALSE(screen.IsWhileInstallingMode());
    const std::vector<std::string> normal = {"On Preload", "On Start", "On Finish", "On Cancel"};
    EXPECT_EQ(EventNames(screen), normal);

    // One script on an event that only the normal mode has and one on an event both modes have, to
    // see which outlives the switch.
    screen.FindEvent("On Start")->m_strScript = "Start();";
    screen.FindEvent("On Cancel")->m_strScript = "Stop();";
    screen.SetWhileInstallingMode(true);
    const std::vector<std::string> installing = {"On Preload", "On Cancel", "On Progress"};
    EXPECT_EQ(EventNames(screen), installing);
    EXPECT_EQ(screen.FindEvent("On Progress")->m_strArgs,
              "number e_Stage, string e_CurrentItemText, number e_CurrentItemPct, "
              "number e_StagePct");
    // "On Cancel" belongs to both modes, so its script is carried over when the events are made
    // anew.
    EXPECT_EQ(screen.FindEvent("On Cancel")->m_strScript, "Stop();");

    screen.SetWhileInstallingMode(false);
    // "On Start" was dropped by the installing mode and is created again here, so its old script
    // is gone.
    EXPECT_EQ(screen.FindEvent("On Start")->m_strScript, "");

    CMessageList messages;
    screen.AddDefaultTexts(messages);
    // Three texts come from the common base, which puts the Cancel text at index 3.
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[3].m_strID, "IDS_CTRL_BUTTON_CANCEL");
    EXPECT_EQ(messages[3].m_strText, "Cancel");
}

TEST(ProgressScreenBase, ModeTravelsThroughXmlAndBinaryForms)
{
    CVYXProgressScreenBase written;
    written.m_strName = "Progress";
    written.SetWhileInstallingMode(true);
    written.FindEvent("On Progress")->m_strScript = "Show();";

    CXmlDocument doc;
    doc.AddElement("Root");
    ASSERT_TRUE(written.SaveXML(doc, false));
    EXPECT_NE(doc.GetDocumentText().find("<IsWhileInstallingMode>1</IsWhileInstallingMode>"),
              std::string::npos);
    CVYXProgressScreenBase fromXml;
    CXmlDocument in;
    ASSERT_TRUE(in.SetDocumentText(doc.GetDocumentText()));
    in.FindElement("Root");
    ASSERT_TRUE(fromXml.LoadXML(in, false));
    EXPECT_TRUE(fromXml.IsWhileInstallingMode());
    EXPECT_EQ(fromXml.FindEvent("On Progress")->m_strScript, "Show();");
    // A new screen starts in normal mode with "On Start", so its absence shows that loading
    // replaced the event list and did not just add to it.
    EXPECT_EQ(fromXml.FindEvent("On Start"), nullptr);

    std::string bytes;
    {
        CArchive out(bytes);
        written.Serialize(out);
    }
    // The progress block (version 1, the mode) comes before the screen's own version 1.
    ASSERT_GE(bytes.size(), 12u);
    // The three values are 32-bit with the low byte first. The explicit length is needed because
    // the literal contains zero bytes and would otherwise end after the first one.
    EXPECT_EQ(bytes.substr(0, 12), std::string("\1\0\0\0\1\0\0\0\1\0\0\0", 12));
    CVYXProgressScreenBase fromBinary;
    // A string_view gives a reading archive, where the string above gave a writing one.
    CArchive read(std::string_view{bytes});
    fromBinary.Serialize(read);
    ASSERT_TRUE(read.IsOk());
    EXPECT_TRUE(fromBinary.IsWhileInstallingMode());
    EXPECT_EQ(fromBinary.m_strName, "Progress");
    EXPECT_EQ(fromBinary.FindEvent("On Progress")->m_strScript, "Show();");
}

TEST(ProgressScreenBase, CancelIsPlacedAndAnswered)
{
    CFakeTextMeasurer measurer;
    CProgressScreen screen;
    CFakeScreenHost host;
    screen.Layout(&host, true, {0, 0, 497, 362}, 0);
    // The same rectangle as on a navigation screen of this size, so Cancel keeps its place from
    // page to page.
    EXPECT_EQ(Button(screen, 102).GetRect(), (CRect{392, 324, 482, 349}));
    EXPECT_EQ(Button(screen, 102).GetText(), "Cancel");

    // Any message from Cancel other than the click is claimed but runs nothing; here 115 stands
    // for them.
    CCtrlEventMessage other(102, 115);
    screen.OnCtrlMessage(&other);
    EXPECT_TRUE(other.m_bHandled);
    EXPECT_TRUE(screen.m_aRuns.empty());

    CCtrlEventMessage click(102, 110);
    screen.OnCtrlMessage(&click);
    ASSERT_EQ(screen.m_aRuns.size(), 1u);
    EXPECT_EQ(screen.m_aRuns[0].title, "Welcome > On Cancel");
    EXPECT_EQ(host.m_nCloses, 1);

    // The progress pages have no "On Ctrl Message": other messages reach nothing.
    CCtrlEventMessage check(1300, 110);
    screen.OnCtrlMessage(&check);
    EXPECT_FALSE(check.m_bHandled);
    // Still the one run left by the Cancel click above.
    EXPECT_EQ(screen.m_aRuns.size(), 1u);
}
