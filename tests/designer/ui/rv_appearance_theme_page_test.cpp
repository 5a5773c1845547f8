// The Theme page: the themes and the Welcome sample, Save As into the user's themes folder, Edit in
// the "Theme Properties" sheet (Cancel restores the style), Remove falling back to the default, and
// the installed themes left alone.
#include "app/screen_preview_window_services.h"
#include "designer/ui/rv_appearance_theme_page.h"
#include "designer/ui/screen_preview_static.h"
#include "designer/ui/screen_props_style.h"
#include "foundation/app_context.h"
#include "foundation/archive.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "tests/designer/screen_props_fixture.h"
#include "screens/ui/wx_text_measurer.h"
#include "tests/support/ui/ui_test_support.h"

#include <filesystem>
#include <wx/bookctrl.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace fs = std::filesystem;

namespace {

// Runs the style through its own Serialize into a string, so two results compare every value
// Serialize stores in one check, without a test naming the fields. A value that Serialize leaves
// out would change unnoticed here.
std::string StyleBytes(CStyleData& style)
{
    std::string bytes;
    CArchive ar(bytes);
    style.Serialize(ar);
    return bytes;
}

class ThemePageTest : public ScreenPropsTest {
protected:
    // The page is built on *m_doc, so it has to go before the base fixture is torn down. Destroy
    // only queues the deletion of a top-level window; waiting for the queued events lets the frame
    // and its child page really go first.
    void TearDown() override
    {
        m_pFrame->Destroy();
        UiTest::WaitForQueuedEvents();
        ScreenPropsTest::TearDown();
    }
    // Call this before using Choose, Selected or m_pPage, which is null until then. The frame owns
    // the page as its child, so tests never delete it.
    CRVAppearanceThemePage* ShowPage(const std::string& themeName = "Ravolin Default")
    {
        m_pPage = new CRVAppearanceThemePage(m_pFrame, *m_doc, themeName);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_pPage, 1, wxEXPAND);
        m_pFrame->SetSizer(sizer);
        m_pFrame->Show();
        m_pFrame->Layout();
        EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the page's frame placed";
        // Answers the page's question for a theme name without a dialog. "Mine" in m_strAnswer
        // gives that name and true; an empty m_strAnswer returns false, meaning no name was given.
        m_pPage->m_AskThemeName = [this](std::string& name) {
            name = m_strAnswer;
            return !m_strAnswer.empty();
        };
        return m_pPage;
    }
    void Choose(const std::string& name)
    {
        // SetStringSelection sends no event, so the page would not notice the new choice; the
        // RefreshPicture call makes it take the theme over.
        m_pPage->GetCombo()->SetStringSelection(AnsiToWx(name));
        m_pPage->RefreshPicture();
    }
    std::string Selected() const { return WxToPath(m_pPage->GetCombo()->GetStringSelection()); }
    std::string UserThemes() const { return m_doc->GetUserThemesFolder(); }
    // Counts the direct entries of the source tree's themes folder. Taken before and after a
    // test's steps, it shows whether a theme was added or removed there, but not a change inside
    // an existing theme's folder.
    size_t ShippedThemeFolders() const
    {
        return static_cast<size_t>(std::distance(fs::directory_iterator(TestSourceDir() + "/data/Themes"),
                                                 fs::directory_iterator()));
    }

    wxFrame* m_pFrame = new wxFrame(nullptr, wxID_ANY, "Theme", wxPoint(40, 40), wxSize(640, 520));
    CRVAppearanceThemePage* m_pPage = nullptr;
    std::string m_strAnswer;
    // The order of declaration matters: each scope is built from the object declared just above it
    // and is destroyed before it. Members outlive TearDown, so both services are still there while
    // the page is being deleted.
    const SScreenPreviewServices m_Services = ScreenPreviewWindowServices();
    ScopedService<const SScreenPreviewServices> m_ServicesScope{m_Services};
    CWxTextMeasurer m_Measurer;
    ScopedService<ITextMeasurer> m_MeasurerScope{m_Measurer};
};

} // namespace

TEST_F(ThemePageTest, ShowsTheThemesAndTheWelcomeSample)
{
    const size_t shipped = ShippedThemeFolders();
    // Written before the page is built, so the starting banner does not depend on a value left by
    // an earlier run.
    AppContext().WriteProfileString("Preferences", "ThemePreviewBannerStyle", "0");
    ShowPage("Ravolin Default");
    ASSERT_EQ(m_pPage->GetCombo()->GetCount(), 2u);
    EXPECT_EQ(Selected(), "Ravolin Default");
    ASSERT_NE(m_pPage->GetSample(), nullptr);
    EXPECT_TRUE(m_pPage->GetBannerRadio(0)->GetValue());
    // Button numbers and banner styles differ: button 0 gives style 2, the top banner, and button
    // 1 gives style 1, the side banner.
    EXPECT_EQ(m_pPage->GetSample()->m_nBannerStyle, 2) << "top banner";
    EXPECT_TRUE(UiTest::WaitFor([&] { return m_pPage->GetPicture()->GetView().GetModel().GetCurrent() != nullptr; }));
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the picture's queued events handled";
    UiTest::SaveScreenshot(m_pFrame, "theme_page");

    // Setting the radio button from code sends no event either. RefreshPicture then both stores
    // the choice in the preferences and gives the sample its new banner.
    m_pPage->GetBannerRadio(1)->SetValue(true);
    m_pPage->RefreshPicture();
    EXPECT_EQ(AppContext().GetProfileString("Preferences", "ThemePreviewBannerStyle", ""), "1");
    Choose("Ravolin Slate");
    EXPECT_EQ(m_pPage->GetThemeName(), "Ravolin Slate");
    EXPECT_EQ(m_pPage->GetSample()->m_nBannerStyle, 1) << "side banner";
    EXPECT_EQ(m_doc->GetProjectThemeName(), "Ravolin Default") << "the project's theme waits for the sheet's OK";
    EXPECT_EQ(ShippedThemeFolders(), shipped);
}

TEST_F(ThemePageTest, SaveAsEditAndRemoveWorkInTheUsersFolder)
{
    const size_t shipped = ShippedThemeFolders();
    ShowPage();
    m_strAnswer = "Mine";
    m_pPage->SaveAs();
    EXPECT_EQ(Selected(), "Mine");
    EXPECT_EQ(m_pPage->GetThemeName(), "Mine");
    CVYXThemeData* mine = m_doc->Environment().Themes().FindTheme("Mine");
    ASSERT_NE(mine, nullptr);
    const std::string file = UserThemes() + "/Mine/Mine.xml";
    ASSERT_TRUE(fs::exists(file));
    // The style in memory and the file on disk are both recorded after Save As and before any
    // edit, because Cancel has to leave each of them unchanged.
    const std::string before = StyleBytes(mine->m_StyleData);
    const std::string fileBefore = Read(fs::relative(file, m_root).string());

    // Edit, change a row, Cancel: the style as it was, nothing written.
    m_pPage->m_RunSheet = [](CQMResizePropSheet& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Theme Properties");
        EXPECT_EQ(sheet.GetBookCtrl()->GetImageCount(), 1);
        EXPECT_EQ(sheet.GetBookCtrl()->GetPageImage(0), 0) << "the Style tab shows its picture";
        auto* style = dynamic_cast<CScreenPropsStyle*>(sheet.GetBookCtrl()->GetPage(0));
        EXPECT_NE(style, nullptr);
        // EXPECT_NE lets the function run on after a failure, so the pointer is tested again
        // before use.
        if (style)
            style->GetGrid()->ChangePropertyValue(style->GetItem(39), 44);
        // The row is already changed when the sheet answers Cancel, so the comparisons after Edit
        // show that the change does not survive.
        return wxID_CANCEL;
    };
    m_pPage->Edit();
    EXPECT_EQ(StyleBytes(mine->m_StyleData), before);
    EXPECT_EQ(Read(fs::relative(file, m_root).string()), fileBefore);
    EXPECT_FALSE(m_pPage->HasChangedThemes());

    // The same with OK: kept and written.
    m_pPage->m_RunSheet = [](CQMResizePropSheet& sheet) {
        auto* style = dynamic_cast<CScreenPropsStyle*>(sheet.GetBookCtrl()->GetPage(0));
        style->GetGrid()->ChangePropertyValue(style->GetItem(39), 44);
        return wxID_OK;
    };
    m_pPage->Edit();
    // Row 39 of the style grid is the left offset of control area 1, so the 44 entered in the
    // sheet arrives here.
    EXPECT_EQ(mine->m_StyleData.m_aControlAreaOffsets[1].m_nLeft, 44);
    EXPECT_NE(Read(fs::relative(file, m_root).string()).find("44"), std::string::npos);
    EXPECT_TRUE(m_pPage->HasChangedThemes());

    // Remove asks, then falls back to the default theme.
    m_notifier.m_answers = {NotifyAnswer::Yes};
    m_pPage->Remove();
    EXPECT_EQ(m_notifier.m_askedMessages.back().caption, "Confirm");
    // FindTheme no longer knows the theme that mine points to, so mine must not be read after
    // Remove.
    EXPECT_EQ(m_doc->Environment().Themes().FindTheme("Mine"), nullptr);
    EXPECT_FALSE(fs::exists(UserThemes() + "/Mine"));
    EXPECT_EQ(Selected(), "Ravolin Default");
    EXPECT_EQ(m_pPage->GetThemeName(), "Ravolin Default");
    EXPECT_EQ(ShippedThemeFolders(), shipped) << "nothing written into the program folder";
}

TEST_F(ThemePageTest, InstalledThemesAreNotEditedOrRemoved)
{
    ShowPage("Ravolin Slate");
    bool sheetRan = false;
    m_pPage->m_RunSheet = [&sheetRan](CQMResizePropSheet&) {
        sheetRan = true;
        return wxID_CANCEL;
    };
    m_notifier.m_answers = {NotifyAnswer::No};
    // With No as the answer, Edit ends at the question: the sheet hook is not run.
    m_pPage->Edit();
    EXPECT_FALSE(sheetRan);
    ASSERT_FALSE(m_notifier.m_askedMessages.empty());
    EXPECT_EQ(m_notifier.m_askedMessages.back().caption, "Cannot Edit Theme");
    EXPECT_NE(m_notifier.m_askedMessages.back().text.find("is installed with Ravolin and cannot be edited"),
              std::string::npos);

    // Yes leads to Save As.
    m_notifier.m_answers = {NotifyAnswer::Yes};
    m_strAnswer = "Slate Copy";
    // This time Edit goes on to ask for a name, so m_strAnswer must be filled first. The copy
    // becomes the selected theme, yet the sheet still does not open.
    m_pPage->Edit();
    EXPECT_FALSE(sheetRan);
    EXPECT_EQ(Selected(), "Slate Copy");
    // The copy has to bring the theme's picture files along, not just its XML.
    EXPECT_TRUE(fs::exists(UserThemes() + "/Slate Copy/slate_banner.png"));

    // Save As left "Slate Copy" selected; without choosing the installed theme again, Remove would
    // act on the user's copy.
    Choose("Ravolin Slate");
    m_pPage->Remove();
    EXPECT_EQ(m_notifier.m_shown.back(), "Cannot Delete Theme: Themes installed with Ravolin cannot be removed.");
    Choose("Ravolin Default");
    m_pPage->Remove();
    // The default theme is refused with a text of its own, different from the one for other
    // installed themes.
    EXPECT_EQ(m_notifier.m_shown.back(), "Cannot Delete Theme: The default theme cannot be removed.");
    EXPECT_NE(m_doc->Environment().Themes().FindTheme("Ravolin Slate"), nullptr);
    EXPECT_TRUE(fs::exists(TestSourceDir() + "/data/Themes/Ravolin Slate/Ravolin Slate.xml"));
}
