// The Theme page in the "Project Settings" sheet as the program assembles it: another theme
// chosen and Cancel leaves the project byte-identical; OK makes it the project's theme, restyles
// the screens and has the designer show them anew.
#include "foundation/ui/no_frame_services.h"
#include "app/settings_sheet_pages.h"
#include "designer/ui/rv_appearance_theme_page.h"
#include "foundation/archive.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/settings_sheet_page_factory.h"
#include "shell/ui/settings_sheet_runner.h"
#include "tests/project/design_doc_fixture.h"
#include "tests/support/ui/ui_test_support.h"

#include <wx/bookctrl.h>
#include <wx/choice.h>

namespace {

std::string StyleBytes(CStyleData& style)
{
    std::string bytes;
    CArchive ar(bytes);
    style.Serialize(ar);
    return bytes;
}

class ThemePageSheetTest : public DesignDocTest {
protected:
    void SetUp() override
    {
        DesignDocTest::SetUp();
        CSettingsSheetPageFactory::Clear();
        RegisterSettingsSheetPages();
        std::unique_ptr<CVYXScreenBase> screen = CScreenLoader::CreateScreen(100);
        screen->SetDocument(m_doc.get());
        screen->m_strName = "Welcome";
        m_pScreen = screen.get();
        m_doc->ClientData().m_aScreenLists.front()->m_aScreens.push_back(std::move(screen));
        m_doc->SetProjectThemeName("Ravolin Default");
        m_doc->Environment().Themes().ApplyProjectTheme(*m_doc, "");
        m_doc->SetModifiedFlag(false);
    }
    void TearDown() override
    {
        CSettingsSheetPageFactory::Clear();
        DesignDocTest::TearDown();
        UiTest::WaitForQueuedEvents();
    }

    std::string Saved()
    {
        EXPECT_TRUE(m_doc->SaveProject(P("project.rv2"), false));
        return Read("project.rv2");
    }

    // Runs the sheet on the Theme page, chooses the theme there and answers.
    void ChooseAndAnswer(const std::string& theme, int answer)
    {
        const CSettingsSheetRunner::ModalRunner runner = [&](CQMResizePropSheet& sheet) {
            sheet.Show();
            EXPECT_TRUE(UiTest::WaitUntilPlaced(&sheet));
            auto* page = dynamic_cast<CRVAppearanceThemePage*>(sheet.GetBookCtrl()->GetPage(2));
            EXPECT_NE(page, nullptr);
            if (page) {
                EXPECT_EQ(WxToPath(page->GetCombo()->GetStringSelection()), m_doc->GetProjectThemeName());
                page->GetCombo()->SetStringSelection(AnsiToWx(theme));
                page->RefreshPicture();
            }
            sheet.Hide();
            return answer;
        };
        const ScopedService<const CSettingsSheetRunner::ModalRunner> runnerScope(runner);
        CNoFrameServices noFrame;
        CSettingsSheetRunner::Run(nullptr, *m_doc, noFrame, ESettingsSheet::kProjectSettings, 2);
    }

    CVYXScreenBase* m_pScreen = nullptr;
};

} // namespace

TEST_F(ThemePageSheetTest, CancelChangesNothingAndOKAppliesTheTheme)
{
    EXPECT_TRUE(CSettingsSheetPageFactory::HasPage(ESettingsSheet::kProjectSettings, 2)) << "Project > Theme is offered";
    const std::string before = Saved();

    ChooseAndAnswer("Ravolin Slate", wxID_CANCEL);
    EXPECT_EQ(m_doc->GetProjectThemeName(), "Ravolin Default");
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_designer.m_nThemeChanges, 0);

    ChooseAndAnswer("Ravolin Slate", wxID_OK);
    EXPECT_EQ(m_doc->GetProjectThemeName(), "Ravolin Slate");
    EXPECT_EQ(StyleBytes(m_pScreen->m_Style),
              StyleBytes(m_doc->Environment().Themes().FindTheme("Ravolin Slate")->m_StyleData));
    EXPECT_EQ(m_designer.m_nThemeChanges, 1);
    EXPECT_TRUE(m_doc->IsModified());

    ChooseAndAnswer("Ravolin Slate", wxID_OK);
    EXPECT_EQ(m_designer.m_nThemeChanges, 1) << "the same theme again is not applied anew";
}

TEST_F(ThemePageSheetTest, TheSheetTakesTheSizeItHadWhenTheThemePageWasShown)
{
    const wxSize chosen(930, 690);
    wxSize shown;
    wxSize mappedOnServer;
    wxSize keptOnServer;
    wxPoint placeBefore;
    wxPoint placeAfter;
    auto run = [&](int startPage, bool bVisitTheme, std::function<void(CQMResizePropSheet&)> act) {
        const CSettingsSheetRunner::ModalRunner runner = [&](CQMResizePropSheet& sheet) {
            sheet.Show();
            // The size the window is mapped at, before any event is handled: a size the sheet asks
            // for once it is shown reaches the server only later, racing the window manager's
            // framing of the window at the size it was mapped at.
            mappedOnServer = UiTest::SizeOnServer(&sheet);
            // The window manager places the sheet first, so that its placing comes before the
            // test's own move rather than after it.
            EXPECT_TRUE(UiTest::WaitUntilPlaced(&sheet));
            placeBefore = placeAfter = sheet.GetPosition();
            if (bVisitTheme && sheet.GetBookCtrl()->GetSelection() != 2) {
                sheet.SetPosition(wxPoint(40, 60));
                EXPECT_TRUE(UiTest::WaitFor([&] { return sheet.GetPosition() == wxPoint(40, 60); }));
                EXPECT_TRUE(UiTest::WaitUntilPlaced(&sheet));
                placeBefore = sheet.GetPosition();
                sheet.GetBookCtrl()->SetSelection(2);
                // The page change has been handled and the sheet's new size has settled on screen.
                EXPECT_TRUE(UiTest::WaitForQueuedEvents());
                EXPECT_TRUE(UiTest::WaitUntilPlaced(&sheet));
                placeAfter = sheet.GetPosition();
            }
            shown = sheet.GetSize();
            keptOnServer = UiTest::SizeOnServer(&sheet);
            act(sheet);
            sheet.Hide();
            return wxID_CANCEL;
        };
        const ScopedService<const CSettingsSheetRunner::ModalRunner> runnerScope(runner);
        CNoFrameServices noFrame;
        CSettingsSheetRunner::Run(nullptr, *m_doc, noFrame, ESettingsSheet::kProjectSettings, startPage);
    };
    run(2, true, [&](CQMResizePropSheet& sheet) { sheet.SetSize(chosen); });
    EXPECT_NE(shown, chosen);

    run(0, false, [](CQMResizePropSheet&) {});
    EXPECT_NE(shown, chosen) << "the Theme page's size is not taken before the page is shown";

    run(0, true, [](CQMResizePropSheet&) {});
    EXPECT_EQ(shown, chosen) << "switching to the Theme page";
    EXPECT_EQ(placeAfter, placeBefore) << "the sheet keeps its place when the tab is chosen";

    run(2, true, [](CQMResizePropSheet&) {});
    EXPECT_EQ(shown, chosen) << "opening on the Theme page";
    EXPECT_EQ(mappedOnServer, keptOnServer) << "the sheet opens at that size, not at its default size first";
}
