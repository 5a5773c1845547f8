/*
 * Checks that a screen preview gives the designer an expanded copy while the screen and the
 * modified flag stay as they were, and that asking for the user data folder creates it.
 */
#include "tests/support/test_paths.h"
#include "design_doc_fixture.h"

#include "foundation/archive.h"
#include "screens/vyx_language_file.h"

#include <filesystem>

TEST_F(DesignDocTest, APreviewWorksOnACopyWithTheConstantsExpanded)
{
    CVYXScreenBase& screen = AddScreen(ClientList(), "Welcome #CURRENTYEAR#", "x = '#RVDIR#'");
    m_doc->Languages().RefreshScreenLanguageTexts();
    std::string before;
    {
        CArchive ar(before);
        screen.Serialize(ar);
    }
    // Cleared after the setup, so a flag set at the end could only come from the preview.
    m_doc->SetModifiedFlag(false);
    m_doc->PreviewScreen(&screen, nullptr);

    ASSERT_EQ(m_designer.m_nPreviews, 1);
    EXPECT_EQ(m_designer.m_aPreviewedNames[0], "Welcome 2007");
    EXPECT_EQ(m_designer.m_aPreviewedScripts[0], "x = '" + TestSourceDir() + "/data'");
    std::string after;
    {
        CArchive ar(after);
        screen.Serialize(ar);
    }
    EXPECT_EQ(after, before);
    EXPECT_FALSE(m_doc->IsModified());

    // Neither a null screen nor a package selection screen reaches the designer: the count stays
    // at 1.
    m_doc->PreviewScreen(nullptr, nullptr);
    screen.m_nType = kScreenSelectPackages;
    m_doc->PreviewScreen(&screen, nullptr);
    EXPECT_EQ(m_designer.m_nPreviews, 1);
}

TEST_F(DesignDocTest, TheUserDataFolderIsMadeBelowTheApplicationDataFolder)
{
    std::string folder = m_doc->Environment().GetUserDataFolder();
    // The returned text joins its parts with backslashes, yet on disk they are nested directories.
    EXPECT_EQ(folder, P("XDG_CONFIG_HOME") + "\\Quillmere\\Ravolin\\3.0");
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "XDG_CONFIG_HOME/Quillmere/Ravolin/3.0"));
    EXPECT_EQ(CDesignEnvironment::GetAppDataFolderPath(), P("XDG_CONFIG_HOME"));
}
