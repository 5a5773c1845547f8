/*
 * Checks the screen with two progress bars: the controls a reset makes, their default texts, the
 * binary and XML forms, and above all the vertical stacking of its seven controls. The layout
 * cases are rows of a table: an optional function prepares the screen, the fixture lays it out at
 * a given height, and the resulting tops and bottoms are compared as one list. Each test or table
 * row works on a fresh screen, which gets its document before anything else is done with it.
 */
#include "screens/vyx_screen_progress_bars.h"

#include "fake_document.h"
#include "fake_text_measurer.h"
#include "fixed_screen_test_support.h"
#include "list_progress_radio_fakes.h"

#include "screens/qm_event.h"
#include "screens/vyx_ctrl_progress_bar.h"
#include "screens/vyx_ctrl_static_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// From top to bottom: the top text, label 1, label 2, bar 1, label 3, label 4, bar 2. Lay returns
// its pairs in this order, so the expected spans of every case must follow it too.
constexpr int32_t kProgressStackIDs[] = {203, 211, 212, 900, 213, 214, 901};

CVYXCtrlStaticText& ProgressLabel(CVYXScreenBase& screen, int32_t nID)
{
    auto* label = dynamic_cast<CVYXCtrlStaticText*>(screen.FindControlByID(nID));
    EXPECT_NE(label, nullptr) << nID;
    return *label;
}

// The fake measurer gives the default GUI font lines 11 high; a bar is 11 + 4 high.
class ProgressBarsLayout : public ::testing::Test {
protected:
    ProgressBarsLayout()
    {
        m_Screen.SetDocument(&m_Document);
        AddDefaultTable(m_Screen);
    }

    // The tops and bottoms of the seven controls after a layout in a 497-pixel-wide screen.
    std::vector<std::pair<int32_t, int32_t>> Lay(int32_t nScreenHeight)
    {
        // The sides are the same in all cases: 15 pixels of margin, so the right edge is 497 - 15
        // = 482. Only the height varies, which is why just tops and bottoms are returned.
        m_Screen.Layout(&m_Host, true, {0, 0, 497, nScreenHeight}, 0);
        std::vector<std::pair<int32_t, int32_t>> spans;
        for (int32_t nID : kProgressStackIDs) {
            const CRect rect = m_Screen.FindControlByID(nID)->GetRect();
            EXPECT_EQ(rect.left, 15);
            EXPECT_EQ(rect.right, 482);
            spans.emplace_back(rect.top, rect.bottom);
        }
        return spans;
    }

    CFakeDocument m_Document;
    // Not handed to the screen, yet the expected heights rest on its fixed line height, so it is
    // kept for the fixture's whole life.
    CFakeTextMeasurer m_Measurer;
    CFakeCtrlHost m_Host;
    CVYXScreenProgressBars m_Screen;
};

using Spans = std::vector<std::pair<int32_t, int32_t>>;

} // namespace

TEST(ProgressBarsScreen, ResetMakesTheTopTextLabelsAndBars)
{
    CFakeDocument document;
    CVYXScreenProgressBars screen;
    screen.SetDocument(&document);
    EXPECT_EQ(screen.m_nType, 130);
    EXPECT_EQ(screen.GetScreenTypeName(), "Progress Bars");
    EXPECT_FALSE(screen.IsWhileInstallingMode());
    ASSERT_EQ(screen.GetControls().size(), 8u);
    EXPECT_EQ(screen.GetControls()[0]->GetID(), 102); // the progress base's Cancel first
    struct Expected {
        int32_t nID;
        bool bBar;
        bool bMnemonic;
    };
    // The top text is the only static text without a mnemonic. The last flag of the two bars is
    // never read, because the loop moves on before the mnemonic check.
    const Expected expected[] = {{203, false, false}, {211, false, true}, {212, false, true},
                                 {900, true, false},  {213, false, true}, {214, false, true},
                                 {901, true, false}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].nID);
        // Index 0 is Cancel, so the seven controls sit at 1 to 7, and their tab orders are the
        // same numbers.
        CVYXCtrlBase& control = *screen.GetControls()[i + 1];
        EXPECT_EQ(control.GetID(), expected[i].nID);
        EXPECT_EQ(control.GetTabOrder(), static_cast<int32_t>(i + 1));
        EXPECT_TRUE(control.IsVisible());
        EXPECT_TRUE(control.IsEnabled());
        if (expected[i].bBar) {
            auto& bar = dynamic_cast<CVYXCtrlProgressBar&>(control);
            EXPECT_EQ(bar.m_nMin, 0);
            EXPECT_EQ(bar.m_nMax, 100);
            // A bar is no static text, and the cast to a reference below would throw std::bad_cast
            // for it.
            continue;
        }
        auto& label = dynamic_cast<CVYXCtrlStaticText&>(control);
        EXPECT_FALSE(label.m_bIsHeading);
        EXPECT_EQ(label.HasMnemonic(), expected[i].bMnemonic);
    }
    const std::vector<std::string> events = {"On Preload", "On Start", "On Finish", "On Cancel"};
    std::vector<std::string> names;
    for (const auto& event : screen.m_aEvents)
        names.push_back(event->m_strName);
    EXPECT_EQ(names, events);
}

TEST(ProgressBarsScreen, DefaultTextsFollowTheProgressBasesTexts)
{
    CFakeDocument document;
    CVYXScreenProgressBars screen;
    screen.SetDocument(&document);
    CMessageList messages;
    screen.AddDefaultTexts(messages);
    // Four texts come from the base, then one for each control in stacking order; the bars have
    // entries too, with empty texts.
    const std::pair<const char*, const char*> expected[] = {
        {"IDS_WINDOW_TITLE", "%ProductName% Setup"},
        {"IDS_HEADER_TEXT", "Header"},
        {"IDS_SUBHEADER_TEXT", "Subheader"},
        {"IDS_CTRL_BUTTON_CANCEL", "Cancel"},
        {"IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS",
         "Please wait while setup actions are performed on your system."},
        {"IDS_CTRL_STATICTEXT_LABEL_01", "Progress One"},
        {"IDS_CTRL_STATICTEXT_LABEL_02", "Performing Actions..."},
        {"IDS_CTRL_PROGRESS_BAR_01", ""},
        {"IDS_CTRL_STATICTEXT_LABEL_03", "Progress Two"},
        {"IDS_CTRL_STATICTEXT_LABEL_04", "Performing Actions..."},
        {"IDS_CTRL_PROGRESS_BAR_02", ""},
    };
    // A fatal check, since the loop below indexes the expected array by the size of the message
    // list.
    ASSERT_EQ(messages.size(), std::size(expected));
    for (size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].m_strID, expected[i].first);
        EXPECT_EQ(messages[i].m_strText, expected[i].second);
    }
}

TEST(ProgressBarsScreen, BinaryFormAddsVersionOneAfterTheProgressBase)
{
    CFakeDocument document;
    CVYXScreenProgressBars screen;
    screen.SetDocument(&document);
    screen.m_strName = "Progress";
    screen.SetWhileInstallingMode(true);
    AddDefaultTable(screen);
    std::string base;
    {
        CArchive ar(base);
        // The qualified call skips the screen's own override, so this holds the base's bytes
        // alone.
        screen.CVYXProgressScreenBase::Serialize(ar);
    }
    const std::string bytes = StoreBytes(screen);
    // Four bytes, lowest first, make the number 1; the screen adds no settings of its own after
    // it.
    EXPECT_EQ(bytes, base + HexToBytes("01000000"));

    CVYXScreenProgressBars read;
    read.SetDocument(&document);
    ASSERT_TRUE(LoadBytes(read, bytes));
    EXPECT_EQ(read.m_nType, 130);
    EXPECT_TRUE(read.IsWhileInstallingMode());
    // Storing the read screen again compares whatever the binary form holds without naming each
    // field.
    EXPECT_EQ(StoreBytes(read), bytes);
}

TEST(ProgressBarsScreen, XmlHoldsOnlyTheProgressBasesElement)
{
    const CFixedControlKinds kinds;
    CFakeDocument document;
    CVYXScreenProgressBars screen;
    screen.SetDocument(&document);
    screen.m_strName = "Progress";
    AddDefaultTable(screen);
    EXPECT_EQ(KindXml(screen),
              "<Screen>\r\n<IsWhileInstallingMode>0</IsWhileInstallingMode>\r\n</Screen>\r\n");
    const std::string xml = ScreenXml(screen);
    CVYXScreenProgressBars read;
    read.SetDocument(&document);
    ASSERT_TRUE(LoadScreenXml(read, xml));
    EXPECT_EQ(ScreenXml(read), xml);
}

namespace {

// One layout of the stack: how the screen is prepared, its height, and where the seven controls
// land; visibility and texts are checked where the case says.
struct SStackCase {
    const char* name;
    std::function<void(CVYXScreenProgressBars&)> prepare;
    int32_t nScreenHeight;
    // Top and bottom of each control, in the order of kProgressStackIDs.
    Spans spans;
    // Without a value, visibility is not compared, which is different from expecting hidden
    // controls.
    std::optional<bool> allVisible;
    std::vector<std::pair<int32_t, std::string>> texts;
};

// GoogleTest finds this through the parameter's namespace and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const SStackCase& c, std::ostream* os)
{
    *os << c.name;
}

class ProgressBarsStack : public ProgressBarsLayout, public ::testing::WithParamInterface<SStackCase> {};

// At full height the gaps are 30, 5, 5, 10, 5 and 5. Five texts of 11 and two bars of 15 make 85,
// the gaps 60, so the stack of 145 runs from 79 to 224. With a screen height of 262 the area is
// 117 high and 28 pixels are missing: the gap of 10 gives 5 and the gap of 30 gives 23, so label 1
// starts at 90 + 7 = 97.
TEST_P(ProgressBarsStack, PlacesEachControl)
{
    const SStackCase& c = GetParam();
    // Calling an empty std::function would throw, and several cases need no preparation.
    if (c.prepare)
        c.prepare(m_Screen);
    // The preparation has to come first, because the layout takes hidden controls and changed
    // texts into account.
    EXPECT_EQ(Lay(c.nScreenHeight), c.spans);
    if (c.allVisible) {
        for (int32_t nID : kProgressStackIDs)
            EXPECT_EQ(m_Screen.FindControlByID(nID)->IsVisible(), *c.allVisible) << nID;
    }
    for (const auto& [nID, text] : c.texts)
        EXPECT_EQ(ProgressLabel(m_Screen, nID).GetText(), text) << nID;
    EXPECT_FALSE(ProgressLabel(m_Screen, 203).HasMnemonic());
}

// Hidden controls keep an entry in the spans, with equal top and bottom. With label 2 and bar 1
// hidden, both sit at 131 and label 3 follows at 131 + 10 = 141.
void Hide(CVYXScreenProgressBars& screen, std::initializer_list<int32_t> ids)
{
    for (int32_t nID : ids)
        screen.FindControlByID(nID)->SetVisible(false);
}

// Control area (15, 79, 482, 296) at the full height of 362.
const SStackCase kStackCases[] = {
    {"StacksDownwardsWhenTheAreaIsHighEnough", nullptr, 362,
     {{79, 90}, {120, 131}, {136, 147}, {152, 167}, {177, 188}, {193, 204}, {209, 224}}, std::nullopt,
     {{211, "Progress One"}}},
    // Label 3 starts 10 pixels below label 1.
    {"HiddenElementsTakeNeitherHeightNorGap", [](CVYXScreenProgressBars& screen) { Hide(screen, {212, 900}); }, 362,
     {{79, 90}, {120, 131}, {131, 131}, {131, 131}, {141, 152}, {157, 168}, {173, 188}}, std::nullopt, {}},
    {"HiddenFirstLabelKeepsItsGap", [](CVYXScreenProgressBars& screen) { Hide(screen, {211}); }, 362,
     {{79, 90}, {120, 120}, {125, 136}, {141, 156}, {166, 177}, {182, 193}, {198, 213}}, std::nullopt, {}},
    {"AnEmptyLabelTakesOneLine",
     [](CVYXScreenProgressBars& screen) {
         // The emptied label 2 still runs from 136 to 147, one line of 11, so the spans equal
         // those of the untouched screen.
         screen.GetLanguageSelector().SetText("IDS_CTRL_STATICTEXT_LABEL_02", "");
     },
     362, {{79, 90}, {120, 131}, {136, 147}, {152, 167}, {177, 188}, {193, 204}, {209, 224}}, std::nullopt,
     {{212, ""}}},
    // 10 pixels too tall (area 79 to 214): the gaps of 30 and 10 each lose 5.
    {"GapsShrinkWhenTheStackIsALittleTooTall", nullptr, 280,
     {{79, 90}, {115, 126}, {131, 142}, {147, 162}, {167, 178}, {183, 194}, {199, 214}}, true, {}},
    // 28 pixels too tall (area 79 to 196): the gap of 10 stops at 5, the gap of 30 goes on.
    {"GapsOfTenStopAtFiveWhileTheGapOfThirtyShrinks", nullptr, 262,
     {{79, 90}, {97, 108}, {113, 124}, {129, 144}, {149, 160}, {165, 176}, {181, 196}}, true, {}},
    // Area 79 to 189: all six elements fit from the bottom; the top text keeps what is left
    // above the gap before label 1.
    {"TooLowAreaStacksUpwards", nullptr, 255,
     {{79, 85}, {90, 101}, {106, 117}, {122, 137}, {142, 153}, {158, 169}, {174, 189}}, std::nullopt, {}},
    // Area 79 to 134: progress bar 1 reaches the top; everything above it collapses.
    {"TooLowAreaCollapsesAtTheTop", nullptr, 200,
     {{79, 79}, {79, 79}, {79, 79}, {79, 82}, {87, 98}, {103, 114}, {119, 134}}, std::nullopt, {}},
    // Area 79 to 34: every control starts below the area's bottom.
    {"AnAreaOfNegativeHeightHidesTheControls", nullptr, 100,
     {{79, 34}, {79, 34}, {79, 34}, {79, 34}, {79, 34}, {79, 34}, {79, 34}}, false, {}},
};

} // namespace

// The case name becomes the last part of the test name, so it has to be unique and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, ProgressBarsStack, ::testing::ValuesIn(kStackCases),
                         [](const ::testing::TestParamInfo<SStackCase>& info) { return info.param.name; });

TEST_F(ProgressBarsLayout, MissingControlOrParentStopsTheLayout)
{
    const CRect before = m_Screen.FindControlByID(211)->GetRect();
    CFakeCtrlHost dead;
    // A host that is not alive is treated like no host at all: both layouts leave the rectangle as
    // it was.
    dead.m_bAlive = false;
    m_Screen.Layout(&dead, true, {0, 0, 497, 362}, 0);
    m_Screen.Layout(nullptr, true, {0, 0, 497, 362}, 0);
    EXPECT_EQ(m_Screen.FindControlByID(211)->GetRect(), before);

    // Bar 2 is last in the stack, yet label 1 stays unplaced without it, so the layout needs the
    // whole stack before it moves the first label.
    std::erase_if(m_Screen.GetControls(), [](const auto& c) { return c->GetID() == 901; });
    m_Screen.Layout(&m_Host, true, {0, 0, 497, 362}, 0);
    EXPECT_EQ(m_Screen.FindControlByID(211)->GetRect(), before);
    // Still the string ID, as the layout stops before it gives the labels their texts from the
    // language table.
    EXPECT_EQ(ProgressLabel(m_Screen, 211).GetText(), "IDS_CTRL_STATICTEXT_LABEL_01");
}
