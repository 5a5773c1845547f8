// The layout editor's model: placing, hitting, tracking, nudging, the clipboard, the stacking
// order and the undo of a control's property dialog, on a Custom screen of a two-language project.
#include "designer/editor_scroller.h"
#include "designer/screen_editor_model.h"
#include "designer/screen_editor_tracker.h"
#include "foundation/clipboard.h"
#include "foundation/xml_document.h"
#include "tests/support/address_space_limit.h"
#include "screens/custom_ctrl_info.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_screen_custom.h"
#include "tests/designer/screen_props_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests the layout editor's model on a Custom screen with a client area of 497 x 362. A control is
// held twice, in the screen's control list and as a layout record, and the tests check that the
// model's edits reach both. Mouse input comes in window coordinates and is turned into layout
// coordinates through the client origin and the scroll position. The selection is a flag on the
// controls, and copies travel as XML through an in-memory clipboard. The tracker's geometry and
// the scroller are also tested by themselves.
class ScreenEditorModelTest : public ScreenPropsTest {
protected:
    // The base SetUp comes first because it provides the document that the screen is added to.
    // English is selected last, so that texts set without naming a language go to the English
    // table.
    void SetUp() override
    {
        ScreenPropsTest::SetUp();
        m_pCustom = static_cast<CVYXScreenCustom*>(&AddKindScreen(kScreenCustom, "Layout"));
        m_pModel = std::make_unique<CScreenEditorModel>(m_doc.get(), m_pCustom, 497, 362);
        m_pCustom->GetLanguageSelector().SelectLanguage(kEnglish, {});
    }

    // The window point of a layout point (no scrolling).
    CPoint At(int32_t x, int32_t y) const
    {
        // The origin is (3, 25), so layout (10, 10) is window (13, 35). It does not include
        // scrolling: after SetScrollPos the same call names a different layout point.
        const CPoint origin = m_pModel->GetClientOrigin();
        return {x + origin.x, y + origin.y};
    }

    CVYXCtrlBase* Add(int32_t type, CRect rect)
    {
        return m_pModel->CreateControl(rect, type);
    }

    // The IDs of the control list and of the layout records, in order, leaving out footer buttons.
    std::vector<int32_t> ControlIDs() const
    {
        // A control is left out only if it is a button with an ID below 121. Controls of other
        // types are kept whatever their ID is.
        std::vector<int32_t> ids;
        for (const auto& control : m_pCustom->GetControls())
            if (control->GetID() >= 121 || control->GetType() != kCtrlButton)
                ids.push_back(control->GetID());
        return ids;
    }
    // Returns the list's size for an ID that is not there, which equals no valid position, so a
    // comparison with the first or last index fails.
    size_t PositionOf(int32_t id) const
    {
        const auto& controls = m_pCustom->GetControls();
        for (size_t i = 0; i < controls.size(); ++i)
            if (controls[i]->GetID() == id)
                return i;
        return controls.size();
    }
    std::vector<int32_t> RecordIDs() const
    {
        std::vector<int32_t> ids;
        for (const auto& record : m_pCustom->GetCustomCtrlList())
            ids.push_back(record->GetID());
        return ids;
    }

    // The screen as the project file holds it, with its texts in every language.
    std::string Saved() const
    {
        CXmlDocument doc;
        m_pCustom->SaveXML(doc, true);
        return doc.GetDocumentText();
    }

    CVYXScreenCustom* m_pCustom = nullptr;
    std::unique_ptr<CScreenEditorModel> m_pModel;
    CMemoryClipboard m_Clipboard;
    // Declared after m_Clipboard, whose address it takes. Members are destroyed in reverse order,
    // so the seam goes before the clipboard it points to.
    ScopedService<IClipboard> m_ClipboardSeam{&m_Clipboard};
};

TEST_F(ScreenEditorModelTest, PicturedWindowOfTheClientSize)
{
    // The frame adds 3 on the left, right and bottom and 25 on top: 3 + 497 + 3 = 503 and 25 + 362
    // + 3 = 390. The display size is 20 larger each way.
    EXPECT_EQ(m_pModel->GetFrameRect(), (CRect{0, 0, 503, 390}));
    EXPECT_EQ(m_pModel->GetClientRect(), (CRect{3, 25, 500, 387}));
    EXPECT_EQ(m_pModel->GetDisplaySize(), (CSize{523, 410}));
    m_pModel->SetScrollPos({10, 20});
    // Layout is window plus scroll minus origin: 0 + 10 - 3 = 7 and 0 + 20 - 25 = -5. The next
    // check takes the same point back.
    EXPECT_EQ(m_pModel->WindowToLayout(CPoint{0, 0}), (CPoint{7, -5}));
    EXPECT_EQ(m_pModel->LayoutToWindow(CRect{7, -5, 17, 5}), (CRect{0, 0, 10, 10}));
}

TEST_F(ScreenEditorModelTest, ToolNamesGiveTypesWithCase)
{
    // Names are matched with their case, and 0 stands for a name without a control type. A type
    // alone does not make a tool usable: SelectionTree has 8 but places nothing in the next test.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"PushButton", 1}, {"Text", 2},     {"ScrollableText", 3}, {"ComboBox", 4},
        {"RadioButton", 5}, {"Edit", 6},    {"ProgressBar", 7},    {"SelectionTree", 8},
        {"CheckBox", 10},  {"ListBox", 11}, {"GroupBox", 12},      {"Line", 0},
        {"Bitmap", 0},     {"pushbutton", 0}, {"RadioButtonGroup", 0}, {"", 0}};
    for (const auto& [name, type] : cases)
        EXPECT_EQ(CScreenEditorModel::ToolType(name), type) << name;
    EXPECT_EQ(CScreenEditorModel::ToolNameOfCommand(43106), "PushButton");
    EXPECT_EQ(CScreenEditorModel::ToolNameOfCommand(43113), "VolumeSelectCombo");
    EXPECT_EQ(CScreenEditorModel::ToolNameOfCommand(43114), "");
    // The menu has its own order: the last of its ten entries is command 43111, so positions
    // cannot be computed from command numbers.
    ASSERT_EQ(CScreenEditorModel::AddMenuTools().size(), 10u);
    EXPECT_EQ(CScreenEditorModel::AddMenuTools().front().nCommand, 43106);
    EXPECT_EQ(CScreenEditorModel::AddMenuTools().back().nCommand, 43111);
}

TEST_F(ScreenEditorModelTest, ToolsWithoutAKindPlaceNothing)
{
    const size_t before = m_pCustom->GetControls().size();
    for (const char* name : {"SelectionTree", "Line", "Icon"}) {
        m_pModel->SetTool(name);
        EXPECT_TRUE(m_pModel->IsToolMode());
        // A failed placing also ends tool mode, while the tool's name stays readable. Callers must
        // therefore ask IsToolMode, not the name, to know whether a tool is active.
        EXPECT_EQ(m_pModel->PlaceTool({50, 50, 50, 50}), nullptr) << name;
        EXPECT_FALSE(m_pModel->IsToolMode());
        EXPECT_EQ(m_pModel->GetToolName(), name);
    }
    EXPECT_EQ(m_pCustom->GetControls().size(), before);
    m_pModel->SetTool("Pointer");
    EXPECT_FALSE(m_pModel->IsToolMode());
}

TEST_F(ScreenEditorModelTest, AClickGivesTheDefaultSizeAndASmallDragTheMinimum)
{
    struct Case {
        int32_t type;
        CRect band;     // window coordinates
        CRect expected; // layout coordinates
    };
    const CPoint o = At(0, 0);
    // A band that is hardly moved counts as a click: 0 x 0 and 1 x 1 both give the type's default
    // size, for a button 90 x 25. A band of 4 x 40 is a drag and becomes 10 x 40. The group box
    // would reach (580, 450) from (480, 350), so it is moved back, at full size, to end at (497,
    // 362).
    const std::vector<Case> cases = {
        {kCtrlButton, {o.x + 10, o.y + 20, o.x + 10, o.y + 20}, {10, 20, 100, 45}},
        {kCtrlStaticText, {o.x + 10, o.y + 20, o.x + 11, o.y + 21}, {10, 20, 185, 70}},
        {kCtrlEditField, {o.x + 5, o.y + 5, o.x + 5, o.y + 5}, {5, 5, 155, 25}},
        {kCtrlListBox, {o.x + 5, o.y + 5, o.x + 5, o.y + 5}, {5, 5, 205, 205}},
        // A drag narrower or lower than 10 is widened on that side only.
        {kCtrlButton, {o.x + 30, o.y + 40, o.x + 34, o.y + 80}, {30, 40, 40, 80}},
        {kCtrlCheckBox, {o.x + 30, o.y + 40, o.x + 90, o.y + 43}, {30, 40, 90, 50}},
        // Held inside the client area.
        {kCtrlGroupBox, {o.x + 480, o.y + 350, o.x + 480, o.y + 350}, {397, 262, 497, 362}},
    };
    for (const Case& c : cases) {
        // Placing leaves tool mode, so each case has to choose its tool again. The loop then looks
        // the tool's name up by type.
        m_pModel->SetTool(CScreenEditorModel::Tools()[0].pszName);
        for (const auto& tool : CScreenEditorModel::Tools())
            if (CScreenEditorModel::ToolType(tool.pszName) == c.type)
                m_pModel->SetTool(tool.pszName);
        CVYXCtrlBase* control = m_pModel->PlaceTool(c.band);
        ASSERT_NE(control, nullptr) << c.type;
        EXPECT_EQ(control->GetRect(), c.expected) << c.type;
        EXPECT_FALSE(control->IsSelected());
        EXPECT_TRUE(control->IsDesignMode());
        const CCustomCtrlInfo* record = m_pCustom->FindLayoutRecord(control->GetID());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->GetRect(), c.expected);
        // A new control is appended to both lists, which the stacking order and the paste tests
        // rely on.
        EXPECT_EQ(m_pCustom->GetControls().back().get(), control);
        EXPECT_EQ(m_pCustom->GetCustomCtrlList().back().get(), record);
    }
}

TEST_F(ScreenEditorModelTest, NewControlsTakeTheFirstFreeIDAndTheirTextsInEveryLanguage)
{
    // An empty rectangle makes these plain clicks, so only the IDs and texts matter. 121 is the
    // first ID for buttons, and once it is taken the next one gets 122.
    CVYXCtrlBase* first = Add(kCtrlButton, {0, 0, 0, 0});
    CVYXCtrlBase* second = Add(kCtrlButton, {0, 0, 0, 0});
    EXPECT_EQ(first->GetID(), 121);
    EXPECT_EQ(second->GetID(), 122);
    EXPECT_NE(TextIn(*m_pCustom, kEnglish, second->GetMessageID()), "<missing>");
    // German was not the selected language, yet it has the message too: creating a control adds
    // its text to both tables.
    EXPECT_NE(TextIn(*m_pCustom, kGerman, second->GetMessageID()), "<missing>");
}

TEST_F(ScreenEditorModelTest, TrackerClampsLeftTopRightBottomInThatOrder)
{
    const CRect bounds{0, 0, 100, 50};
    struct Case {
        int handle;
        CRect rect;
        CRect expected;
    };
    // The order decides what happens to a rectangle that cannot fit. The third one, 150 x 80, is
    // first moved to (0, 0) by its left and top edges, then back by 50 and 30 so that right and
    // bottom fit. The last step wins, leaving (-50, -30). The minimum here is 8, kept by moving
    // the dragged edge: with the top handle, bottom 30 gives top 22.
    const std::vector<Case> cases = {
        // Moves keep the size.
        {CScreenEditorTracker::kHandleMiddle, {-5, -5, 15, 15}, {0, 0, 20, 20}},
        {CScreenEditorTracker::kHandleMiddle, {95, 45, 115, 65}, {80, 30, 100, 50}},
        // Larger than the bounds: flush with the right and bottom edges.
        {CScreenEditorTracker::kHandleMiddle, {-10, -10, 140, 70}, {-50, -30, 100, 50}},
        // A sized edge stops at the bounds.
        {CScreenEditorTracker::kHandleRight, {10, 10, 130, 20}, {10, 10, 100, 20}},
        {CScreenEditorTracker::kHandleTopLeft, {-10, -10, 30, 30}, {0, 0, 30, 30}},
        // The minimum size comes first.
        {CScreenEditorTracker::kHandleRight, {10, 10, 12, 30}, {10, 10, 18, 30}},
        {CScreenEditorTracker::kHandleTop, {10, 28, 20, 30}, {10, 22, 20, 30}},
    };
    const CScreenEditorTracker tracker(bounds, {});
    for (const Case& c : cases) {
        CRect rect = c.rect;
        tracker.AdjustRect(c.handle, rect);
        EXPECT_EQ(rect, c.expected) << c.handle << " " << c.rect.left;
    }
    // Dragging a handle across its opposite edge does not turn the rectangle inside out.
    const CScreenEditorTracker drag(bounds, {20, 20, 40, 40});
    // The right edge would go from 40 to -10, past the left edge at 20, and is held at 20 + 8 =
    // 28. The move by 300 keeps the width of 20 and stops at the right bound.
    EXPECT_EQ(drag.Track(CScreenEditorTracker::kHandleRight, {-50, 0}), (CRect{20, 20, 28, 40}));
    EXPECT_EQ(drag.Track(CScreenEditorTracker::kHandleMiddle, {300, 0}), (CRect{80, 20, 100, 40}));
}

TEST_F(ScreenEditorModelTest, TrackerHandlesLieOutsideTheRectangle)
{
    const CScreenEditorTracker tracker(CRect{20, 20, 60, 40});
    // (15, 15) is five units outside the corner and still hits its handle. A point inside the
    // rectangle gives the middle handle, which stands for moving the whole.
    EXPECT_EQ(tracker.HitTest({15, 15}), CScreenEditorTracker::kHandleTopLeft);
    EXPECT_EQ(tracker.HitTest({62, 43}), CScreenEditorTracker::kHandleBottomRight);
    EXPECT_EQ(tracker.HitTest({63, 30}), CScreenEditorTracker::kHandleRight);
    EXPECT_EQ(tracker.HitTest({38, 15}), CScreenEditorTracker::kHandleTop);
    EXPECT_EQ(tracker.HitTest({30, 30}), CScreenEditorTracker::kHandleMiddle);
    EXPECT_EQ(tracker.HitTest({100, 100}), CScreenEditorTracker::kHandleNone);
}

TEST_F(ScreenEditorModelTest, HitPriorityFollowsTheControlList)
{
    CVYXCtrlBase* a = Add(kCtrlGroupBox, {100, 100, 200, 200}); // earlier in the list
    CVYXCtrlBase* b = Add(kCtrlGroupBox, {210, 100, 310, 200}); // later
    // Bodies.
    auto hit = m_pModel->HitTest(At(150, 150));
    EXPECT_EQ(hit.nCode, CScreenEditorModel::kHitControl);
    EXPECT_EQ(hit.pControl, a);
    // The selected later control's left handle (x 203..209) lies over nothing; its right
    // handle over the client area: a tracker hit.
    b->SetSelected(true);
    hit = m_pModel->HitTest(At(205, 150));
    EXPECT_EQ(hit.nCode, CScreenEditorModel::kHitTracker);
    EXPECT_EQ(hit.pControl, b);
    // The selected earlier control's right handle (x 201..206) over the later control's body
    // would be x >= 210: move b so that it overlaps.
    m_pModel->DeselectAll();
    b->SetRect({203, 100, 303, 200}, {});
    a->SetSelected(true);
    // b now covers x 203 to 303, so 204 is both on a's handle and in b's body. The control later
    // in the list is reported, though the earlier one is selected.
    hit = m_pModel->HitTest(At(204, 150));
    EXPECT_EQ(hit.nCode, CScreenEditorModel::kHitControl);
    EXPECT_EQ(hit.pControl, b);
    // The other way round the selected later control's handle wins over the earlier body.
    m_pModel->DeselectAll();
    a->SetRect({100, 100, 200, 200}, {});
    b->SetRect({210, 100, 310, 200}, {});
    b->SetSelected(true);
    a->SetRect({100, 100, 206, 200}, {});
    // a now reaches x 206 and b's left handle covers 203 to 209, so 204 belongs to both. Again the
    // later control wins, this time by its handle.
    hit = m_pModel->HitTest(At(204, 150));
    EXPECT_EQ(hit.nCode, CScreenEditorModel::kHitTracker);
    EXPECT_EQ(hit.pControl, b);
}

TEST_F(ScreenEditorModelTest, AreasAndTheFrameHandles)
{
    EXPECT_EQ(m_pModel->HitTest(At(10, 10)).nCode, CScreenEditorModel::kHitClient);
    // Window y 10 is above the client area's top edge at 25 but within the 503 x 390 frame, so it
    // is the frame itself.
    EXPECT_EQ(m_pModel->HitTest({50, 10}).nCode, CScreenEditorModel::kHitFrame);
    EXPECT_EQ(m_pModel->HitTest({600, 600}).nCode, CScreenEditorModel::kHitOutside);
    // A release in the empty client area selects the frame; its handles then hit code 5.
    EXPECT_EQ(m_pModel->OnLeftUp(At(10, 10)), nullptr);
    EXPECT_TRUE(m_pModel->IsFrameSelected());
    // This point lies just outside the frame's far corner (503, 390) and counts as a handle only
    // because the frame is selected.
    EXPECT_EQ(m_pModel->HitTest({506, 394}).nCode, CScreenEditorModel::kHitFrameHandle);
    EXPECT_EQ(m_pModel->HitTest({600, 600}).nCode, CScreenEditorModel::kHitOutside);
    // Any other release clears it.
    m_pModel->OnLeftUp({50, 10});
    EXPECT_FALSE(m_pModel->IsFrameSelected());
}

TEST_F(ScreenEditorModelTest, FooterButtonsAreNeitherHitNorListed)
{
    auto footer = std::make_unique<CVYXCtrlButton>();
    // This flag marks a footer button. Its rectangle covers the point tested below, so the client
    // hit shows that the button was passed over and not just missed.
    footer->m_bFTButton = true;
    footer->SetID(100);
    footer->SetRect({0, 0, 80, 30}, {});
    m_pCustom->GetControls().push_back(std::move(footer));
    Add(kCtrlCheckBox, {200, 200, 200, 200});
    EXPECT_EQ(m_pModel->HitTest(At(5, 5)).nCode, CScreenEditorModel::kHitClient);
    std::vector<std::string> ids, messages, constants;
    m_pModel->GetControlNames(ids, CScreenEditorModel::kNameID);
    m_pModel->GetControlNames(messages, CScreenEditorModel::kNameMessageID);
    m_pModel->GetControlNames(constants, CScreenEditorModel::kNameConstant);
    // The three kinds name the same check box: its ID, its message ID, and the constant, which
    // here is the message ID without its "IDS_" prefix.
    EXPECT_EQ(ids, (std::vector<std::string>{"1300"}));
    EXPECT_EQ(messages, (std::vector<std::string>{"IDS_CTRL_CHECK_BOX_01"}));
    EXPECT_EQ(constants, (std::vector<std::string>{"CTRL_CHECK_BOX_01"}));
    EXPECT_TRUE(m_pModel->SelectControlByName("CTRL_CHECK_BOX_01"));
    EXPECT_EQ(m_pModel->GetSelectedControl()->GetID(), 1300);
    // The search is case-sensitive, and a failed one still drops the earlier selection instead of
    // keeping it.
    EXPECT_FALSE(m_pModel->SelectControlByName("ctrl_check_box_01"));
    EXPECT_EQ(m_pModel->GetSelectedControl(), nullptr);
}

TEST_F(ScreenEditorModelTest, ShiftRightStopsAtTheClientEdge)
{
    CVYXCtrlBase* near = Add(kCtrlButton, {400, 10, 490, 35});
    CVYXCtrlBase* wide = Add(kCtrlButton, {0, 100, 20, 110});
    // Set directly to get a control of width 600, wider than the client area.
    wide->SetRect({-10, 100, 590, 125}, {});
    near->SetSelected(true);
    wide->SetSelected(true);
    // Each control is held at the edge by itself. The first would end at 500 and moves only 7, to
    // end at 497. The wide one would end at 600 and is pulled back by 103, which leaves its left
    // edge at -103, since the right edge takes precedence.
    const CRect dirty = m_pModel->MoveSelected(10, 0);
    EXPECT_EQ(near->GetRect(), (CRect{407, 10, 497, 35}));
    EXPECT_EQ(wide->GetRect(), (CRect{-103, 100, 497, 125}));
    EXPECT_FALSE(dirty.IsEmpty());
    EXPECT_EQ(m_pCustom->FindLayoutRecord(near->GetID())->GetRect(), near->GetRect());
    near->SetSelected(false);
    wide->SetSelected(false);
    // With nothing selected the returned area is empty, so a caller has nothing to redraw.
    EXPECT_TRUE(m_pModel->MoveSelected(0, 1).IsEmpty());
}

TEST_F(ScreenEditorModelTest, KeyboardPlacesTheChosenKindAtItsPointAndSelectsIt)
{
    EXPECT_EQ(m_pModel->GetToolPrompt(), "");
    m_pModel->SetTool("ListBox");
    EXPECT_EQ(m_pModel->GetToolPrompt(),
              "Click on the screen or press Enter to place the List Box at the cross-hair (arrow keys move it); "
              "Esc cancels");
    EXPECT_EQ(m_pModel->GetKeyboardPoint(), (CPoint{10, 10}));
    m_pModel->MoveKeyboardPoint(-30, 5);
    // 10 - 30 is held at 0 and 10 + 5 gives 15; the two axes are limited separately.
    EXPECT_EQ(m_pModel->GetKeyboardPoint(), (CPoint{0, 15})) << "held at the client area's left edge";
    m_pModel->MoveKeyboardPoint(1000, 1000);
    // The furthest point is the last one inside the area, 497 - 1 and 362 - 1. The next move goes
    // from there to (100, 50), where the list box is placed.
    EXPECT_EQ(m_pModel->GetKeyboardPoint(), (CPoint{496, 361}));
    m_pModel->MoveKeyboardPoint(-396, -311);

    CVYXCtrlBase* other = Add(kCtrlButton, {300, 300, 300, 300});
    // Selected beforehand to show that placing by keyboard selects the new control alone. Placing
    // with the mouse leaves the new control unselected.
    other->SetSelected(true);
    CVYXCtrlBase* list = m_pModel->PlaceToolAtKeyboardPoint();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetType(), kCtrlListBox);
    EXPECT_EQ(list->GetRect(), (CRect{100, 50, 300, 250})) << "the kind's default size";
    EXPECT_EQ(m_pModel->GetSelectedControls(), (std::vector<CVYXCtrlBase*>{list}));
    EXPECT_FALSE(m_pModel->IsToolMode());
    EXPECT_EQ(m_pModel->GetToolPrompt(), "");

    // Near the far corner the default size is held inside the client area.
    m_pModel->SetTool("PushButton");
    m_pModel->MoveKeyboardPoint(1000, 1000);
    CVYXCtrlBase* button = m_pModel->PlaceToolAtKeyboardPoint();
    ASSERT_NE(button, nullptr);
    // From (496, 361) a 90 x 25 button would leave the area, so it is moved until it ends at (497,
    // 362), which gives (407, 337).
    EXPECT_EQ(button->GetRect(), (CRect{407, 337, 497, 362}));
    // A tool without a kind places nothing and still leaves tool mode.
    m_pModel->SetTool("Line");
    EXPECT_EQ(m_pModel->PlaceToolAtKeyboardPoint(), nullptr);
    EXPECT_FALSE(m_pModel->IsToolMode());
}

TEST_F(ScreenEditorModelTest, ResizeKeepsTheMinimumAndTheClientArea)
{
    struct SCase {
        CRect start;
        CPoint by;
        CRect expected;
    };
    // Only the right and bottom edges move. In the third case they would come to 25 and 25, a size
    // of 5 x 5, and are held at 30 and 30. This minimum of 10 is the model's own; the tracker's is
    // 8.
    const SCase cases[] = {
        {{20, 20, 110, 45}, {1, 0}, {20, 20, 111, 45}},
        {{20, 20, 110, 45}, {0, -10}, {20, 20, 110, 35}},
        {{20, 20, 110, 45}, {-85, -20}, {20, 20, 30, 30}},     // the 10 x 10 minimum
        {{400, 300, 490, 355}, {10, 10}, {400, 300, 497, 362}}, // the client edges
        {{0, 0, 497, 25}, {10, 0}, {0, 0, 497, 25}},           // unchanged: nothing to redraw
    };
    for (const SCase& c : cases) {
        CVYXCtrlBase* control = Add(kCtrlButton, {0, 0, 20, 20});
        control->SetRect(c.start, {});
        // Controls of earlier cases are still on the screen, so only the new one may be selected
        // or they would be resized as well.
        m_pModel->SelectOnly(control);
        const CRect dirty = m_pModel->ResizeSelected(c.by.x, c.by.y);
        EXPECT_EQ(control->GetRect(), c.expected) << c.start.left << "," << c.start.top;
        EXPECT_EQ(dirty.IsEmpty(), c.start == c.expected);
        EXPECT_EQ(m_pCustom->FindLayoutRecord(control->GetID())->GetRect(), control->GetRect());
    }
}

TEST_F(ScreenEditorModelTest, ATrackerReleasedOnTheSameRectangleChangesNothing)
{
    CVYXCtrlBase* control = Add(kCtrlButton, {10, 10, 100, 35});
    // The result tells whether anything changed. Passing the control's own window rectangle must
    // give false.
    EXPECT_FALSE(m_pModel->ApplyTrackedRect(*control, m_pModel->GetWindowRect(*control)));
    m_pModel->SetScrollPos({5, 5});
    // Repeated with scrolling, because a conversion that used the scroll position in one direction
    // only would see a move of 5 here.
    EXPECT_FALSE(m_pModel->ApplyTrackedRect(*control, m_pModel->GetWindowRect(*control)));
    EXPECT_TRUE(m_pModel->ApplyTrackedRect(*control, m_pModel->LayoutToWindow({20, 10, 110, 35})));
    EXPECT_EQ(control->GetRect(), (CRect{20, 10, 110, 35}));
    EXPECT_EQ(m_pCustom->FindLayoutRecord(control->GetID())->GetRect(), control->GetRect());
}

TEST_F(ScreenEditorModelTest, StackingOrderMovesBothListsOppositeWays)
{
    const std::vector<int32_t> none = ControlIDs();
    CVYXCtrlBase* a = Add(kCtrlButton, {0, 0, 0, 0});
    Add(kCtrlButton, {0, 0, 0, 0});
    Add(kCtrlButton, {0, 0, 0, 0});
    // Drops as many leading IDs as the screen had before the test added its own. This works only
    // while the new controls stand behind the older ones.
    auto withoutFooter = [&](std::vector<int32_t> ids) {
        ids.erase(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(none.size()));
        return ids;
    };
    // A new control ends both lists.
    EXPECT_EQ(withoutFooter(ControlIDs()), (std::vector<int32_t>{121, 122, 123}));
    EXPECT_EQ(RecordIDs(), (std::vector<int32_t>{121, 122, 123}));
    // Nothing is selected yet, so there is nothing to move and the command reports false.
    EXPECT_FALSE(m_pModel->BringToFront());
    // Move the controls alone so that 121 is the first of the control list.
    auto& controls = m_pCustom->GetControls();
    // Brings the three new controls to the start of the control list in the same order and leaves
    // the records alone, so the two lists can be told apart below.
    std::rotate(controls.begin(), controls.end() - 3, controls.end());
    a->SetSelected(true);
    // The front is the start of the control list but the end of the records. 121 already leads the
    // controls, so only its record moves, from first to last, and the result is still true.
    EXPECT_TRUE(m_pModel->BringToFront());
    EXPECT_EQ(PositionOf(121), 0u);
    EXPECT_EQ(RecordIDs(), (std::vector<int32_t>{122, 123, 121}));
    const size_t last = controls.size() - 1;
    EXPECT_TRUE(m_pModel->SendToBack());
    EXPECT_EQ(PositionOf(121), last);
    EXPECT_EQ(RecordIDs(), (std::vector<int32_t>{121, 122, 123}));
    // One step forward moves the control one place towards the start and its record one place
    // towards the end.
    EXPECT_TRUE(m_pModel->MoveForward());
    EXPECT_EQ(PositionOf(121), last - 1);
    EXPECT_EQ(RecordIDs(), (std::vector<int32_t>{122, 121, 123}));
    EXPECT_TRUE(m_pModel->MoveBackward());
    EXPECT_EQ(PositionOf(121), last);
    EXPECT_EQ(RecordIDs(), (std::vector<int32_t>{121, 122, 123}));
    // At the ends the control list stays and the records still move.
    EXPECT_TRUE(m_pModel->MoveBackward());
    EXPECT_EQ(PositionOf(121), last);
    EXPECT_EQ(RecordIDs(), (std::vector<int32_t>{121, 122, 123}));
    // Puts 121, the last control, first while its record is also first. BringToFront then has only
    // the record to move.
    std::rotate(controls.begin(), controls.end() - 1, controls.end());
    EXPECT_TRUE(m_pModel->BringToFront());
    EXPECT_EQ(PositionOf(121), 0u);
    EXPECT_EQ(RecordIDs(), (std::vector<int32_t>{122, 123, 121}));
}

TEST_F(ScreenEditorModelTest, CopyAndPasteInPlaceGetsTheFirstFreeID)
{
    CVYXCtrlBase* original = Add(kCtrlEditField, {40, 50, 190, 70});
    original->SetSelected(true);
    ASSERT_TRUE(m_pModel->CopySelected());
    // Paste is offered from the clipboard's formats; its text is read by the paste alone.
    const int reads = m_Clipboard.GetReadCount();
    EXPECT_TRUE(m_pModel->CanPaste());
    EXPECT_EQ(m_Clipboard.GetReadCount(), reads);
    CVYXCtrlBase* pasted = m_pModel->Paste(false);
    EXPECT_EQ(m_Clipboard.GetReadCount(), reads + 1);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetRect(), (CRect{40, 50, 190, 70}));
    // The copied ID is still in use by the original, so the copy gets the next free one.
    EXPECT_EQ(pasted->GetID(), 822);
    EXPECT_FALSE(original->IsSelected());
    EXPECT_EQ(m_pModel->GetSelectedControl(), pasted);
    // The copy has a German text as well, and it is the default text for its new ID.
    EXPECT_EQ(TextIn(*m_pCustom, kGerman, pasted->GetMessageID()),
              CVYXCtrlBase::GetDefaultTextFor(kCtrlEditField, 822));
}

TEST_F(ScreenEditorModelTest, PasteAtTheRightClickPoint)
{
    CVYXCtrlBase* original = Add(kCtrlButton, {40, 50, 130, 75});
    original->SetSelected(true);
    m_pModel->CopySelected();
    m_pModel->SetScrollPos({4, 6});
    // A right click on an empty spot returns no control and clears the selection; its point is
    // where Paste(true) puts the copy. With the scroll position (4, 6), At(200, 100) is layout
    // (204, 106).
    EXPECT_EQ(m_pModel->OnRightDown(At(200, 100)), nullptr);
    EXPECT_FALSE(original->IsSelected());
    CVYXCtrlBase* pasted = m_pModel->Paste(true);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetRect(), (CRect{204, 106, 294, 131}));
}

TEST_F(ScreenEditorModelTest, PastesEveryReadableControlAndSelectsTheLast)
{
    CopyTextToClipboard("<VYX80_CB_CONTROL>"
                        "<Control><Type>10</Type><ID>1300</ID><Rect Left=\"5\" Top=\"6\" Width=\"50\" Height=\"18\"/></Control>"
                        "<Control><Type>8</Type><ID>5</ID></Control>"
                        "<Control><Type>99</Type></Control>"
                        "<Control><ID>3</ID></Control>"
                        "<Control><Type>1</Type><ID>121</ID><Rect Left=\"60\" Top=\"70\" Width=\"90\" Height=\"25\"/></Control>"
                        "</VYX80_CB_CONTROL>",
                        true);
    const size_t before = m_pCustom->GetControls().size();
    CVYXCtrlBase* last = m_pModel->Paste(false);
    // Only types 10 and 1 can be created. Types 8 and 99 and the entry without a type are skipped
    // one by one and do not stop the paste.
    ASSERT_EQ(m_pCustom->GetControls().size(), before + 2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetID(), 121);
    EXPECT_EQ(m_pModel->GetSelectedControls(), (std::vector<CVYXCtrlBase*>{last}));
    // The XML holds width and height, the control holds edges: 5 + 50 = 55 and 6 + 18 = 24.
    EXPECT_EQ(m_pCustom->GetControls()[before]->GetRect(), (CRect{5, 6, 55, 24}));
    // Text that is no control XML pastes nothing.
    for (const char* text : {"", "<VYX80_CB_CONTROL>", "<Other><Control><Type>1</Type></Control></Other>"}) {
        CopyTextToClipboard(text, true);
        EXPECT_EQ(m_pModel->Paste(false), nullptr) << text;
    }
    EXPECT_EQ(m_pCustom->GetControls().size(), before + 2);
}

// Out of address space part way through a paste: two small controls are in when a large one
// does not fit. The paste is taken back whole with its message: the controls, their layout
// records and texts, and the selection as they were; with memory again it pastes.
TEST_F(ScreenEditorModelTest, OutOfMemoryInPasteTakesItAllBack)
{
    if (CAddressSpaceLimit::kUnusable)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    CVYXCtrlBase* kept = Add(kCtrlButton, {0, 0, 0, 0});
    kept->SetSelected(true);
    // The large one's bound variable is copied on its way in (its markup, its check, the
    // value): far more than the room left beside the records and their parse.
    CopyTextToClipboard("<VYX80_CB_CONTROL>"
                        "<Control><Type>10</Type><ID>1300</ID></Control>"
                        "<Control><Type>4</Type><ID>1400</ID></Control>"
                        "<Control><Type>4</Type><ID>1401</ID><Variable>" + std::string(64u << 20, 'v') +
                            "</Variable></Control>"
                        "</VYX80_CB_CONTROL>",
                        true);
    const std::vector<int32_t> ids = ControlIDs();
    const std::vector<int32_t> records = RecordIDs();
    const std::string saved = Saved();
    // Emptied so that the comparison below sees the message of the paste alone.
    m_notifier.m_shown.clear();
    const auto underLimit = [&] {
        // The limit is 200 MiB beside a variable of 64 MiB, so a few copies of it use up the room
        // while the small controls still fit.
        CAddressSpaceLimit limit(200u << 20);
        if (!limit.IsSet())
            std::_Exit(2);
        // A separate exit code for each check tells from the test's result which one failed.
        if (m_pModel->Paste(false) != nullptr)
            std::_Exit(3);
        if (m_notifier.m_shown != std::vector<std::string>{"Error: Out of memory while pasting; nothing was changed."})
            std::_Exit(4);
        if (ControlIDs() != ids || RecordIDs() != records ||
            m_pModel->GetSelectedControls() != std::vector<CVYXCtrlBase*>{kept})
            std::_Exit(5);
        // The small ones' texts and names went with them.
        if (Saved() != saved)
            std::_Exit(6);
        // After the limit is lifted the clipboard still has its text, and the same paste now adds
        // all three controls.
        if (!limit.Lift() || m_pModel->Paste(false) == nullptr || ControlIDs().size() != ids.size() + 3)
            std::_Exit(7);
        std::_Exit(0);
    };
    // The function runs in a child process, so the limit never reaches the other tests. It has to
    // end in an exit on each path, and code 0 means that all checks held.
    EXPECT_EXIT(underLimit(), ::testing::ExitedWithCode(0), "");
}

TEST_F(ScreenEditorModelTest, CutOfTwoCopiesAndRemovesBoth)
{
    CVYXCtrlBase* a = Add(kCtrlButton, {0, 0, 0, 0});
    CVYXCtrlBase* b = Add(kCtrlStaticText, {100, 100, 100, 100});
    // Taken before the cut, which removes the control and makes the pointer useless.
    const std::string messageA = a->GetMessageID();
    a->SetSelected(true);
    b->SetSelected(true);
    ASSERT_TRUE(m_pModel->CutSelected());
    EXPECT_EQ(m_pCustom->FindControlByID(121), nullptr);
    EXPECT_EQ(m_pCustom->FindControlByID(211), nullptr);
    EXPECT_TRUE(RecordIDs().empty());
    EXPECT_EQ(TextIn(*m_pCustom, kEnglish, messageA), "<missing>");
    ASSERT_NE(m_pModel->Paste(false), nullptr);
    EXPECT_NE(m_pCustom->FindControlByID(121), nullptr);
    EXPECT_NE(m_pCustom->FindControlByID(211), nullptr);
    // The cut freed both IDs, so the pasted controls get the same ones again, and their records
    // follow the order in which they were copied.
    EXPECT_EQ(RecordIDs(), (std::vector<int32_t>{121, 211}));
}

TEST_F(ScreenEditorModelTest, CommandsAreEnabledByTheSelection)
{
    EXPECT_TRUE(m_pModel->IsCommandEnabled(43106));
    EXPECT_FALSE(m_pModel->IsCommandEnabled(CScreenEditorModel::kCmdRemove));
    EXPECT_FALSE(m_pModel->IsCommandEnabled(CScreenEditorModel::kCmdPaste));
    CVYXCtrlBase* control = Add(kCtrlButton, {0, 0, 0, 0});
    // The button has its default size at the origin, so (5, 5) hits it, and the right click
    // selects it.
    m_pModel->OnRightDown(At(5, 5));
    EXPECT_EQ(m_pModel->GetSelectedControl(), control);
    // 43106 adds a control and is offered only while nothing is selected; the commands in the loop
    // need a selection.
    EXPECT_FALSE(m_pModel->IsCommandEnabled(43106));
    for (int id : {43114, 43115, 43116, 43117, 43118, 43120, 43121, 43123})
        EXPECT_TRUE(m_pModel->IsCommandEnabled(id)) << id;
    m_pModel->CopySelected();
    EXPECT_TRUE(m_pModel->IsCommandEnabled(CScreenEditorModel::kCmdPaste));
    // A right click on an empty spot clears the selection first.
    m_pModel->OnRightDown(At(300, 300));
    EXPECT_TRUE(m_pModel->IsCommandEnabled(43106));
}

TEST_F(ScreenEditorModelTest, CancelledPropertiesGiveBackTheScreenInEveryLanguage)
{
    CVYXCtrlBase* control = Add(kCtrlButton, {10, 10, 10, 10});
    const std::string id = control->GetMessageID();
    control->SetSelected(true);
    const std::string english = TextIn(*m_pCustom, kEnglish, id);
    const std::string german = TextIn(*m_pCustom, kGerman, id);
    const size_t controls = m_pCustom->GetControls().size();
    // Stands in for the dialog: it changes the text in both languages and hides the control, then
    // returns false as Cancel does. SetText writes to the selected table, hence the switching.
    auto typeInBoth = [&](CVYXCtrlBase& edited, CVYXScreenCustom& screen) {
        screen.GetLanguageSelector().SelectLanguage(kGerman, {});
        screen.GetLanguageSelector().SetText(edited.GetMessageID(), "Weiter");
        screen.GetLanguageSelector().SelectLanguage(kEnglish, {});
        screen.GetLanguageSelector().SetText(edited.GetMessageID(), "Go");
        edited.SetVisible(false);
        return false;
    };
    EXPECT_EQ(m_pModel->EditControlProperties(control, typeInBoth),
              CScreenEditorModel::EEditResult::kCancelled);
    EXPECT_EQ(TextIn(*m_pCustom, kEnglish, id), english);
    EXPECT_EQ(TextIn(*m_pCustom, kGerman, id), german);
    EXPECT_EQ(m_pCustom->GetControls().size(), controls);
    // The control is fetched by ID again; the pointer from before the cancelled edit is not used
    // any more.
    EXPECT_TRUE(m_pCustom->FindControlByID(121)->IsVisible());
    EXPECT_EQ(m_pModel->GetSelectedControl(), nullptr);
    EXPECT_EQ(RecordIDs(), (std::vector<int32_t>{121}));
    // OK keeps what the dialog did.
    CVYXCtrlBase* again = m_pCustom->FindControlByID(121);
    EXPECT_EQ(m_pModel->EditControlProperties(again, [](CVYXCtrlBase&, CVYXScreenCustom& screen) {
        screen.GetLanguageSelector().SetText("IDS_CTRL_BUTTON_01", "Go");
        return true;
    }), CScreenEditorModel::EEditResult::kApplied);
    // The callback chose no language, so this also shows that English is the selected one after
    // the cancelled edit.
    EXPECT_EQ(TextIn(*m_pCustom, kEnglish, id), "Go");
    // A null control is answered before the empty callback is called.
    EXPECT_EQ(m_pModel->EditControlProperties(nullptr, {}), CScreenEditorModel::EEditResult::kNoControl);
}

TEST_F(ScreenEditorModelTest, WindowTitleInTheSelectedLanguageOrEmpty)
{
    m_pCustom->GetLanguageSelector().SetText("IDS_WINDOW_TITLE", "Setup %ProductName%");
    m_pCustom->SetSessionVar("%ProductName%", "Widget");
    EXPECT_EQ(m_pModel->GetWindowTitle(), "Setup Widget");
    // The title is removed from the tables of both languages, so no other language can supply it.
    // The result is then empty and not a placeholder.
    for (const auto& table : m_pCustom->GetLanguageFiles()) {
        auto& messages = table->m_aMessages;
        messages.erase(std::remove_if(messages.begin(), messages.end(),
                                      [](const CVYXMessageID& m) { return m.m_strID == "IDS_WINDOW_TITLE"; }),
                       messages.end());
    }
    EXPECT_EQ(m_pModel->GetWindowTitle(), "");
}

// The scroll bars as a window would show them.
class CFakeScrollTarget final : public IEditorScrollTarget {
public:
    // The test changes m_size to play a resized window; the scroller learns of it only through
    // UpdateScrollInfo.
    CSize GetUsableSize() const override { return m_size; }
    void SetScrollBar(bool bHorizontal, int32_t nPos, int32_t nPage, int32_t nRange, bool bShown) override
    {
        (bHorizontal ? m_h : m_v) = {nPos, nPage, nRange, bShown};
    }
    // Adds up the distances, so the sum equals the scroll position only if the scroller reports
    // each change once and by the right amount.
    void ScrollContent(CPoint distance) override { m_scrolled = {m_scrolled.x + distance.x, m_scrolled.y + distance.y}; }

    struct Bar {
        int32_t pos, page, range;
        bool shown;
        bool operator==(const Bar&) const = default;
    };
    CSize m_size;
    Bar m_h{}, m_v{};
    CPoint m_scrolled;
};

TEST(EditorScrollerTest, BarsFollowTheWindowAndTheRequests)
{
    CFakeScrollTarget target;
    target.m_size = {300, 600};
    CEditorScroller scroller;
    scroller.Attach(&target);
    scroller.SetDisplaySize({523, 410});
    // 300 of 523 are visible, so the bar is shown and the position can go up to 223. The height of
    // 600 exceeds 410, so the vertical bar is hidden and its page is 0.
    EXPECT_EQ(target.m_h, (CFakeScrollTarget::Bar{0, 300, 523, true}));
    EXPECT_FALSE(target.m_v.shown);
    EXPECT_EQ(scroller.GetPageSize(), (CSize{300, 0}));

    // The steps build on one another. A line is 60 and a page is the window's 300, so the page
    // down from 60 would reach 360 and stops at 223. The page up from 17 stops at 0, and the end
    // of scrolling ignores its track value.
    const std::vector<std::tuple<CEditorScroller::ERequest, int32_t, int32_t>> steps = {
        {CEditorScroller::kLineDown, 0, 60},   {CEditorScroller::kPageDown, 0, 223},
        {CEditorScroller::kLineDown, 0, 223},  {CEditorScroller::kLineUp, 0, 163},
        {CEditorScroller::kThumbTrack, 17, 17}, {CEditorScroller::kPageUp, 0, 0},
        {CEditorScroller::kThumbPosition, 999, 223}, {CEditorScroller::kEndScroll, 5, 223},
    };
    for (const auto& [request, track, expected] : steps) {
        scroller.OnScroll(true, request, track);
        EXPECT_EQ(scroller.GetScrollPos().x, expected) << request;
        EXPECT_EQ(target.m_scrolled.x, expected) << request;
    }
    // A smaller window rescales the position by window / old page and keeps it below
    // display - page - 1.
    target.m_size = {200, 600};
    scroller.UpdateScrollInfo();
    // 223 * 200 / 300 is 148 in whole numbers, below the limit of 523 - 200 - 1 = 322.
    EXPECT_EQ(scroller.GetScrollPos().x, 148);
    EXPECT_EQ(target.m_h, (CFakeScrollTarget::Bar{148, 200, 523, true}));
    // A window as large as the display hides the bar and scrolls back.
    target.m_size = {600, 600};
    scroller.UpdateScrollInfo();
    EXPECT_EQ(scroller.GetScrollPos().x, 0);
    EXPECT_EQ(target.m_scrolled.x, 0);
    EXPECT_FALSE(target.m_h.shown);
    // The vertical bar is hidden, so a line down has no room to move and the position stays 0.
    scroller.OnScroll(false, CEditorScroller::kLineDown, 0);
    EXPECT_EQ(scroller.GetScrollPos().y, 0);
}

} // namespace
