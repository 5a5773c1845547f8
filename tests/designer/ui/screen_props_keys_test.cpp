// Escape and Return in the "Screen Properties" sheet as a person presses them (real keys, the
// sheet shown modally): in a Style grid cell and on a grid row, and with the completion list open
// in an event's script, the key stays with the editor; an Escape that reaches the sheet after a
// script edit asks first, and the question's default keeps the edits.
#include "foundation/ui/no_frame_services.h"
#include "app/screen_preview_window_services.h"
#include "app/screen_props_pages.h"
#include "designer/ui/screen_props_launcher.h"
#include "designer/ui/screen_props_property_sheet.h"
#include "designer/ui/screen_props_style.h"
#include "screens/qm_event.h"
#include "screens/ui/wx_text_measurer.h"
#include "scripting/ui/qm_code_editor_wnd.h"
#include "scripting/ui/script_editor_dlg.h"
#include "scripting/ui/script_multi_tabs_page.h"
#include "tests/designer/screen_props_fixture.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/propgrid/propgrid.h>

namespace {

using UiTest::CKeyDriver;

constexpr auto kWait = std::chrono::seconds(10);

testing::AssertionResult Press(int key)
{
    if (!CKeyDriver::PressKey(key))
        return testing::AssertionFailure() << "the display cannot send the key";
    if (!UiTest::WaitForQueuedEvents())
        return testing::AssertionFailure() << "the program stopped answering";
    return testing::AssertionSuccess();
}

bool Focus(wxWindow* window)
{
    window->SetFocus();
    return UiTest::WaitFor([window] { return wxWindow::FindFocus() == window; }, kWait);
}

template <typename Page>
Page* FindPage(CScreenPropsPropertySheet& sheet, size_t* index)
{
    wxBookCtrlBase* book = sheet.GetBookCtrl();
    for (size_t i = 0; i < book->GetPageCount(); ++i) {
        if (auto* page = dynamic_cast<Page*>(book->GetPage(i))) {
            *index = i;
            return page;
        }
    }
    return nullptr;
}

class ScreenPropsKeysTest : public ScreenPropsTest {
protected:
    void SetUp() override
    {
        ScreenPropsTest::SetUp();
        CScreenPropsPageFactory::Clear();
        RegisterScreenPropsPages();
        // Questions get the answer their box would give to Return: its default.
        m_notifier.m_standingAnswer.reset();
    }
    void TearDown() override
    {
        CScreenPropsPageFactory::Clear();
        ScreenPropsTest::TearDown();
        UiTest::WaitForQueuedEvents();
    }

    // Shows the sheet modally and runs the steps inside its loop; a sheet the steps leave open is
    // ended with Cancel. The launcher's result.
    int Run(const std::function<void(CScreenPropsPropertySheet&)>& steps)
    {
        const CScreenPropsLauncher::ModalRunner runner = [&steps](CScreenPropsPropertySheet& sheet) {
            sheet.CallAfter([&sheet, &steps] {
                if (UiTest::WaitUntilActive(&sheet))
                    steps(sheet);
                else
                    ADD_FAILURE() << "the sheet did not become active";
                if (sheet.IsModal())
                    sheet.EndModal(wxID_CANCEL);
            });
            return sheet.ShowModal();
        };
        const ScopedService<const CScreenPropsLauncher::ModalRunner> runnerScope(runner);
        CNoFrameServices noFrame;
        CScreenPropsLauncher launcher(*m_doc, noFrame, noFrame);
        launcher.m_aScreenNames = ScreenNames();
        return launcher.Run(m_pScreen, nullptr);
    }

    CWxTextMeasurer m_Measurer;
    ScopedService<ITextMeasurer> m_MeasurerScope{m_Measurer};
    const SScreenPreviewServices m_Services = ScreenPreviewWindowServices();
    ScopedService<const SScreenPreviewServices> m_ServicesScope{m_Services};
};

} // namespace

// A number typed into a Style cell: Escape takes the typing back and leaves the sheet open, Return
// commits it and moves on to the next row, Return on a row opens its editor. Only Escape on a row
// with no editor open is the sheet's Cancel.
TEST_F(ScreenPropsKeysTest, EscapeAndReturnInTheStyleGridStayInTheGrid)
{
    m_pScreen->m_bOverrideProjTheme = true;
    m_pScreen->m_Style.m_nHeaderTextX = 12;
    const int result = Run([&](CScreenPropsPropertySheet& sheet) {
        size_t index = 0;
        CScreenPropsStyle* page = FindPage<CScreenPropsStyle>(sheet, &index);
        ASSERT_NE(page, nullptr);
        sheet.GetBookCtrl()->SetSelection(index);
        ASSERT_TRUE(page->GetOverrideBox()->GetValue());
        wxPropertyGrid* grid = page->GetGrid();
        wxPGProperty* row = page->GetItem(48);
        grid->EnsureVisible(row);
        grid->SelectProperty(row, false);
        ASSERT_TRUE(Focus(grid));
        const auto openEditor = [&] {
            ASSERT_TRUE(Press(WXK_RETURN));
            ASSERT_TRUE(sheet.IsModal()) << "Return on a grid row pressed OK";
            ASSERT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() != grid; }, kWait));
            ASSERT_TRUE(Press(WXK_END));
            ASSERT_TRUE(CKeyDriver::Type("7"));
        };
        openEditor();
        ASSERT_TRUE(Press(WXK_ESCAPE));
        ASSERT_TRUE(sheet.IsModal()) << "Escape in a grid cell cancelled the sheet";
        EXPECT_EQ(row->GetValueAsString(), "12");

        grid->SelectProperty(row, false);
        ASSERT_TRUE(Focus(grid));
        openEditor();
        ASSERT_TRUE(Press(WXK_RETURN));
        ASSERT_TRUE(sheet.IsModal()) << "Return in a grid cell pressed OK";
        EXPECT_EQ(row->GetValueAsString(), "127");
        EXPECT_EQ(m_pScreen->m_Style.m_nHeaderTextX, 127);
        EXPECT_NE(grid->GetSelection(), row) << "Return did not move on to the next row";
        EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == grid; }, kWait));

        ASSERT_TRUE(Press(WXK_ESCAPE));
        EXPECT_TRUE(UiTest::WaitFor([&] { return !sheet.IsModal(); }, kWait));
        EXPECT_EQ(sheet.GetReturnCode(), wxID_CANCEL);
    });
    EXPECT_EQ(result, CScreenPropsLauncher::kResultCancel);
}

// Escape with the completion list open closes the list only; a second Escape is the sheet's
// Cancel, whose question keeps the edited script unless Yes is chosen.
TEST_F(ScreenPropsKeysTest, EscapeClosesTheCompletionListAndTheCancelQuestionKeepsTheScript)
{
    m_doc->Environment().Preferences().m_bConfirmScriptCancel = 1;
    m_doc->Environment().Preferences().m_bAutoSyntaxCheck = 0;
    const int result = Run([&](CScreenPropsPropertySheet& sheet) {
        size_t index = 0;
        CScriptMultiTabsPage* page = FindPage<CScriptMultiTabsPage>(sheet, &index);
        ASSERT_NE(page, nullptr);
        sheet.GetBookCtrl()->SetSelection(index);
        CQMCodeEditorWnd* editor = page->GetPanel(0)->GetEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(Focus(editor));
        editor->DocumentEnd();
        editor->AddText("\r\nx = 1\r\n");
        ASSERT_TRUE(CKeyDriver::Type("HTTP"));
        editor->GetCompletion().ShowCodeList();
        ASSERT_TRUE(UiTest::WaitFor([&] { return editor->AutoCompActive(); }, kWait));
        ASSERT_TRUE(Press(WXK_ESCAPE));
        EXPECT_TRUE(UiTest::WaitFor([&] { return !editor->AutoCompActive(); }, kWait));
        ASSERT_TRUE(sheet.IsModal()) << "Escape in the completion list reached the sheet";
        EXPECT_TRUE(m_notifier.m_askedMessages.empty());

        ASSERT_TRUE(Press(WXK_ESCAPE));
        ASSERT_EQ(m_notifier.m_askedMessages.size(), 1u);
        EXPECT_EQ(m_notifier.m_askedMessages[0].caption, "Confirm");
        EXPECT_TRUE(sheet.IsModal()) << "the question's default threw the script away";
        EXPECT_NE(editor->GetText().Find("x = 1"), wxNOT_FOUND);
    });
    EXPECT_EQ(result, CScreenPropsLauncher::kResultCancel);
}
