// The Settings page of a Custom screen: the control list and Remove follow a click in the editor
// and choosing a name selects the control; the Insert menu sets the tool; leaving the page makes
// the control constants; Cancel of the sheet leaves the project as it was.
#include "foundation/ui/no_frame_services.h"
#include "app/screen_preview_window_services.h"
#include "app/screen_props_pages.h"
#include "designer/ui/language_combo.h"
#include "designer/ui/screen_editor_wnd.h"
#include "designer/ui/screen_props_custom.h"
#include "designer/ui/screen_props_launcher.h"
#include "designer/ui/screen_props_property_sheet.h"
#include "screens/control_factory.h"
#include "screens/ui/wx_text_measurer.h"
#include "screens/vyx_screen_custom.h"
#include "tests/designer/screen_props_fixture.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace {

// Tests the page that edits a Custom screen, mostly in a plain frame instead of the property
// sheet. SetUp builds a screen with a button, an edit field and a check box; ShowPage then puts
// the page over it, and the tests drive it with clicks, keys and made-up events while comparing
// editor, control list and buttons. Without a sheet, the tests call OnSetActive and OnKillActive
// themselves. Only the Cancel test goes through the launcher and compares the saved project before
// and after.
class ScreenPropsCustomTest : public ScreenPropsTest {
protected:
    void SetUp() override
    {
        ScreenPropsTest::SetUp();
        m_pCustom = static_cast<CVYXScreenCustom*>(&AddKindScreen(kScreenCustom, "Custom"));
        Add(kCtrlButton, CRect(20, 100, 110, 125));
        Add(kCtrlEditField, CRect(20, 150, 220, 170));
        Add(kCtrlCheckBox, CRect(20, 200, 160, 218));
        // Adding the screen and its controls is preparation, so the project starts each test as
        // unmodified.
        m_doc->SetModifiedFlag(false);
    }
    void TearDown() override
    {
        // The frame exists only after ShowPage. The test that uses the launcher never calls it and
        // leaves the pointer null.
        if (m_pFrame)
            m_pFrame->Destroy();
        UiTest::WaitForQueuedEvents();
        ScreenPropsTest::TearDown();
    }

    void Add(int32_t type, const CRect& rect)
    {
        std::unique_ptr<CVYXCtrlBase> control = CControlFactory::Create(type);
        // The rectangles are given with a zero offset, so the tests can use the same numbers as
        // click positions in the canvas.
        control->SetRect(rect, CPoint());
        m_pCustom->AddControl(std::move(control));
    }

    // Call this once per test: TearDown destroys only the frame that m_pFrame points to last. The
    // page is a child of the frame and goes with it.
    CScreenPropsCustom* ShowPage()
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Custom", wxDefaultPosition, wxSize(720, 640));
        auto* page = new CScreenPropsCustom(m_pFrame, *m_doc, *m_pCustom);
        EXPECT_TRUE(page->IsUsable());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        m_pFrame->SetSizer(sizer);
        m_pFrame->Show();
        m_pFrame->Raise();
        // In the sheet a page change would call this. Here nothing else does, and it comes before
        // the wait so that the page is set up when the test begins.
        page->OnSetActive();
        EXPECT_TRUE(UiTest::WaitUntilActive(m_pFrame)) << "the page's frame placed and active";
        return page;
    }

    // A person clicks at a point of the screen's client area (layout coordinates).
    static void ClickAt(CScreenPropsCustom& page, wxPoint layout)
    {
        // Layout coordinates are taken as client coordinates of the canvas, and the click needs
        // them converted to the screen.
        wxWindow* canvas = page.GetEditor()->GetCanvasWindow();
        EXPECT_TRUE(UiTest::Click(canvas->ClientToScreen(layout))) << "the click's events handled";
    }
    // Chooses an entry as a user would. SetSelection alone sends no event in wxWidgets, so the
    // choice event is built and processed by hand, after the selection is set, for handlers that
    // read either the event or the list.
    static void Choose(wxChoice* list, const wxString& entry)
    {
        const int index = list->FindString(entry);
        // A failed ASSERT leaves only this function; the calling test goes on.
        ASSERT_NE(index, wxNOT_FOUND) << entry;
        list->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, list->GetId());
        event.SetEventObject(list);
        event.SetInt(index);
        list->GetEventHandler()->ProcessEvent(event);
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the event's queued work handled";
    }
    static std::vector<wxString> Entries(wxChoice* list)
    {
        std::vector<wxString> entries;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            entries.push_back(list->GetString(i));
        return entries;
    }
    // Gives an empty string when no control is selected, which lets the tests compare one value
    // for both cases.
    static std::string Selected(CScreenPropsCustom& page)
    {
        const CVYXCtrlBase* control = page.GetEditor()->GetSelectedControl();
        return control ? control->GetConstantName() : "";
    }

    CVYXScreenCustom* m_pCustom = nullptr;
    wxFrame* m_pFrame = nullptr;
    // Declared before the scope that publishes it, because members are destroyed in reverse order
    // and the scope has to end first. The same holds for the measurer and its scope below.
    const SScreenPreviewServices m_Services = ScreenPreviewWindowServices();
    ScopedService<const SScreenPreviewServices> m_ServicesScope{m_Services};
    CWxTextMeasurer m_Measurer;
    ScopedService<ITextMeasurer> m_MeasurerScope{m_Measurer};
};

TEST_F(ScreenPropsCustomTest, ClickAndControlListSelectTogetherAndDriveRemove)
{
    CScreenPropsCustom* page = ShowPage();
    wxChoice* list = page->GetControlList();
    // The entries come in order of name, not in the order of adding: SetUp adds the edit field
    // before the check box. Entry 0 is the prompt that stands for no selection.
    EXPECT_EQ(Entries(list), (std::vector<wxString>{"<Select a control>", "CTRL_BUTTON_01", "CTRL_CHECK_BOX_01",
                                                   "CTRL_EDIT_01"}));
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_FALSE(page->GetRemoveButton()->IsEnabled());
    EXPECT_EQ(page->GetEditButton()->GetToolTipText(), "Edit the selected item");
    EXPECT_EQ(page->GetRemoveButton()->GetToolTipText(), "Remove the selected item");
    EXPECT_EQ(page->GetInsertButton()->GetToolTipText(), "Add a new item");

    // The point (60, 160) lies in the edit field, which spans 20 to 220 across and 150 to 170
    // down.
    ClickAt(*page, wxPoint(60, 160));
    EXPECT_TRUE(UiTest::WaitFor([page] { return Selected(*page) == "CTRL_EDIT_01"; })) << "the clicked edit selected";
    EXPECT_EQ(Selected(*page), "CTRL_EDIT_01");
    EXPECT_EQ(list->GetStringSelection(), "CTRL_EDIT_01");
    EXPECT_TRUE(page->GetRemoveButton()->IsEnabled());
    UiTest::SaveScreenshot(m_pFrame, "screen_props_custom_page");

    // The point (300, 250) is beyond every control, since the furthest right edge is 220 and the
    // lowest bottom edge is 218.
    ClickAt(*page, wxPoint(300, 250));
    EXPECT_TRUE(UiTest::WaitFor([page] { return Selected(*page).empty(); })) << "the click beside the controls selected none";
    EXPECT_EQ(Selected(*page), "");
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_FALSE(page->GetRemoveButton()->IsEnabled());

    // Now the other direction, from the list to the editor. The editor reports its new selection
    // back to the page, and that must not reset the list.
    Choose(list, "CTRL_CHECK_BOX_01");
    EXPECT_EQ(Selected(*page), "CTRL_CHECK_BOX_01");
    EXPECT_EQ(list->GetStringSelection(), "CTRL_CHECK_BOX_01") << "the editor's notices keep the choice";
    EXPECT_TRUE(page->GetRemoveButton()->IsEnabled());

    Choose(list, "<Select a control>");
    EXPECT_EQ(Selected(*page), "");
    EXPECT_FALSE(page->GetRemoveButton()->IsEnabled());

    Choose(list, "CTRL_BUTTON_01");
    // The event goes straight to the button's handler, so this step does not depend on the mouse
    // or on the window being in front.
    wxCommandEvent remove(wxEVT_BUTTON, page->GetRemoveButton()->GetId());
    remove.SetEventObject(page->GetRemoveButton());
    page->GetRemoveButton()->GetEventHandler()->ProcessEvent(remove);
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the removal's queued events handled";
    EXPECT_EQ(Entries(list), (std::vector<wxString>{"<Select a control>", "CTRL_CHECK_BOX_01", "CTRL_EDIT_01"}));
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_FALSE(page->GetRemoveButton()->IsEnabled());
    EXPECT_EQ(m_pCustom->FindControlByID(121), nullptr);
}

TEST_F(ScreenPropsCustomTest, InsertPlacesTheChosenKindAndLeavingMakesItsConstant)
{
    CScreenPropsCustom* page = ShowPage();
    // The menu is only read and never attached to a window, so the test owns it and has to delete
    // it.
    std::unique_ptr<wxMenu> menu(page->MakeInsertMenu());
    std::vector<wxString> labels;
    for (const wxMenuItem* item : menu->GetMenuItems())
        labels.push_back(item->GetItemLabel());
    // The labels are compared with their mnemonic marks, so moving an ampersand fails here as well
    // as a change of order.
    EXPECT_EQ(labels, (std::vector<wxString>{"&Button", "&Check Box", "C&ombo Box", "&Edit", "&Group Box",
                                             "Li&st Box", "Pro&gress Bar", "R&adio Button", "&Scrollable Text",
                                             "Te&xt"}));

    page->RunToolCommand(43101); // List Box
    EXPECT_TRUE(UiTest::WaitFor([page] { return wxWindow::FindFocus() == page->GetEditor(); }))
        << "the keyboard goes on in the editor, where Enter places the kind";
    ClickAt(*page, wxPoint(260, 100));
    EXPECT_TRUE(UiTest::WaitFor([page] { return page->GetControlList()->FindString("CTRL_LIST_BOX_01") != wxNOT_FOUND; }))
        << "the placed list box listed";
    const CVYXCtrlBase* list = m_pCustom->FindControlByID(1400);
    ASSERT_NE(list, nullptr);
    // A click gives a place but no size, so the width of 200 is the one the new list box gets by
    // itself.
    EXPECT_EQ(list->GetRect().Width(), 200);

    // Leaving the page is what makes the constants, so they can be looked up only after this call.
    EXPECT_TRUE(page->OnKillActive());
    const std::vector<CControlConstant>* constants = m_pCustom->GetControlConstants();
    ASSERT_NE(constants, nullptr);
    bool found = false;
    for (const CControlConstant& constant : *constants)
        found = found || constant.m_strConstantName == "CTRL_LIST_BOX_01";
    EXPECT_TRUE(found);
}

TEST_F(ScreenPropsCustomTest, CancelOfTheSheetLeavesTheProjectAsItWas)
{
    // Only this test opens a sheet, so it registers the pages itself and clears them at the end.
    // The fixture does neither.
    CScreenPropsPageFactory::Clear();
    RegisterScreenPropsPages();
    const std::string before = Save("before.rv2");
    const CScreenPropsLauncher::ModalRunner runner = [this](CScreenPropsPropertySheet& sheet) {
        sheet.Show();
        EXPECT_TRUE(UiTest::WaitUntilPlaced(&sheet)) << "the sheet placed";
        CScreenPropsCustom* page = dynamic_cast<CScreenPropsCustom*>(sheet.GetBookCtrl()->GetPage(0));
        // The lambda returns a value, so ASSERT, which returns nothing, cannot be used in it. The
        // null page is therefore checked again and answered as Cancel.
        EXPECT_NE(page, nullptr);
        if (!page)
            return static_cast<int>(wxID_CANCEL);
        // Left equals right and top equals bottom, so the rectangle is just a point. With the
        // removal, the language change and the leaving of the page, this makes several kinds of
        // change that Cancel has to take back.
        page->GetEditor()->CreateControl(CRect(300, 200, 300, 200), kCtrlProgressBar);
        page->GetEditor()->SelectControlByName("CTRL_BUTTON_01");
        page->GetEditor()->RemoveSelected();
        Choose(page->GetLanguageCombo(), page->GetLanguageCombo()->GetString(1));
        EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the language change handled";
        page->OnKillActive();
        sheet.Hide();
        return static_cast<int>(wxID_CANCEL);
    };
    const ScopedService<const CScreenPropsLauncher::ModalRunner> runnerScope(runner);
    CNoFrameServices noFrame;
    CScreenPropsLauncher launcher(*m_doc, noFrame, noFrame);
    launcher.m_aScreenNames = ScreenNames();
    launcher.Run(m_pCustom, nullptr);
    CScreenPropsPageFactory::Clear();
    // The whole saved text is compared, so a change left anywhere in the saved project shows, not
    // only one in the controls.
    EXPECT_EQ(Save("after.rv2"), before);
}

} // namespace

namespace {

// Keys alone on the page: Alt+I opens the Insert menu, the kind's mnemonic chooses it, the
// keyboard is then in the editor where the arrows move the cross-hair and Enter places the kind.
TEST_F(ScreenPropsCustomTest, TheInsertMenuAndEnterPlaceAKindByKeysAlone)
{
    CScreenPropsCustom* page = ShowPage();
    page->GetInsertButton()->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([page] { return wxWindow::FindFocus() == page->GetInsertButton(); }));
    // The menu's key goes in once the menu is up.
    bool bMenuShown = false;
    // The menu runs its own event loop, so the key is queued from the opening event and pressed
    // once that loop is running. The flag keeps a further opening event from sending a second key,
    // and Skip lets other handlers see the event.
    page->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        event.Skip();
        if (bMenuShown)
            return;
        bMenuShown = true;
        // Of the labels in the Insert menu only "&Button" has the mnemonic B, so this key alone
        // chooses the entry.
        page->CallAfter([] { EXPECT_TRUE(UiTest::CKeyDriver::PressKey('b')); });
    });
    // Space presses the focused Insert button, which opens the menu.
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_SPACE));
    ASSERT_TRUE(UiTest::WaitFor([page] { return page->GetEditor()->GetModel().IsToolMode(); }));
    EXPECT_EQ(page->GetEditor()->GetModel().GetToolName(), "PushButton");
    // The keys below go to the focused window, so they must wait until the editor has the focus.
    ASSERT_TRUE(UiTest::WaitFor([page] { return wxWindow::FindFocus() == page->GetEditor(); }));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_DOWN, wxMOD_SHIFT));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
    // SetUp already placed CTRL_BUTTON_01, so the new button gets the next number.
    ASSERT_TRUE(UiTest::WaitFor([page] { return page->GetControlList()->FindString("CTRL_BUTTON_02") != wxNOT_FOUND; }));
    EXPECT_TRUE(UiTest::WaitFor([page] { return page->GetControlList()->GetStringSelection() == "CTRL_BUTTON_02"; }))
        << "the new control is selected, in the list too";
    const CVYXCtrlBase* placed = page->GetEditor()->GetSelectedControl();
    ASSERT_NE(placed, nullptr);
    // No mouse is involved: the place (10, 20) comes from the cross-hair's start and the one step
    // down with Shift.
    EXPECT_EQ(placed->GetRect().left, 10);
    EXPECT_EQ(placed->GetRect().top, 20);
}

} // namespace
