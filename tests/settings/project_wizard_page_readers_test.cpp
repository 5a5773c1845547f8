// What the target page's Get reads from files, and the theme page's preview screen.
#include "screens/theme_list.h"
#include "screens/vyx_screen_base.h"
#include "screens/vyx_theme_data.h"
#include "settings/project_wizard_target_reader.h"
#include "settings/project_wizard_theme_preview.h"
#include "settings_fixture.h"
#include "foundation/file_tool_values.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

// Checks the reading of a target value from real files on disk, and the dressing of a welcome
// screen in a theme other than the project's. The readings come back as a struct with a success
// flag, a value and a message, and the tests tell a file without a version from one that cannot be
// read. The preview test loads a screen, applies the theme to it, and then confirms that the
// document is unchanged.
class ProjectWizardPageReadersTest : public SettingsTest {};

TEST_F(ProjectWizardPageReadersTest, ReadsEachKindAndSaysWhyWhenItCannot)
{
    const std::string runtime = TestSourceDir() + "/data/Data/rtdata.dat";
    Write("empty.bin", "");
    Write("plain.txt", "no version here");
    std::string version, error;
    // Asserted, not just expected, because the version computed here is the yardstick for the
    // reading of kind 0 below.
    ASSERT_TRUE(CFileToolValues::Compute(CFileToolValues::kVersion, runtime, &version, &error));

    STargetReading reading = CProjectWizardTargetReader::Read(0, runtime);
    EXPECT_TRUE(reading.ok);
    EXPECT_EQ(reading.value, version);
    reading = CProjectWizardTargetReader::Read(1, runtime);
    EXPECT_TRUE(reading.ok);
    EXPECT_FALSE(reading.value.empty());
    reading = CProjectWizardTargetReader::Read(3, runtime);
    EXPECT_TRUE(reading.ok);
    // The exact time depends on the file, so only the shape is checked: ten characters of date, a
    // 'T', then eight of time make 19.
    EXPECT_EQ(reading.value.size(), 19u) << reading.value;
    EXPECT_EQ(reading.value[10], 'T');
    reading = CProjectWizardTargetReader::Read(4, P("empty.bin"));
    EXPECT_TRUE(reading.ok);
    // The CRC of no bytes is 0, so an empty file is a valid reading and not an error.
    EXPECT_EQ(reading.value, "0");

    // A readable file without version data still succeeds. It yields the kNoVersion text and no
    // message.
    for (int32_t kind : {0, 1}) {
        reading = CProjectWizardTargetReader::Read(kind, P("plain.txt"));
        EXPECT_TRUE(reading.ok) << kind;
        EXPECT_EQ(reading.value, CFileToolValues::kNoVersion);
        EXPECT_TRUE(reading.message.empty());
    }
    // A missing file fails for all five kinds, and the message has to name the file.
    for (int32_t kind : {0, 1, 2, 3, 4}) {
        reading = CProjectWizardTargetReader::Read(kind, P("missing.exe"));
        EXPECT_FALSE(reading.ok) << kind;
        EXPECT_NE(reading.message.find("missing.exe"), std::string::npos) << kind;
    }
    // An unknown kind fails even on a good file, but with an empty message, so a caller cannot
    // count on having text to show.
    reading = CProjectWizardTargetReader::Read(-1, runtime);
    EXPECT_FALSE(reading.ok);
    EXPECT_TRUE(reading.message.empty());
}

TEST_F(ProjectWizardPageReadersTest, ThePreviewShowsTheThemeLookedAtNotTheProjects)
{
    // Sets the starting point: the theme applied below must differ from the project's, or the test
    // would prove nothing.
    ASSERT_EQ(m_doc->GetProjectThemeName(), "Ravolin Default");
    std::unique_ptr<CVYXScreenBase> screen = CProjectWizardThemePreview::LoadWelcome(
        *m_doc, m_doc->Environment().Folders().m_strScreensFolder);
    ASSERT_NE(screen, nullptr);
    const CVYXThemeData* slate = m_doc->Environment().Themes().FindTheme("Ravolin Slate");
    ASSERT_NE(slate, nullptr);
    CProjectWizardThemePreview::ApplyTheme(*screen, m_doc->Environment().Themes(), *slate);

    EXPECT_EQ(screen->m_nBannerStyle, kBannerSide);
    EXPECT_EQ(m_doc->GetProjectThemeName(), "Ravolin Default");
    const CStyleData& style = screen->m_Style;
    EXPECT_EQ(style.m_aColors, slate->m_StyleData.m_aColors);
    int pinned = 0;
    for (const std::string* image : {&style.m_strTitleBannerImage, &style.m_strSideBannerImage, &style.m_strBodyImage}) {
        if (image->empty())
            continue;
        // The image resolves in the theme's own folder, whatever the project's theme is.
        EXPECT_EQ(image->rfind(slate->m_strFolder, 0), 0u) << *image;
        // Resolving an image that already carries the theme's folder must return it unchanged, not
        // look it up under the project's theme.
        EXPECT_EQ(
            m_doc->Environment().Themes().GetThemeFilePath(*m_doc, *image, screen->m_bOverrideProjTheme),
            *image);
        ++pinned;
    }
    // Empty image names are skipped above, so without this count a theme with no images would pass
    // unchecked.
    EXPECT_GT(pinned, 0);
}
