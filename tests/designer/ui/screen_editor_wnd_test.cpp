// The layout editor as the author drives it: placing with the tools by click and drag, moving and
// sizing with the handles, the arrow keys inside a dialog, the clipboard keys, the property dialog
// by double-click and a language switch.
#include "app/screen_preview_window_services.h"
#include "designer/screen_editor_tracker.h"
#include "designer/ui/screen_editor_wnd.h"
#include "foundation/clipboard.h"
#include "screens/text_measurer.h"
#include "screens/ui/wx_text_measurer.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_screen_custom.h"
#include "tests/designer/screen_props_fixture.h"
#include "tests/support/ui/context_menu_driver.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/menuitem.h>
#include <wx/sizer.h>

namespace {

// Drives the layout editor inside a real dialog with pointer, keyboard and menu input, and checks
// the outcome in the screen's controls and records. SetUp shows the dialog and waits for focus and
// placement, since input sent earlier could land elsewhere. The tests name points in layout
// coordinates, which ScreenAt turns into screen positions, and then wait for an effect, because
// input reaches the editor through the event queue. Handlers installed in SetUp note selections,
// changes and closed property dialogs in members that the tests poll.
class ScreenEditorWndTest : public ScreenPropsTest {
protected:
    void SetUp() override
    {
        ScreenPropsTest::SetUp();
        // The cast is unchecked, so the kind passed here and the class must stay in step.
        m_pCustom = static_cast<CVYXScreenCustom*>(&AddKindScreen(kScreenCustom, "Layout"));
        m_pCustom->GetLanguageSelector().SelectLanguage(kEnglish, {});
        m_pDialog = new wxDialog(nullptr, wxID_ANY, "Layout", wxDefaultPosition, wxSize(620, 520));
        m_pEditor = new CScreenEditorWnd(m_doc.get(), m_pCustom, CScreenEditorWnd::kClientWidth,
                                         CScreenEditorWnd::kClientHeight);
        ASSERT_TRUE(m_pEditor->Create(m_pDialog));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_pEditor, 1, wxEXPAND | wxALL, 5);
        // The OK button gives the dialog another control to navigate to and a button that Enter
        // could press. The key tests need both to show that the editor keeps its keys.
        sizer->Add(new wxButton(m_pDialog, wxID_OK, "OK"), 0, wxALIGN_RIGHT | wxALL, 5);
        m_pDialog->SetSizer(sizer);
        m_pDialog->Layout();
        // Reported controls are kept in order, so a test compares the last entry. It has to check
        // for an empty list first, because back() on an empty vector is undefined.
        m_pEditor->SetSelectionChangedHandler([this](CVYXCtrlBase* control) {
            m_aSelections.push_back(control);
        });
        m_pEditor->SetControlsChangedHandler([this](CVYXCtrlBase*) { ++m_nControlsChanged; });
        m_pEditor->SetPropertiesClosedHandler([this] { ++m_nPropertiesClosed; });
        m_pDialog->Show();
        ASSERT_TRUE(UiTest::WaitFor([this] { return m_pDialog->IsShownOnScreen(); }));
        m_pDialog->Raise();
        m_pEditor->SetFocus();
        // The window manager places and activates the dialog before it takes clicks.
        ASSERT_TRUE(UiTest::WaitFor([this] { return wxWindow::FindFocus() == m_pEditor; }));
        ASSERT_TRUE(UiTest::WaitUntilPlaced(m_pEditor)) << "the editor placed";
    }
    void TearDown() override
    {
        // Destroy on a top-level window only queues its deletion. The events are run here so that
        // the editor goes while the document and screen it was given still exist; the base class
        // is torn down after that. GoogleTest calls TearDown even when an assertion ended SetUp,
        // which works because the dialog is made before the first of those assertions.
        m_pDialog->Destroy();
        UiTest::WaitForQueuedEvents();
        ScreenPropsTest::TearDown();
    }

    // The screen position of a point of the screen's layout.
    wxPoint ScreenAt(int32_t x, int32_t y) const
    {
        // The point passes through the rectangle conversion as a rectangle without width or
        // height, so its left and top are the converted point. The result depends on where the
        // window stands now, so a point taken before the window is moved no longer fits.
        const CRect r = m_pEditor->GetModel().LayoutToWindow({x, y, x, y});
        return m_pEditor->ClientToScreen(wxPoint(r.left, r.top));
    }

    // Moves in four steps and runs the events after each, so the editor sees motion between press
    // and release instead of one jump.
    void Drag(wxPoint from, wxPoint to)
    {
        UiTest::MovePointer(from);
        EXPECT_TRUE(UiTest::PressButton()) << "the press reached the screen";
        for (int step = 1; step <= 4; ++step) {
            // Multiplying before dividing makes the last step end exactly on the target. For a
            // distance of 30, step 4 gives 30 * 4 / 4 = 30, while 30 / 4 * 4 in whole numbers
            // would stop at 28.
            UiTest::MovePointer(from + (to - from) * step / 4);
            EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the move's events handled";
        }
        EXPECT_TRUE(UiTest::ReleaseButton()) << "the release reached the screen";
    }

    // Leaves out buttons with an ID below 121, which is the ID the first placed button gets in
    // these tests. Controls of other kinds count whatever their ID, so a button 121 and a text 211
    // make two.
    size_t UserControls() const
    {
        size_t count = 0;
        for (const auto& control : m_pCustom->GetControls())
            count += control->GetType() != kCtrlButton || control->GetID() >= 121;
        return count;
    }

    // The control of the screen that was not there before.
    CVYXCtrlBase* NewControl(const std::vector<CVYXCtrlBase*>& before) const
    {
        // Compares addresses only, so the list has to be taken with Controls() before the change,
        // and its controls must still exist for the answer to mean anything.
        for (const auto& control : m_pCustom->GetControls()) {
            if (std::find(before.begin(), before.end(), control.get()) == before.end())
                return control.get();
        }
        return nullptr;
    }
    // The pointers are borrowed from the screen and are good only until it drops or remakes its
    // controls.
    std::vector<CVYXCtrlBase*> Controls() const
    {
        std::vector<CVYXCtrlBase*> controls;
        for (const auto& control : m_pCustom->GetControls())
            controls.push_back(control.get());
        return controls;
    }
    // Where the control stands in the screen's stacking order (its records' order).
    size_t StackIndex(const CVYXCtrlBase* control) const
    {
        // Records and controls are separate objects, so they are matched by ID. The control must
        // not be null.
        const auto& records = m_pCustom->GetCustomCtrlList();
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i]->GetID() == control->GetID())
                return i;
        }
        // A control without a record gets an index past the end, which compares as in front of all
        // the others.
        return records.size();
    }

    // A rectangle without size, as the tests pass, gives the control its default size: {40, 50,
    // 40, 50} makes a button of 90 by 25. A null control fails the wait below instead of being
    // dereferenced in it, and is then returned to the caller.
    CVYXCtrlBase* Place(int32_t type, CRect rect)
    {
        CVYXCtrlBase* control = m_pEditor->CreateControl(rect, type);
        // Its window comes with the next layout of the screen.
        EXPECT_TRUE(UiTest::WaitFor([control] { return control && control->GetWindow(); }));
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the new layout handled";
        return control;
    }

    void ClickAt(wxPoint at)
    {
        EXPECT_TRUE(UiTest::Click(at)) << "the click reached the screen";
    }

    // Members are destroyed in reverse order, so each service is declared before the scope that
    // refers to it and outlives that scope.
    CWxTextMeasurer m_Measurer;
    ScopedService<ITextMeasurer> m_MeasurerScope{m_Measurer};
    const SScreenPreviewServices m_Services = ScreenPreviewWindowServices();
    ScopedService<const SScreenPreviewServices> m_ServicesScope{m_Services};
    CMemoryClipboard m_Clipboard;
    ScopedService<IClipboard> m_ClipboardScope{&m_Clipboard};
    CVYXScreenCustom* m_pCustom = nullptr;
    // These two are not deleted through the pointers: TearDown destroys the dialog, and the editor
    // goes with it as its child window.
    wxDialog* m_pDialog = nullptr;
    CScreenEditorWnd* m_pEditor = nullptr;
    // Entries may outlive their controls, so they are for comparing, not for dereferencing.
    std::vector<CVYXCtrlBase*> m_aSelections;
    int m_nControlsChanged = 0;
    int m_nPropertiesClosed = 0;
};

} // namespace

TEST_F(ScreenEditorWndTest, PlacesByClickAndByDrag)
{
    m_pEditor->SetTool("PushButton");
    ClickAt(ScreenAt(20, 30));
    ASSERT_TRUE(UiTest::WaitFor([this] { return UserControls() == 1; }));
    CVYXCtrlBase* button = m_pCustom->FindControlByID(121);
    ASSERT_NE(button, nullptr);
    // A click gives no size, so the default applies from the clicked point: 20 + 90 = 110 and 30 +
    // 25 = 55.
    EXPECT_EQ(button->GetRect(), (CRect{20, 30, 110, 55}));
    // One placement ends the tool mode, which is why a tool is set again before the drag.
    EXPECT_FALSE(m_pEditor->GetModel().IsToolMode());
    EXPECT_TRUE(UiTest::WaitFor([this] { return m_nControlsChanged == 1; }));
    EXPECT_TRUE(UiTest::WaitFor([button] { return button->GetWindow() != nullptr; }));

    m_pEditor->SetTool("Text");
    Drag(ScreenAt(100, 100), ScreenAt(160, 140));
    ASSERT_TRUE(UiTest::WaitFor([this] { return UserControls() == 2; }));
    // Each kind counts its IDs from its own start: the first text gets 211 although the button
    // before it got 121.
    ASSERT_NE(m_pCustom->FindControlByID(211), nullptr);
    EXPECT_EQ(m_pCustom->FindControlByID(211)->GetRect(), (CRect{100, 100, 160, 140}));
    // The pointer places nothing (a negative check: ClickAt returns once what the click queued has run).
    m_pEditor->SetTool("Pointer");
    ClickAt(ScreenAt(300, 300));
    EXPECT_EQ(UserControls(), 2u);
    EXPECT_TRUE(m_pEditor->GetModel().IsFrameSelected());
}

TEST_F(ScreenEditorWndTest, MovesAndSizesWithTheHandlesInsideTheClientArea)
{
    CVYXCtrlBase* button = Place(kCtrlButton, {40, 50, 40, 50});
    // Selected through the list (a click right before the drag would make a double-click).
    ASSERT_TRUE(m_pEditor->SelectControlByName("CTRL_BUTTON_01"));
    // Dragged far to the left and up: held at the client area's corner, same size.
    Drag(ScreenAt(60, 60), ScreenAt(-100, -80));
    // The pointer travels by (-160, -140), which would take the corner from (40, 50) to (-120,
    // -90). Both coordinates are held at 0, and the size of 90 by 25 must not shrink on the way.
    EXPECT_EQ(button->GetRect(), (CRect{0, 0, 90, 25}));
    // The bottom-right handle sizes it.
    const CRect handle = CScreenEditorTracker(button->GetRect()).GetHandleRect(
        CScreenEditorTracker::kHandleBottomRight);
    // The drag starts two units inside the handle and covers 30 across and 20 down. Only the
    // grabbed corner follows: 90 + 30 = 120 and 25 + 20 = 45.
    Drag(ScreenAt(handle.left + 2, handle.top + 2), ScreenAt(handle.left + 32, handle.top + 22));
    EXPECT_EQ(button->GetRect(), (CRect{0, 0, 120, 45}));
    // The control and its layout record must agree after a drag.
    EXPECT_EQ(m_pCustom->FindLayoutRecord(button->GetID())->GetRect(), button->GetRect());
}

TEST_F(ScreenEditorWndTest, KeysNudgeCopyPasteAndRemoveInsideADialog)
{
    CVYXCtrlBase* button = Place(kCtrlButton, {400, 40, 400, 40});
    ClickAt(ScreenAt(420, 50));
    // The keys act on the selected control, so the selection has to be reported before the first
    // one is sent.
    ASSERT_TRUE(UiTest::WaitFor([this, button] { return !m_aSelections.empty() && m_aSelections.back() == button; }));
    ASSERT_TRUE(button->IsSelected());
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RIGHT, wxMOD_SHIFT));
    EXPECT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_DOWN));
    EXPECT_TRUE(UiTest::WaitForQueuedEvents());
    // Shift makes the arrow step 10, which would put the left side at 410 and the right at 500.
    // The expected right side is 497, so the control is stopped there with its width of 90 kept;
    // the plain Down adds 1.
    EXPECT_EQ(button->GetRect(), (CRect{407, 41, 497, 66}));
    // The dialog's navigation did not take the keys.
    wxWindow* focus = wxWindow::FindFocus();
    // The focus may sit in a child of the editor, so the parents are searched too. With the focus
    // elsewhere the loop ends at null and the comparison fails.
    while (focus && focus != m_pEditor)
        focus = focus->GetParent();
    EXPECT_EQ(focus, m_pEditor);

    EXPECT_TRUE(UiTest::CKeyDriver::PressKey('C', wxMOD_CONTROL));
    EXPECT_TRUE(UiTest::WaitForQueuedEvents());
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey('V', wxMOD_CONTROL));
    ASSERT_TRUE(UiTest::WaitFor([this] { return UserControls() == 2u; })) << "the copy pasted";
    CVYXCtrlBase* pasted = m_pCustom->FindControlByID(122);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetRect(), button->GetRect());
    // The copy lies exactly over the original and takes the selection, so the Delete that follows
    // removes the copy and not the first button.
    EXPECT_EQ(m_pEditor->GetSelectedControl(), pasted);
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_DELETE));
    EXPECT_TRUE(UiTest::WaitFor([this] { return UserControls() == 1u; })) << "the pasted control removed";
    // Looked up by ID, since the pasted pointer must not be used once the control is removed.
    EXPECT_EQ(m_pCustom->FindControlByID(122), nullptr);
}

TEST_F(ScreenEditorWndTest, PropertiesByDoubleClickStackingAndALanguageSwitch)
{
    CVYXCtrlBase* first = Place(kCtrlButton, {20, 20, 20, 20});
    // Overlaps the first button, which covers (20, 20) to (110, 45), only from x = 60 and y = 30.
    // The point (25, 25) used below therefore hits the first one alone.
    Place(kCtrlButton, {60, 30, 60, 30});
    int nDialogs = 0;
    m_pEditor->SetPropertiesDialog([&](wxWindow* parent, CVYXCtrlBase& control, CVYXScreenCustom& screen) {
        ++nDialogs;
        EXPECT_EQ(parent, m_pEditor);
        EXPECT_EQ(&control, first);
        // The text is changed and the answer is then false, as from a cancelled dialog. The editor
        // has to put the old text back, which the check for the default text proves.
        screen.GetLanguageSelector().SetText(control.GetMessageID(), "Changed");
        return false;
    });
    ASSERT_TRUE(UiTest::DoubleClick(ScreenAt(25, 25)));
    ASSERT_TRUE(UiTest::WaitFor([this] { return m_nPropertiesClosed == 1; }));
    EXPECT_EQ(nDialogs, 1);
    EXPECT_EQ(m_pEditor->GetSelectedControl(), nullptr);
    EXPECT_EQ(TextIn(*m_pCustom, kEnglish, "IDS_CTRL_BUTTON_01"),
              CVYXCtrlBase::GetDefaultTextFor(kCtrlButton, 121));

    // The stacking commands lay the screen out again with new windows.
    ASSERT_TRUE(m_pEditor->SelectControlByName("CTRL_BUTTON_01"));
    m_pEditor->BringToFront();
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the new layout's queued events handled";
    // The last record is the frontmost control.
    EXPECT_EQ(m_pCustom->GetCustomCtrlList().back()->GetID(), 121);
    // Found again by ID, because the new layout may have replaced the object behind an earlier
    // pointer.
    auto* shown = static_cast<CVYXCtrlButton*>(m_pCustom->FindControlByID(121));
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->GetWindow(), nullptr);

    // German texts after the switch, in the controls and the pictured caption.
    m_pCustom->GetLanguageSelector().SelectLanguage(kGerman, {});
    // SetText writes into the selected language, so German is selected just for these two texts.
    // English is selected again afterwards, which leaves it to RefreshLanguage to bring the German
    // ones up from the document's current language.
    m_pCustom->GetLanguageSelector().SetText("IDS_CTRL_BUTTON_01", "Weiter");
    m_pCustom->GetLanguageSelector().SetText("IDS_WINDOW_TITLE", "Einrichtung");
    m_pCustom->GetLanguageSelector().SelectLanguage(kEnglish, {});
    m_doc->Languages().CurrentDesign() = *Language(kGerman);
    m_pEditor->RefreshLanguage();
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the language switch's queued events handled";
    shown = static_cast<CVYXCtrlButton*>(m_pCustom->FindControlByID(121));
    EXPECT_EQ(shown->GetText(), "Weiter");
    EXPECT_EQ(m_pEditor->GetModel().GetWindowTitle(), "Einrichtung");
}

TEST_F(ScreenEditorWndTest, KeysAloneChooseTheSpotPlaceMoveAndSizeWhileTheDialogKeepsItsKeys)
{
    CFakeDocHost host;
    ScopedService<IDesignDocHost> hostScope{host};
    auto* ok = static_cast<wxButton*>(m_pDialog->FindWindow(wxID_OK));
    // With OK as the default button, an Enter that the editor let through would press it and be
    // counted.
    ok->SetDefault();
    int nOkPresses = 0;
    // The handler does not skip the event, so a press would be counted without closing the dialog.
    ok->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) { ++nOkPresses; });

    m_pEditor->SetTool("PushButton");
    ASSERT_FALSE(host.m_aStatus.empty());
    EXPECT_EQ(host.m_aStatus.back(), m_pEditor->GetModel().GetToolPrompt());
    EXPECT_NE(host.m_aStatus.back().find("Enter to place the Button"), std::string::npos);
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the tool's queued events handled";
    UiTest::SaveScreenshot(m_pDialog, "screen_editor_keyboard_point");

    for (const auto& [key, modifiers] : std::vector<std::pair<int, int>>{
             {WXK_RIGHT, wxMOD_SHIFT}, {WXK_RIGHT, wxMOD_NONE}, {WXK_DOWN, wxMOD_NONE}, {WXK_RETURN, wxMOD_NONE}})
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(key, modifiers));
    ASSERT_TRUE(UiTest::WaitFor([this] { return UserControls() == 1; }));
    CVYXCtrlBase* button = m_pCustom->FindControlByID(121);
    ASSERT_NE(button, nullptr);
    // From (10, 10), Shift+Right adds 10, Right adds 1 and Down adds 1, which gives (21, 11). The
    // default size of 90 by 25 then ends at (111, 36).
    EXPECT_EQ(button->GetRect(), (CRect{21, 11, 111, 36})) << "placed at the cross-hair, moved from (10, 10)";
    EXPECT_TRUE(UiTest::WaitFor([this, button] { return !m_aSelections.empty() && m_aSelections.back() == button; }));
    EXPECT_EQ(host.m_aStatus.back(), CDesignDoc::kIdleStatusText);

    // Now the arrows move the new control and Ctrl+arrows size it.
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_LEFT));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_DOWN, wxMOD_SHIFT));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RIGHT, wxMOD_CONTROL));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_UP, wxMOD_CONTROL | wxMOD_SHIFT));
    // Left gives {20, 11, 110, 36}, Shift+Down {20, 21, 110, 46}, Ctrl+Right {20, 21, 111, 46} and
    // Ctrl+Shift+Up {20, 21, 111, 36}. With Ctrl only the right or bottom side moves.
    EXPECT_TRUE(UiTest::WaitFor([button] { return button->GetRect() == CRect{20, 21, 111, 36}; }))
        << button->GetRect().left << "," << button->GetRect().top << "," << button->GetRect().right << ","
        << button->GetRect().bottom;

    // Escape gives up a chosen kind without closing the dialog; Enter then places nothing.
    m_pEditor->SetTool("Text");
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_ESCAPE));
    ASSERT_TRUE(UiTest::WaitFor([this] { return !m_pEditor->GetModel().IsToolMode(); }));
    EXPECT_TRUE(m_pDialog->IsShown());
    EXPECT_EQ(host.m_aStatus.back(), CDesignDoc::kIdleStatusText);
    EXPECT_EQ(nOkPresses, 0) << "Enter placed the control; it did not press the dialog's default button";
    EXPECT_EQ(UserControls(), 1u);
}

// The editor's own menu, opened by a real right-click and chosen with its keys: each tool of Add
// places its control where the click was.
TEST_F(ScreenEditorWndTest, RightClickAddPlacesEachToolAtTheClickedPoint)
{
    UiTest::CContextMenuDriver menu;
    // Each one goes once it is checked, so the next click lands on the empty screen again (Add
    // is offered only there).
    const struct {
        int32_t x, y;
    } points[] = {{30, 20}, {200, 40}, {90, 60}};
    size_t index = 0;
    for (const CScreenEditorModel::STool& tool : CScreenEditorModel::AddMenuTools()) {
        SCOPED_TRACE(tool.pszName);
        // The points are used in turn, so the fourth tool starts again at the first point and the
        // table need not grow with the tools.
        const auto [x, y] = points[index++ % std::size(points)];
        const std::vector<CVYXCtrlBase*> before = Controls();
        // The tool's text may carry a mnemonic mark or a shortcut, which the label to be matched
        // does not show.
        ASSERT_TRUE(menu.Choose(ScreenAt(x, y), {"Add", wxStripMenuCodes(tool.pszMenuText)}));
        ASSERT_TRUE(UiTest::WaitFor([&] { return NewControl(before) != nullptr; }));
        const CVYXCtrlBase* added = NewControl(before);
        EXPECT_EQ(added->GetType(), CScreenEditorModel::ToolType(tool.pszName));
        EXPECT_EQ(added->GetRect().left, x);
        EXPECT_EQ(added->GetRect().top, y);
        // RemoveSelected works on the selection, so the control is selected by name first. The
        // pointer must not be used after the removal.
        ASSERT_TRUE(m_pEditor->SelectControlByName(added->GetConstantName()));
        m_pEditor->RemoveSelected();
        ASSERT_TRUE(UiTest::WaitFor([&] { return NewControl(before) == nullptr; }));
    }
    EXPECT_EQ(menu.LastLabels().front(), "Add");
}

TEST_F(ScreenEditorWndTest, RightClickArrangesEditsAndMovesThroughTheClipboard)
{
    Place(kCtrlButton, {20, 20, 20, 20});
    Place(kCtrlButton, {60, 30, 60, 30});
    int dialogs = 0;
    m_pEditor->SetPropertiesDialog([&](wxWindow*, CVYXCtrlBase& control, CVYXScreenCustom&) {
        ++dialogs;
        EXPECT_EQ(&control, m_pCustom->FindControlByID(121));
        return false;
    });
    UiTest::CContextMenuDriver menu;
    const wxPoint onFirst = ScreenAt(25, 25);
    // Both controls are looked up at each call, since a stacking command may replace them.
    const auto firstIsInFront = [this] {
        return StackIndex(m_pCustom->FindControlByID(121)) > StackIndex(m_pCustom->FindControlByID(122));
    };
    ASSERT_FALSE(firstIsInFront());
    // Each step starts from the order the last one left, and the expected results alternate, so a
    // command that does nothing fails its step. With two buttons, one step forward equals bringing
    // to the front.
    const struct {
        const char* item;
        bool inFront;
    } stacking[] = {{"Bring to Front", true}, {"Send to Back", false}, {"Forward", true}, {"Backward", false}};
    for (const auto& step : stacking) {
        SCOPED_TRACE(step.item);
        ASSERT_TRUE(menu.Choose(onFirst, {"Arrange", step.item}));
        EXPECT_TRUE(UiTest::WaitFor([&] { return firstIsInFront() == step.inFront; }));
    }

    ASSERT_TRUE(menu.Choose(onFirst, {"Edit..."}));
    EXPECT_TRUE(UiTest::WaitFor([this] { return m_nPropertiesClosed == 1; }));
    EXPECT_EQ(dialogs, 1);

    // Copy, then Paste where the click was; Cut takes the control away, Paste puts it back.
    const size_t placed = UserControls();
    ASSERT_TRUE(menu.Choose(onFirst, {"Copy"}));
    ASSERT_TRUE(menu.Choose(ScreenAt(300, 200), {"Paste"}));
    ASSERT_TRUE(UiTest::WaitFor([&] { return UserControls() == placed + 1; }));
    CVYXCtrlBase* pasted = m_pCustom->FindControlByID(123);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->GetRect().left, 300);
    EXPECT_EQ(pasted->GetRect().top, 200);

    // The point lies five units inside the pasted button, so the menu opens for that control.
    ASSERT_TRUE(menu.Choose(ScreenAt(305, 205), {"Cut"}));
    ASSERT_TRUE(UiTest::WaitFor([&] { return UserControls() == placed; }));
    EXPECT_EQ(m_pCustom->FindControlByID(123), nullptr);
    ASSERT_TRUE(menu.Choose(ScreenAt(200, 300), {"Paste"}));
    ASSERT_TRUE(UiTest::WaitFor([&] { return UserControls() == placed + 1; }));

    ASSERT_TRUE(menu.Choose(onFirst, {"Remove"}));
    EXPECT_TRUE(UiTest::WaitFor([this] { return m_pCustom->FindControlByID(121) == nullptr; }));
    // One control pasted back and one removed leaves the count where it was: 2 + 1 - 1 = 2.
    EXPECT_EQ(UserControls(), placed);
}
