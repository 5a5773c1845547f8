/*
 * Checks the install-folder screen from its first set of controls through default texts, XML and
 * binary storage, and layout. A screen is given its document first; AddDefaultTable then supplies
 * real texts, and Layout resolves them, hands the screen's variable to the edit field and places
 * the controls. The stacking cases change texts and visibility on a new screen before Layout runs,
 * then compare six rectangles to the pixel. Those numbers rest on the fixed sizes of the fake
 * measurer, so a change there moves the expected values.
 */
#include "screens/vyx_screen_install_folder.h"

#include "binary_helpers.h"
#include "fake_document.h"
#include "fake_screen_host.h"
#include "fake_text_measurer.h"
#include "screen_kind_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kTop = 203;
constexpr int32_t kLabel = 211;
constexpr int32_t kEdit = 801;
// This 110 is a control id. The 110 compared with m_nType below is the screen type, so the two
// must not share a constant.
constexpr int32_t kBrowse = 110;
constexpr int32_t kRequired = 208;
constexpr int32_t kAvailable = 207;

} // namespace

// Reset is not called by the test itself: once SetDocument returns, the type, the variable and the
// controls are already in place.
TEST(InstallFolderScreen, ResetMakesTheSixControls)
{
    CFakeDocument document;
    CVYXScreenInstallFolder screen;
    screen.SetDocument(&document);
    EXPECT_EQ(screen.m_nType, 110);
    EXPECT_EQ(screen.GetScreenTypeName(), "Select Install Folder");
    EXPECT_EQ(screen.m_strVariable, "%AppFolder%");
    const auto& controls = screen.GetControls();
    ASSERT_EQ(controls.size(), 10u);
    // The order counts: these ids sit at positions 4 to 9, behind four other controls, and their
    // tab orders run from 1 to 6. The size assertion above keeps controls[4 + i] within range.
    const int32_t ids[] = {kTop, kLabel, kEdit, kBrowse, kRequired, kAvailable};
    for (size_t i = 0; i < std::size(ids); ++i) {
        SCOPED_TRACE(ids[i]);
        const CVYXCtrlBase& control = *controls[4 + i];
        EXPECT_EQ(control.GetID(), ids[i]);
        EXPECT_EQ(control.GetTabOrder(), static_cast<int32_t>(i) + 1);
        EXPECT_TRUE(control.IsVisible());
        EXPECT_TRUE(control.IsEnabled());
    }
    EXPECT_FALSE(Control<CVYXCtrlStaticText>(screen, kTop).HasMnemonic());
    EXPECT_TRUE(Control<CVYXCtrlStaticText>(screen, kLabel).HasMnemonic());
    for (int32_t nID : {kTop, kLabel, kRequired, kAvailable})
        EXPECT_FALSE(Control<CVYXCtrlStaticText>(screen, nID).m_bIsHeading);
    // Without a message table a control's text is its message id.
    EXPECT_EQ(Control<CVYXCtrlStaticText>(screen, kRequired).GetText(),
              "IDS_CTRL_STATICTEXT_SPACEREQUIRED");
    const auto& edit = Control<CVYXCtrlEditField>(screen, kEdit);
    EXPECT_EQ(edit.GetText(), "IDS_CTRL_EDIT_FOLDER");
    // The field starts with the same variable as the screen, so both agree even before a layout.
    EXPECT_EQ(edit.m_strVariable, "%AppFolder%");
    EXPECT_EQ(edit.m_nMaskReturnMode, 1);
    EXPECT_FALSE(edit.m_bReadOnly);
    EXPECT_FALSE(edit.m_bVertScroll);
    EXPECT_EQ(edit.m_nMode, 0);
    EXPECT_EQ(edit.GetMask(), "");
    EXPECT_EQ(edit.GetPlaceholder(), "");
    EXPECT_FALSE(Control<CVYXCtrlButton>(screen, kBrowse).m_bFTButton);
    // The type can be read from a screen made by CreateKind before the test gives it a document.
    EXPECT_EQ(CVYXScreenInstallFolder::CreateKind(EScreenMadeFor::New)->m_nType, 110);
}

TEST(InstallFolderScreen, DefaultTextsFollowTheNavigationTexts)
{
    CFakeDocument document;
    CVYXScreenInstallFolder screen;
    screen.SetDocument(&document);
    CMessageList messages;
    screen.AddDefaultTexts(messages);
    // Names such as %ProductName% must stay unexpanded in the defaults; they are replaced only
    // when a layout fetches the text. The list order is that of the messages, with the button and
    // the field first, not that of the controls.
    const std::pair<const char*, const char*> expected[] = {
        {"IDS_CTRL_BUTTON_BROWSE", "Change..."},
        {"IDS_CTRL_EDIT_FOLDER", "%AppFolder%"},
        {"IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS",
         "The software will be installed in the folder listed below. To select a different "
         "location, either type in a new path, or click Change to browse for an existing "
         "folder."},
        {"IDS_CTRL_STATICTEXT_LABEL_01", "Install %ProductName% to:"},
        {"IDS_CTRL_STATICTEXT_SPACEREQUIRED", "Space required: %SpaceRequired%"},
        {"IDS_CTRL_STATICTEXT_SPACEAVAILABLE",
         "Space available on selected drive: %SpaceAvailable%"},
    };
    // Seven texts come before this screen's own, the last of them the help button's, so 7 + 6 = 13
    // messages are expected and the own ones start at index 7.
    ASSERT_EQ(messages.size(), 7 + std::size(expected));
    EXPECT_EQ(messages[6].m_strID, "IDS_CTRL_BUTTON_HELP");
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(messages[7 + i].m_strID, expected[i].first);
        EXPECT_EQ(messages[7 + i].m_strText, expected[i].second);
    }
}

TEST(InstallFolderScreen, VariableInXmlAndBinaryForms)
{
    CFakeDocument document;
    const CScreenControlKinds kinds;
    CVYXScreenInstallFolder screen;
    screen.SetDocument(&document);
    EXPECT_EQ(KindXml(screen), "<Screen>\r\n<Variable>%AppFolder%</Variable>\r\n</Screen>\r\n");
    screen.m_strVariable = "%Dest%";
    // The variable is stored as a length byte and its characters: 06 for the six characters of
    // %Dest%, then 25 44 65 73 74 25. The literal is split to show the fields.
    EXPECT_EQ(BytesToHex(KindBytes(screen)), "01000000" "06" "254465737425");

    // A new screen starts with %AppFolder%, so %Dest% can only have come from the stored form.
    // Writing it out again and comparing the whole result also catches differences in the other
    // stored values.
    CVYXScreenInstallFolder fromXml;
    fromXml.SetDocument(&document);
    ASSERT_TRUE(LoadScreenXml(fromXml, ScreenXml(screen)));
    EXPECT_EQ(fromXml.m_strVariable, "%Dest%");
    EXPECT_EQ(ScreenXml(fromXml), ScreenXml(screen));

    CVYXScreenInstallFolder fromBytes;
    fromBytes.SetDocument(&document);
    const std::string bytes = StoreBytes(screen);
    ASSERT_TRUE(LoadBytes(fromBytes, bytes));
    EXPECT_EQ(fromBytes.m_strVariable, "%Dest%");
    EXPECT_EQ(StoreBytes(fromBytes), bytes);

    // A screen read without "Variable" keeps its own.
    CVYXScreenInstallFolder plain;
    plain.SetDocument(&document);
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocumentText("<Screen><Type>110</Type></Screen>"));
    // LoadKindXML is called directly here, so the test has to step into the root element itself.
    // The load must succeed although the element it looks for is absent.
    doc.IntoElement();
    EXPECT_TRUE(plain.LoadKindXML(doc));
    EXPECT_EQ(plain.m_strVariable, "%AppFolder%");
}

TEST(InstallFolderScreen, LayoutGivesTextsAndTheVariable)
{
    CFakeDocument document;
    CFakeTextMeasurer measurer;
    document.m_SessionVars.SetVar("%ProductName%", "Widget", 0);
    CVYXScreenInstallFolder screen;
    screen.SetDocument(&document);
    AddDefaultTable(screen);
    // Set after the controls exist, so the field still holds %AppFolder% at this point; the check
    // below passes only if Layout copies the screen's variable over.
    screen.m_strVariable = "%Target%";
    CFakeScreenHost host;
    screen.Layout(&host, true, {0, 0, 497, 362}, 0);
    EXPECT_EQ(Control<CVYXCtrlStaticText>(screen, kLabel).GetText(), "Install Widget to:");
    EXPECT_EQ(Control<CVYXCtrlButton>(screen, kBrowse).GetText(), "Change...");
    EXPECT_EQ(Control<CVYXCtrlEditField>(screen, kEdit).m_strVariable, "%Target%");
    EXPECT_FALSE(Control<CVYXCtrlStaticText>(screen, kTop).HasMnemonic());
}

// The fake measurer: 11 pixels a line, 5 a character. Top, label and space texts are one line
// each (11), the edit field 8 + 2 + 11 = 21 high, "Change..." 45 wide: a 67-pixel button. The
// control area of a top-banner screen 497 wide and H high is (15, 79, 482, H - 66).
TEST(InstallFolderScreen, LayoutStacksTheControls)
{
    CFakeDocument document;
    // Never passed to anything, yet the expected pixels rest on its sizes, so it has to outlive
    // the Layout calls.
    CFakeTextMeasurer measurer;
    const std::string tenLines = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10";
    const std::string longCaption(100, 'x');
    // The members top_ and label_ are expected rectangles; the underscore keeps them apart from
    // the instruction text top and the case name label.
    struct Case {
        const char* label;
        int32_t nHeight; // of the screen
        std::string top;
        std::string caption;
        bool bButton;
        bool bRequired;
        CRect top_, label_, edit, browse, required, available;
    };
    // With room enough the gaps are 30, 5, 45 and 10: top text 79 to 90, label from 120, field
    // from 136, space texts from 202 and 223. The button takes 67 pixels from the right edge, 482
    // - 67 = 415, and the field ends 5 before it at 410. Half the area is 233, so the long caption
    // starts at 249. An empty caption gives 21 + 2 = 23, hence 459. A hidden control gets an empty
    // rectangle, and the available-space text moves up to 202 when the required one is hidden.
    const Case cases[] = {
        {"room enough", 362, "Top", "Change...", true, true, {15, 79, 482, 90},
         {15, 120, 482, 131}, {15, 136, 410, 157}, {415, 135, 482, 158}, {15, 202, 482, 213},
         {15, 223, 482, 234}},
        {"button hidden: the field spans the area", 362, "Top", "Change...", false, true,
         {15, 79, 482, 90}, {15, 120, 482, 131}, {15, 136, 482, 157}, {482, 136, 482, 136},
         {15, 202, 482, 213}, {15, 223, 482, 234}},
        {"space required hidden", 362, "Top", "Change...", true, false, {15, 79, 482, 90},
         {15, 120, 482, 131}, {15, 136, 410, 157}, {415, 135, 482, 158}, {15, 157, 482, 157},
         {15, 202, 482, 213}},
        // 500 pixels wanted, half of the 467-pixel area allowed.
        {"long caption", 362, "Top", longCaption, true, true, {15, 79, 482, 90},
         {15, 120, 482, 131}, {15, 136, 244, 157}, {249, 135, 482, 158}, {15, 202, 482, 213},
         {15, 223, 482, 234}},
        // An empty caption: as wide as the field is high plus two borders.
        {"empty caption", 362, "Top", "", true, true, {15, 79, 482, 90}, {15, 120, 482, 131},
         {15, 136, 454, 157}, {459, 135, 482, 158}, {15, 202, 482, 213}, {15, 223, 482, 234}},
        // Area 130 high, room 104: the gaps shrink to (7, 5, 22, 5); the button keeps its height.
        {"gaps shrink", 275, "Top", "Change...", true, true, {15, 79, 482, 90}, {15, 97, 482, 108},
         {15, 113, 410, 134}, {415, 113, 482, 136}, {15, 156, 482, 167}, {15, 172, 482, 183}},
        // Area 150 high, room 124: gaps at 5, the ten-line top text gives up 19 pixels.
        {"top text shrinks", 295, tenLines, "Change...", true, true, {15, 79, 482, 170},
         {15, 175, 482, 186}, {15, 191, 410, 212}, {415, 191, 482, 214}, {15, 217, 482, 228},
         {15, 233, 482, 244}},
        // Area 100 high, room 74: the top text stops at 60 percent (44), the label at 13 percent
        // (9), space required gives the last pixel.
        {"texts shrink to their shares", 245, tenLines, "Change...", true, true,
         {15, 79, 482, 123}, {15, 128, 482, 137}, {15, 142, 410, 163}, {415, 142, 482, 165},
         {15, 168, 482, 178}, {15, 183, 482, 194}},
        // Area 20 high: no room beside the field, which takes the whole area.
        {"no room", 165, "Top", "Change...", true, true, {15, 79, 482, 79}, {15, 79, 482, 79},
         {15, 79, 482, 99}, {415, 79, 482, 102}, {15, 99, 482, 99}, {15, 99, 482, 99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new screen for each case keeps texts, visibility and rectangles of the previous case
        // out of this one.
        CVYXScreenInstallFolder screen;
        screen.SetDocument(&document);
        AddDefaultTable(screen);
        CLanguageSelector& texts = screen.GetLanguageSelector();
        texts.SetText("IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", c.top);
        texts.SetText("IDS_CTRL_STATICTEXT_LABEL_01", "Label");
        texts.SetText("IDS_CTRL_STATICTEXT_SPACEREQUIRED", "Required");
        texts.SetText("IDS_CTRL_STATICTEXT_SPACEAVAILABLE", "Available");
        texts.SetText("IDS_CTRL_BUTTON_BROWSE", c.caption);
        // Visibility has to be set before Layout, because it decides whether the control takes up
        // space.
        Control<CVYXCtrlButton>(screen, kBrowse).SetVisible(c.bButton);
        Control<CVYXCtrlStaticText>(screen, kRequired).SetVisible(c.bRequired);
        CFakeScreenHost host;
        screen.Layout(&host, true, {0, 0, 497, c.nHeight}, 0);
        EXPECT_EQ(RectOf(screen, kTop), c.top_);
        EXPECT_EQ(RectOf(screen, kLabel), c.label_);
        EXPECT_EQ(RectOf(screen, kEdit), c.edit);
        EXPECT_EQ(RectOf(screen, kBrowse), c.browse);
        EXPECT_EQ(RectOf(screen, kRequired), c.required);
        EXPECT_EQ(RectOf(screen, kAvailable), c.available);
        // Layout may give a control an empty rectangle, as in the "no room" case, but must not
        // change its visibility flag.
        EXPECT_EQ(Control<CVYXCtrlButton>(screen, kBrowse).IsVisible(), c.bButton);
        EXPECT_EQ(Control<CVYXCtrlStaticText>(screen, kRequired).IsVisible(), c.bRequired);
    }
}

// Each of the six controls is removed in turn. The others must all keep their empty rectangles, so
// Layout has to find the whole set before it places the first one; placing while searching would
// fail here.
TEST(InstallFolderScreen, LayoutStopsAtAMissingControl)
{
    CFakeDocument document;
    CFakeTextMeasurer measurer;
    for (int32_t nMissing : {kTop, kLabel, kRequired, kAvailable, kEdit, kBrowse}) {
        SCOPED_TRACE(nMissing);
        CVYXScreenInstallFolder screen;
        screen.SetDocument(&document);
        // A reference to the screen's own list, so the erase below really takes the control away
        // from the screen.
        auto& controls = screen.GetControls();
        std::erase_if(controls, [nMissing](const auto& control) {
            return control->GetID() == nMissing;
        });
        CFakeScreenHost host;
        screen.Layout(&host, true, {0, 0, 497, 362}, 0);
        for (const auto& control : controls) {
            // Selects this screen's own controls: five have ids above 200, and Browse with 110 is
            // named separately. The remaining controls are not the subject of this test.
            if (control->GetID() >= 200 || control->GetID() == kBrowse) {
                EXPECT_EQ(control->GetRect(), CRect{}) << control->GetID();
            }
        }
    }
}
