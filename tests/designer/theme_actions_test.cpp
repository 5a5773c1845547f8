// Themes of the program folder and of the user's own themes folder: loading order, which themes
// Edit and Remove may touch, the names the "New Theme Name" dialog refuses, and that new themes
// never land in the program folder.
#include "designer/theme_actions.h"
#include "designer/theme_name_check.h"

#include "tests/project/design_doc_fixture.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Builds a small theme file holding a name and one style value. The number written as TBTXTY is
// read back as m_nHeaderTextY, which lets a test tell two themes of the same name apart.
std::string ThemeXml(const std::string& name, int headerY)
{
    return "<VYX7ThemeData>\r\n<Name>" + name + "</Name>\r\n<StyleData>\r\n<TBTXTY>" + std::to_string(headerY) +
           "</TBTXTY>\r\n</StyleData>\r\n</VYX7ThemeData>\r\n";
}

} // namespace

class ThemeActionsTest : public DesignDocTest {
protected:
    std::string UserThemes() const { return m_doc->GetUserThemesFolder(); }
    CThemeList& Themes() { return m_doc->Environment().Themes(); }
};

TEST_F(ThemeActionsTest, UserThemesFolderIsLoadedLast)
{
    EXPECT_EQ(UserThemes(), P("XDG_DATA_HOME") + "/Quillmere/Ravolin/3.0/Themes");
    // Read before the user's file exists. Adding 7 to the shipped value makes the two themes
    // differ whatever number the shipped one holds.
    const int shippedY = Themes().FindTheme("Ravolin Slate")->m_StyleData.m_nHeaderTextY;
    Write("XDG_DATA_HOME/Quillmere/Ravolin/3.0/Themes/Mine/Mine.xml", ThemeXml("Ravolin Slate", shippedY + 7));
    // The new file is seen only when the themes are loaded again, so it is written first, and the
    // theme is looked up afresh afterwards instead of through an older pointer.
    MakeDocument();
    CVYXThemeData* slate = Themes().FindTheme("Ravolin Slate");
    ASSERT_NE(slate, nullptr);
    EXPECT_EQ(slate->m_StyleData.m_nHeaderTextY, shippedY + 7) << "the user's theme of that name wins";
    EXPECT_TRUE(Themes().IsUserTheme(slate));
}

TEST_F(ThemeActionsTest, InstalledThemesAreNeitherEditedNorRemoved)
{
    using EEdit = CThemeActions::EEdit;
    using ERemove = CThemeActions::ERemove;
    CVYXThemeData* standard = Themes().FindTheme("Ravolin Default");
    CVYXThemeData* slate = Themes().FindTheme("Ravolin Slate");
    ASSERT_TRUE(standard && slate);
    // The default theme gets an answer of its own, ahead of the one for other installed themes,
    // and a null theme is accepted and means there is nothing to do.
    EXPECT_EQ(CThemeActions::Edit(standard, Themes()), EEdit::kAskDefault);
    EXPECT_EQ(CThemeActions::Edit(slate, Themes()), EEdit::kAskInstalled);
    EXPECT_EQ(CThemeActions::Edit(nullptr, Themes()), EEdit::kNothing);
    EXPECT_EQ(CThemeActions::Remove(standard, Themes()), ERemove::kRefuseDefault);
    EXPECT_EQ(CThemeActions::Remove(slate, Themes()), ERemove::kRefuseInstalled);
    EXPECT_EQ(CThemeActions::EditQuestion(EEdit::kAskInstalled, *slate),
              "The current theme is installed with Ravolin and cannot be edited.\r\nWould you like to create a "
              "new theme based on Ravolin Slate.");
    EXPECT_EQ(CThemeActions::EditQuestion(EEdit::kAskDefault, *standard),
              "The current theme is Ravolin's default theme and cannot be edited.\r\nWould you like to create a "
              "new theme based on Ravolin Default.");
    // Even asked directly, the list leaves an installed theme's files alone.
    const std::string slateFolder = slate->m_strFolder;
    // The folder name was copied beforehand, so the check on disk does not depend on the theme
    // object after a delete was asked for.
    EXPECT_FALSE(Themes().DeleteTheme(slate));
    EXPECT_TRUE(fs::exists(slateFolder));

    // A new theme starts as a copy of an existing one, even of the default theme that cannot be
    // edited itself.
    ASSERT_TRUE(Themes().AddTheme(Themes().FindTheme("Ravolin Default"), "Mine")) << Themes().GetErrorText();
    CVYXThemeData* mine = Themes().FindTheme("Mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->m_strFolder, UserThemes() + "/Mine");
    EXPECT_TRUE(fs::exists(UserThemes() + "/Mine/Mine.xml"));
    EXPECT_TRUE(fs::exists(UserThemes() + "/Mine/rv_banner.png")) << "the source's images come along";
    // The shipped themes are read from the test sources, so a theme written there would outlive
    // the test and change the data of later runs.
    EXPECT_FALSE(fs::exists(TestSourceDir() + "/data/Themes/Mine"));
    EXPECT_EQ(CThemeActions::Edit(mine, Themes()), EEdit::kEdit);
    EXPECT_EQ(CThemeActions::Remove(mine, Themes()), ERemove::kConfirm);
    // Deleting removes the folder on disk as well as the theme, so the pointer is not used after
    // this call.
    EXPECT_TRUE(Themes().DeleteTheme(mine));
    EXPECT_FALSE(fs::exists(UserThemes() + "/Mine"));
}

TEST_F(ThemeActionsTest, NameDialogRefusesTakenNamesFirst)
{
    using EVerdict = CThemeNameCheck::EVerdict;
    // The folder holds no theme file, so its name can be found taken only by looking at the disk,
    // not at the loaded themes.
    Write("XDG_DATA_HOME/Quillmere/Ravolin/3.0/Themes/Folder Only/notes.txt", "no theme file");
    // This name is both taken and malformed. It must give kExists while "c:d", equally malformed
    // but free, gives kBadCharacters, which pins the order of the two checks.
    Write("XDG_DATA_HOME/Quillmere/Ravolin/3.0/Themes/a:b/notes.txt", "taken and odd");
    const struct {
        std::string m_strName;
        EVerdict m_eVerdict;
    } cases[] = {
        {"Ravolin Slate", EVerdict::kExists},        // loaded
        {"Ravolin Default", EVerdict::kExists},      // loaded, a folder of the program's themes too
        {"Folder Only", EVerdict::kExists},          // a folder of the user's themes
        {"", EVerdict::kExists},                     // the themes folder itself
        {"..", EVerdict::kExists},
        {"a:b", EVerdict::kExists},                  // "already exists" is asked first
        {"c:d", EVerdict::kBadCharacters},
        {"x/y", EVerdict::kBadCharacters},
        {"Pipe|", EVerdict::kBadCharacters},
        {"Ravolin slate", EVerdict::kOk},
        {"My Theme", EVerdict::kOk},
    };
    // An empty name and ".." count as taken because, joined to the themes folder, they name
    // folders that exist. "Ravolin slate" is free because names are compared with their case.
    for (const auto& c : cases)
        EXPECT_EQ(CThemeNameCheck::Check(c.m_strName, Themes()), c.m_eVerdict) << c.m_strName;
    EXPECT_EQ(CThemeNameCheck::BadCharactersText(), "Theme name cannot contain characters: \\/:*?\"<>|");
}
