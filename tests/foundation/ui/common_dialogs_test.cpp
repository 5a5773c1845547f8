/*
 * These tests drive the dialog helpers through real wx windows and compare what a user would read
 * or get back. The preview tests share a fixture: a test writes a picture into its config folder,
 * hands the path to the panel's ShowFile, and then reads the labels and the fitted picture. The
 * show switch travels from one panel through the profile to the next panel. Dialog answers are
 * mostly checked without a modal loop; only the file dialog's test runs one, and closes it from
 * inside.
 */
#include "foundation/ui/enable_dlg_item.h"
#include "foundation/ui/image_preview_file_dlg.h"
#include "foundation/ui/shell_folder_dialog.h"
#include "tests/support/ui/ui_test_support.h"

#include "foundation/app_context.h"
#include "foundation/atomic_file.h"
#include "tests/foundation/test_images.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace fs = std::filesystem;

TEST(EnableDlgItem, SwitchesTheItemOfThatIdAndNothingElse)
{
    wxDialog dialog(nullptr, wxID_ANY, "Items");
    auto* button = new wxButton(&dialog, 1234, "Browse");
    EnableDlgItem(&dialog, 1234, false);
    EXPECT_FALSE(button->IsEnabled());
    EnableDlgItem(&dialog, 1234, true);
    EXPECT_TRUE(button->IsEnabled());
    // An id that no item has and a null dialog are both asked to disable while the button is
    // enabled, so a stray switch would show in the two checks that follow.
    EnableDlgItem(&dialog, 999, false);
    EnableDlgItem(nullptr, 1234, false);
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_TRUE(dialog.IsEnabled());
}

TEST(ShellFolderDialog, AnswersChosenNoPathOrCancelled)
{
    const fs::path folder = fs::path(UiTest::ConfigHome()) / "Projects é";
    fs::create_directories(folder);
    // FromUTF8 yields an empty string for bytes that are not valid UTF-8, which would turn the
    // first case into a second "no path" case.
    const wxString wxFolder = wxString::FromUTF8(folder.string());
    struct SCase {
        int modal;
        wxString path;
        int expected;
    };
    // OK counts as chosen only with a folder that exists: "/missing" was never created. The
    // cancelled case passes an existing folder, so only the modal code can decide it.
    const SCase cases[] = {{wxID_OK, wxFolder, CShellFolderDialog::kChosen},
                           {wxID_OK, wxEmptyString, CShellFolderDialog::kNoPath},
                           {wxID_OK, wxFolder + "/missing", CShellFolderDialog::kNoPath},
                           {wxID_CANCEL, wxFolder, CShellFolderDialog::kCancelled}};
    for (const SCase& c : cases)
        EXPECT_EQ(CShellFolderDialog::ResultOf(c.modal, c.path), c.expected) << c.path;

    // The dialog is built but not shown, so nothing here blocks.
    CShellFolderDialog dialog("Choose the output folder", folder.string(), nullptr);
    EXPECT_EQ(dialog.GetDialog().GetMessage(), "Choose the output folder");
}

class ImagePreviewTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Preview", wxPoint(60, 60), wxSize(420, 260));
        m_pFrame->Show();
    }
    void TearDown() override
    {
        // A frame goes at the next idle time: within this test, so its panel writes this
        // test's profile.
        m_pFrame->Destroy();
        UiTest::WaitForQueuedEvents();
    }
    // The frame owns the panel. SetSizer with true deletes the sizer set before, so a test may
    // call this again once its first panel is destroyed. Layout sizes the panel at once instead of
    // at the next size event.
    CImagePreviewPanel* MakePanel()
    {
        auto* panel = new CImagePreviewPanel(m_pFrame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND | wxALL, 8);
        m_pFrame->SetSizer(sizer, true);
        m_pFrame->Layout();
        return panel;
    }
    std::string Write(const wxImage& image, const std::string& name)
    {
        const fs::path path = fs::path(UiTest::ConfigHome()) / name;
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void. After a failed save the path is still returned.
        EXPECT_TRUE(image.SaveFile(wxString::FromUTF8(path.string()), wxBITMAP_TYPE_PNG));
        return path.string();
    }
    wxFrame* m_pFrame = nullptr;
};

TEST_F(ImagePreviewTest, ShowsTheFactsAndAFittedPictureOfTheSelectedFile)
{
    CImagePreviewPanel* panel = MakePanel();
    EXPECT_TRUE(panel->IsPreviewShown()); // the profile's default
    wxImage wide(3000, 1500);
    wide.SetRGB(wxRect(0, 0, 3000, 1500), 40, 120, 200);
    panel->ShowFile(Write(wide, "wide picture é.png"));
    EXPECT_EQ(panel->GetWidthText()->GetLabel(), "Width: 3000");
    EXPECT_EQ(panel->GetHeightText()->GetLabel(), "Height: 1500");
    EXPECT_EQ(panel->GetDepthText()->GetLabel(), "24 bit (16M Colors)");
    ASSERT_TRUE(panel->GetPicture().IsOk());
    // The picture is scaled by one factor: 3000 / 25 = 120 and 1500 / 25 = 60. The labels above
    // keep the file's own size.
    EXPECT_EQ(panel->GetPicture().GetSize(), wxSize(120, 60));
    EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the frame placed";
    EXPECT_FALSE(UiTest::SaveScreenshot(m_pFrame, "image_preview").empty());

    const fs::path notPicture = fs::path(UiTest::ConfigHome()) / "notes.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ShowFile reads it. The checks then show that the facts of the earlier picture are cleared.
    std::ofstream(notPicture) << "not a picture";
    panel->ShowFile(notPicture.string());
    EXPECT_EQ(panel->GetWidthText()->GetLabel(), "Width:");
    EXPECT_EQ(panel->GetHeightText()->GetLabel(), "Height:");
    EXPECT_EQ(panel->GetDepthText()->GetLabel(), "");
    EXPECT_FALSE(panel->GetPicture().IsOk());
}

// Pictures that come from other programs: a Photoshop file, Windows and enhanced metafiles and a
// Photo CD image show with their facts; a damaged enhanced metafile shows nothing.
TEST_F(ImagePreviewTest, ShowsPhotoshopMetafileAndPhotoCdPictures)
{
    CImagePreviewPanel* panel = MakePanel();
    std::vector<uint8_t> rgb;
    // 800 pixels of three bytes each. Red rises by 6 per column, up to 39 * 6 = 234, so it stays
    // within a byte.
    for (int i = 0; i < 40 * 20; ++i)
        rgb.insert(rgb.end(), {uint8_t(i % 40 * 6), 90, 200});
    const std::string emf = EmfBytes();
    struct Case {
        const char* name;
        std::string bytes;
        const char* width;
        const char* height;
        const char* depth;
    };
    const Case cases[] = {
        {"banner.psd", PsdBytes(40, 20, 3, rgb), "Width: 40", "Height: 20", "24 bit (16M Colors)"},
        {"logo.wmf", WmfBytes(), "Width: 72", "Height: 36", "24 bit (16M Colors)"},
        {"photo.pcd", PhotoCdBytes(), "Width: 768", "Height: 512", "24 bit (16M Colors)"},
        {"drawing.emf", emf, "Width: 72", "Height: 36", "24 bit (16M Colors)"},
        {"damaged.emf", emf.substr(0, 88), "Width:", "Height:", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = fs::path(UiTest::ConfigHome()) / c.name;
        ASSERT_TRUE(WriteFileAtomic(path, c.bytes));
        panel->ShowFile(path.string());
        EXPECT_EQ(panel->GetWidthText()->GetLabel(), c.width);
        EXPECT_EQ(panel->GetHeightText()->GetLabel(), c.height);
        EXPECT_EQ(panel->GetDepthText()->GetLabel(), c.depth);
        // The expected depth text doubles as the flag for whether a picture is expected.
        EXPECT_EQ(panel->GetPicture().IsOk(), *c.depth != '\0');
        const std::string shot = std::string(c.name) == "logo.wmf"      ? "image_preview_metafile"
                                 : std::string(c.name) == "drawing.emf" ? "image_preview_enhanced_metafile"
                                                                        : "";
        if (!shot.empty()) {
            EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pFrame)) << "the frame placed";
            EXPECT_FALSE(UiTest::SaveScreenshot(m_pFrame, shot).empty());
        }
    }
}

TEST_F(ImagePreviewTest, TheShowPreviewSwitchHidesThePreviewAndIsRemembered)
{
    CImagePreviewPanel* panel = MakePanel();
    panel->SetShowPreview(false);
    EXPECT_FALSE(panel->GetWidthText()->IsShown());
    // The first panel has to be gone before the profile is read, since a panel writes it when it
    // goes. The second panel then starts from the stored "0".
    panel->Destroy();
    UiTest::WaitForQueuedEvents();
    EXPECT_EQ(AppContext().GetProfileString("Prefs", "ShowImagePreview", ""), "0");
    CImagePreviewPanel* again = MakePanel();
    EXPECT_FALSE(again->IsPreviewShown());
    EXPECT_FALSE(again->GetDepthText()->IsShown());
    again->SetShowPreview(true);
    EXPECT_TRUE(again->GetWidthText()->IsShown());
}

TEST(ImagePreviewFileDlg, CarriesThePreviewBelowTheFileList)
{
    CImagePreviewFileDlg dialog(true, wxEmptyString, wxFD_FILE_MUST_EXIST, "Pictures (*.png)|*.png", nullptr);
    bool seen = false;
    // Queued before ShowModal, which blocks, and run by the modal loop. The captured locals
    // outlive it, because EndModal is what lets ShowModal return. A missing control or one of
    // another class casts to null and leaves seen false.
    wxTheApp->CallAfter([&] {
        seen = dynamic_cast<CImagePreviewPanel*>(dialog.GetExtraControl()) != nullptr;
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(seen);
}
