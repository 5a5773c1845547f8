// The Style page in screen mode (override off and on, the colour and font rows, the offset
// summaries, Save as Theme into the user's themes folder) and in theme mode (image files kept in
// the theme's folder).
#include "foundation/ui/no_frame_services.h"
#include "app/screen_preview_window_services.h"
#include "app/screen_props_pages.h"
#include "foundation/ui/screen_props_page_factory.h"
#include "screens/screen_props_page.h"
#include "designer/style_grid_items.h"
#include "designer/ui/screen_preview_static.h"
#include "designer/ui/screen_props_style.h"
#include "foundation/archive.h"
#include "tests/designer/screen_props_fixture.h"
#include "screens/ui/wx_text_measurer.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/ui/context_menu_driver.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <filesystem>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace fs = std::filesystem;

namespace {

// Makes two styles comparable through the bytes Serialize writes, so one check covers each
// serialized field. Serialize is not const, which the cast works around; here it writes into the
// archive.
std::string StyleBytes(const CStyleData& style)
{
    std::string bytes;
    CArchive ar(bytes);
    const_cast<CStyleData&>(style).Serialize(ar);
    return bytes;
}

// Puts the Style page straight into a plain frame, with no property sheet around it. The preview
// services and the text measurer are installed for the whole life of the fixture, because the
// page's sample picture draws a screen.
class ScreenPropsStyleTest : public ScreenPropsTest {
protected:
    void TearDown() override
    {
        // Destroying a top-level window only schedules its deletion, so the queue is run down
        // next. The page refers to the project's screen and has to be gone before the base fixture
        // takes the project down.
        if (m_pFrame)
            m_pFrame->Destroy();
        UiTest::WaitForQueuedEvents();
        ScreenPropsTest::TearDown();
    }

    // The page must have been created as a child of m_pFrame, since the sizer lays it out there.
    // Each test calls this once.
    CScreenPropsStyle* Show(CScreenPropsStyle* page)
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        m_pFrame->SetSizer(sizer);
        m_pFrame->Show();
        m_pFrame->Layout();
        // No sheet is there to activate the page, so the call it would make is made here.
        page->OnSetActive();
        EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the page's frame placed";
        return page;
    }
    CScreenPropsStyle* ShowScreenPage() { return Show(new CScreenPropsStyle(m_pFrame, *m_pScreen)); }

    static wxString ValueOf(CScreenPropsStyle* page, int id) { return page->GetItem(id)->GetValueAsString(); }
    static void Change(CScreenPropsStyle* page, int id, const wxVariant& value)
    {
        // ChangePropertyValue acts like an edit by the user: it validates and sends the change
        // event, which the page needs to update the style. Setting the value directly would skip
        // both.
        page->GetGrid()->ChangePropertyValue(page->GetItem(id), value);
    }
    static void Override(CScreenPropsStyle* page, bool on)
    {
        // SetValue on a check box sends no event, so the page's handler is called directly
        // afterwards.
        page->GetOverrideBox()->SetValue(on);
        page->OnOverrideClicked();
    }
    std::string UserThemes() const { return m_doc->GetUserThemesFolder(); }

    wxFrame* m_pFrame = new wxFrame(nullptr, wxID_ANY, "Style", wxPoint(40, 40), wxSize(760, 520));
    const SScreenPreviewServices m_Services = ScreenPreviewWindowServices();
    // Each scope is declared after the object it installs, so it is released first on destruction.
    ScopedService<const SScreenPreviewServices> m_ServicesScope{m_Services};
    CWxTextMeasurer m_Measurer;
    ScopedService<ITextMeasurer> m_MeasurerScope{m_Measurer};
};

} // namespace

TEST_F(ScreenPropsStyleTest, WithoutOverrideTheScreenTakesTheProjectThemeReadOnly)
{
    m_pScreen->m_bOverrideProjTheme = false;
    // A value meant to differ from the theme's, so the equal bytes below show that opening the
    // page replaced the screen's style with the theme's.
    m_pScreen->m_Style.m_nHeaderTextX = 77;
    CScreenPropsStyle* page = ShowScreenPage();
    const CVYXThemeData* theme =
        m_doc->Environment().Themes().FindTheme(m_doc->GetProjectThemeName());
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(StyleBytes(m_pScreen->m_Style), StyleBytes(theme->m_StyleData));
    EXPECT_FALSE(page->GetOverrideBox()->GetValue());
    EXPECT_FALSE(page->GetGrid()->IsEnabled());
    EXPECT_FALSE(page->GetBannerLabel()->IsEnabled());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(page->GetBannerRadio(i)->IsEnabled());
    // The rows are read-only one by one, in addition to the disabled grid.
    for (const SStyleGridRow& row : CStyleGridItems::Rows())
        EXPECT_TRUE(page->GetItem(row.m_nId)->HasFlag(wxPG_PROP_READONLY)) << row.m_pszCaption;
    EXPECT_EQ(ValueOf(page, 49), wxString::Format("%d", theme->m_StyleData.m_nHeaderTextY));
    EXPECT_EQ(page->GetHelpTopic(), "STATIC_TEXT_STYLE");

    // Turned on with "Use Custom Colors" off: editable, the colour rows still read-only.
    m_pScreen->m_Style.m_bCustomColors = false;
    // Both switches are set before the override goes on, as the rows take their state from the
    // style at that moment: colour rows 2 and 16 locked, font row 19 open, and offset row 48 tied
    // to neither.
    m_pScreen->m_Style.m_bCustomFonts = true;
    Override(page, true);
    EXPECT_TRUE(m_pScreen->m_bOverrideProjTheme);
    EXPECT_TRUE(page->GetGrid()->IsEnabled());
    EXPECT_FALSE(page->GetBannerRadio(0)->IsEnabled()) << "the screen's own banner is shown";
    EXPECT_TRUE(page->GetItem(2)->HasFlag(wxPG_PROP_READONLY));
    EXPECT_TRUE(page->GetItem(16)->HasFlag(wxPG_PROP_READONLY));
    EXPECT_FALSE(page->GetItem(19)->HasFlag(wxPG_PROP_READONLY));
    EXPECT_FALSE(page->GetItem(48)->HasFlag(wxPG_PROP_READONLY));
    // Changing the switch row frees or locks its dependent rows at once: row 2 opens here, and row
    // 23 locks when the fonts are turned off below.
    Change(page, CStyleGridItems::kUseCustomColors, true);
    EXPECT_TRUE(m_pScreen->m_Style.m_bCustomColors);
    EXPECT_FALSE(page->GetItem(2)->HasFlag(wxPG_PROP_READONLY));
    Change(page, CStyleGridItems::kUseCustomFonts, false);
    EXPECT_TRUE(page->GetItem(23)->HasFlag(wxPG_PROP_READONLY));
}

TEST_F(ScreenPropsStyleTest, OffsetSummaryFollowsItsRowsAndThePageIsShown)
{
    m_pScreen->m_bOverrideProjTheme = true;
    // Side banner. The control area offsets are held per banner style, which is why the edit below
    // has to land in element 1.
    m_pScreen->m_nBannerStyle = 1;
    m_pScreen->m_Style.SetDefaults();
    CScreenPropsStyle* page = ShowScreenPage();
    EXPECT_TRUE(page->GetBannerRadio(1)->GetValue()) << "side banner";
    EXPECT_EQ(ValueOf(page, 38), "15, 15, 15, 15");
    // Row 39 is the left offset summed up in row 38, so "15, 15, 15, 15" becomes "20, 15, 15, 15".
    // Row 33 sums up other offsets and must not move.
    Change(page, 39, 20);
    EXPECT_EQ(m_pScreen->m_Style.m_aControlAreaOffsets[1].m_nLeft, 20);
    EXPECT_EQ(ValueOf(page, 38), "20, 15, 15, 15");
    EXPECT_EQ(ValueOf(page, 33), "15, 15, 15, 15");
    // Row 47 is the last of the four values behind row 43, so only the fourth number of that
    // summary changes to 4.
    Change(page, 47, 4);
    EXPECT_EQ(ValueOf(page, 43), "15, 15, 15, 4");

    // The picture gets its screen some time after the page is shown, so the test waits for it
    // before taking the screenshot.
    EXPECT_TRUE(UiTest::WaitFor([&] { return page->GetPicture()->GetView().GetModel().GetCurrent() != nullptr; }));
    EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the picture's queued events handled";
    UiTest::SaveScreenshot(m_pFrame, "style_page");
}

// An image row refuses a name with a character that has no place in Windows-1252 while its editor
// is open: Return leaves the editor on the row with the typed name, and the style keeps its file.
TEST_F(ScreenPropsStyleTest, ImageRowsRefuseAForeignCharacterWhileTheEditorIsOpen)
{
    CRecordingNotifier notifier;
    const ScopedService<INotifier> notifierScope(notifier);
    m_pScreen->m_bOverrideProjTheme = true;
    m_pScreen->m_Style.SetDefaults();
    const int rows[] = {CStyleGridItems::kTopBannerImage, CStyleGridItems::kBodyImage};
    // Filled in before the page is made, so the rows load "bg.png" as their starting value.
    for (const int id : rows)
        *CStyleGridItems::ImageField(id, m_pScreen->m_Style) = "bg.png";
    CScreenPropsStyle* page = ShowScreenPage();
    for (const int id : rows) {
        SCOPED_TRACE(id);
        // Points into the live style, so reading it again after the edit shows whether the page
        // wrote there; stored is the copy to compare with.
        const std::string* field = CStyleGridItems::ImageField(id, m_pScreen->m_Style);
        wxPropertyGrid* grid = page->GetGrid();
        wxPGProperty* row = page->GetItem(id);
        const wxString shown = row->GetValueAsString();
        const std::string stored = *field;
        // The rectangle and the mouse click below work only for a row scrolled into view.
        grid->EnsureVisible(row);
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
        const wxRect rect = grid->GetPropertyRect(row, row);
        // The value column begins at the splitter; 20 pixels to its right and half way down the
        // row lies inside the cell that opens the editor.
        ASSERT_TRUE(UiTest::Click(grid->ClientToScreen(wxPoint(grid->GetSplitterPosition() + 20, rect.y + rect.height / 2))));
        // Asked anew at each use, because the grid creates and destroys the editor control as rows
        // are selected.
        const auto box = [grid] { return dynamic_cast<wxTextCtrl*>(grid->GetEditorControl()); };
        ASSERT_TRUE(UiTest::WaitFor([&] { return grid->GetSelection() == row && box() && wxWindow::FindFocus() == box(); },
                                    std::chrono::seconds(10)))
            << "the row's editor never took the focus";
        // End drops any selection and puts the caret last, so the next letter is added to the name
        // instead of replacing it.
        ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
        // The bytes CE A9 are UTF-8 for U+03A9: 01110 from the first and 101001 from the second
        // give 0x3A9. The notice must name that code.
        ASSERT_TRUE(UiTest::CKeyDriver::Type(wxString::FromUTF8("\xCE\xA9")));
        ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
        ASSERT_TRUE(UiTest::WaitForQueuedEvents());
        EXPECT_EQ(grid->GetSelection(), row);
        ASSERT_NE(box(), nullptr) << "the editor closed";
        EXPECT_EQ(box()->GetValue(), shown + wxString::FromUTF8("\xCE\xA9"));
        EXPECT_EQ(*field, stored);
        EXPECT_EQ(row->GetValueAsString(), shown);
        ASSERT_FALSE(notifier.m_shown.empty());
        EXPECT_NE(notifier.m_shown.back().find("U+03A9"), std::string::npos) << notifier.m_shown.back();
        // False skips validation; the refused text is still in the editor and would otherwise hold
        // the selection on this row.
        grid->ClearSelection(false);
    }
}

TEST_F(ScreenPropsStyleTest, SaveAsThemeWritesIntoTheUsersThemesFolder)
{
    m_pScreen->m_bOverrideProjTheme = true;
    m_pScreen->m_Style.SetDefaults();
    m_pScreen->m_Style.m_nHeaderTextY = 31;
    CScreenPropsStyle* page = ShowScreenPage();
    // Screen coordinates, five pixels inside the picture's corner. The same distance inside the
    // grid must not offer the menu.
    const wxPoint inside = page->GetPicture()->GetScreenRect().GetPosition() + wxPoint(5, 5);
    EXPECT_TRUE(page->OffersSaveAsTheme(inside));
    EXPECT_FALSE(page->OffersSaveAsTheme(page->GetGrid()->GetScreenRect().GetPosition() + wxPoint(5, 5)));

    std::string answer = "From Screen";
    // Replaces the question for a name. The answer is captured by reference, so assigning it below
    // also changes what the second save is given.
    page->m_AskThemeName = [&answer](std::string& name) {
        name = answer;
        return true;
    };
    page->SaveAsTheme();
    EXPECT_EQ(m_notifier.m_shown.back(), "Status: Theme added successfully.");
    const CVYXThemeData* made = m_doc->Environment().Themes().FindTheme("From Screen");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_StyleData.m_nHeaderTextY, 31);
    EXPECT_TRUE(fs::exists(UserThemes() + "/From Screen/From Screen.xml"));
    // The theme must not land among the themes the tests read from the source tree.
    EXPECT_FALSE(fs::exists(TestSourceDir() + "/data/Themes/From Screen"));

    answer = "Ravolin Slate";
    // This name is taken by an existing theme: saving has to fail with a message and not overwrite
    // it.
    page->SaveAsTheme();
    EXPECT_EQ(m_notifier.m_shown.back(), "Error: Failed to save theme: A theme named \"Ravolin Slate\" already exists");

    Override(page, false);
    EXPECT_FALSE(page->OffersSaveAsTheme(inside)) << "only with the override on";
}

TEST_F(ScreenPropsStyleTest, ThemeModeKeepsImagesInTheThemeFolder)
{
    const std::string folder = P("themes/Foo");
    Write("themes/Foo/in.png", "in");
    // The folder's name starts with "Foo", so comparing the bare beginnings of the paths would
    // wrongly count this file as lying in the theme's folder.
    Write("themes/Foo2/near.png", "near");
    CStyleData style;
    style.SetDefaults();
    // In theme mode the page edits the given style, and the screen serves only as the sample shown
    // in the picture. There is no override box, and the grid can be edited from the start.
    CScreenPropsStyle* page = Show(new CScreenPropsStyle(m_pFrame, style, m_pScreen, "Foo", folder));
    EXPECT_EQ(page->GetOverrideBox(), nullptr);
    EXPECT_TRUE(page->GetGrid()->IsEnabled());
    EXPECT_EQ(page->GetHelpTopic(), "THEME_PROPERTIES");

    // A file already in the theme's folder is reduced to its bare name without a question.
    EXPECT_EQ(page->TakeImageFile(P("themes/Foo/in.png")), "in.png");
    EXPECT_TRUE(m_notifier.m_asked.empty());

    // One answer for each of the next three calls. No keeps the full path, Yes copies near.png and
    // returns its bare name, and the last Yes meets a missing file, so the copy fails and an empty
    // name comes back.
    m_notifier.m_answers = {NotifyAnswer::No, NotifyAnswer::Yes, NotifyAnswer::Yes};
    EXPECT_EQ(page->TakeImageFile(P("themes/Foo2/near.png")), P("themes/Foo2/near.png"))
        << "Foo2 is not the folder Foo";
    EXPECT_EQ(m_notifier.m_askedMessages.back().caption, "Confirm File Copy");
    EXPECT_EQ(page->TakeImageFile(P("themes/Foo2/near.png")), "near.png");
    EXPECT_EQ(Read("themes/Foo/near.png"), "near");
    EXPECT_EQ(page->TakeImageFile(P("themes/gone.png")), "") << "the row keeps its value";
    EXPECT_EQ(m_notifier.m_shown.back(), "Error: Failed to copy file: " + P("themes/gone.png"));

    // The banner radio buttons choose the sample's banner.
    page->GetBannerRadio(2)->SetValue(true);
    page->OnBannerClicked();
    // Radio button 2 stands for no banner, stored as 0 in the sample screen.
    EXPECT_EQ(m_pScreen->m_nBannerStyle, 0);
    Change(page, 48, 3);
    EXPECT_EQ(style.m_nHeaderTextX, 3);
    EXPECT_EQ(m_pScreen->m_Style.m_nHeaderTextX, 3) << "the sample shows the edit";
}

TEST_F(ScreenPropsStyleTest, RegisteredForEveryScreenKind)
{
    // Other tests may have left or removed registrations; starting from none shows that
    // RegisterScreenPropsPages alone supplies the page.
    CScreenPropsPageFactory::Clear();
    RegisterScreenPropsPages();
    for (int32_t type : {100, 135, 170}) {
        std::unique_ptr<CVYXScreenBase> screen = CScreenLoader::CreateScreen(type);
        ASSERT_NE(screen, nullptr);
        screen->SetDocument(m_doc.get());
        CNoFrameServices noFrame;
        CScreenPropsPageFactory::SContext context{*m_doc, *screen, noFrame, noFrame, nullptr, {}};
        CScreenPropsPageFactory::SPage page = CScreenPropsPageFactory::Make(EScreenPropsPage::kStyle, type, m_pFrame, context);
        EXPECT_NE(dynamic_cast<CScreenPropsStyle*>(page.m_pWindow), nullptr) << type;
        EXPECT_EQ(page.m_strTitle, "Style");
        // The expected topic is worked out from the kind, so each of the three screens is checked
        // against its own.
        EXPECT_EQ(page.m_strHelpTopic, CStyleGridItems::HelpTopic(false, type));
        // The page refers to a screen that ends with this turn of the loop, so it is destroyed now
        // instead of staying with the frame until TearDown.
        if (page.m_pWindow)
            page.m_pWindow->Destroy();
    }
    CScreenPropsPageFactory::Clear();
}

// The picture's own menu, opened by a real right-click on it and chosen with its keys.
TEST_F(ScreenPropsStyleTest, RightClickOnThePictureSavesTheStyleAsATheme)
{
    m_pScreen->m_bOverrideProjTheme = true;
    m_pScreen->m_Style.SetDefaults();
    m_pScreen->m_Style.m_nHeaderTextY = 27;
    CScreenPropsStyle* page = ShowScreenPage();
    // The click goes to a position on the screen, so the picture has to be in its final place
    // before its middle is worked out.
    ASSERT_TRUE(UiTest::WaitUntilPlaced(page->GetPicture()));
    // Set before the menu opens, because choosing the entry starts the save, which asks for the
    // name straight away.
    page->m_AskThemeName = [](std::string& name) {
        name = "Clicked Theme";
        return true;
    };
    UiTest::CContextMenuDriver menu;
    ASSERT_TRUE(menu.Choose(UiTest::MiddleOf(*page->GetPicture()), {"Save as Theme..."}));
    // The menu holds this single entry.
    EXPECT_EQ(menu.LastLabels(), std::vector<wxString>{"Save as Theme..."});
    const CVYXThemeData* made = m_doc->Environment().Themes().FindTheme("Clicked Theme");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_StyleData.m_nHeaderTextY, 27);
    EXPECT_TRUE(fs::exists(UserThemes() + "/Clicked Theme/Clicked Theme.xml"));
}
