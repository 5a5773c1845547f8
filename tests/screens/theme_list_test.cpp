/*
 * Tests the theme list on real files: loading themes from several folders, applying them to
 * screens, finding their images, and saving, adding and deleting them. The fixture ties a fake
 * document and a list to one temporary tree, with the program's themes and the user's own in
 * separate folders. Tests write theme files, load them, call the list and then check its entries,
 * its error text and the disk, including what must have stayed untouched. Loading rebuilds the
 * list, so theme pointers have to be fetched again afterwards. The last tests cover the binary
 * form and the themes in "data/Themes".
 */
#include "tests/support/test_paths.h"
#include "screens/theme_list.h"

#include "fake_document.h"
#include "foundation/archive.h"
#include "foundation/atomic_file.h"
#include "foundation/notifier.h"
#include "foundation/raster_image.h"
#include "foundation/xml_document.h"
#include "screens/vyx_screen_base.h"
#include "tests/foundation/temp_tree.h"
#include "tests/support/recording_notifier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Comparing the serialized bytes compares whole objects without naming their fields. The cast is
// needed because Serialize is not const; here the archive is used for writing into the string.
std::string Bytes(const CSerialObject& object)
{
    std::string bytes;
    CArchive ar(bytes);
    const_cast<CSerialObject&>(object).Serialize(ar);
    return bytes;
}

// A theme file whose style differs from the defaults by its header text x offset and banner image.
std::string ThemeFile(const std::string& name, const std::string& isDefault, int headerX,
                      const std::string& banner = "")
{
    // An empty isDefault leaves the element out altogether, which lets tests tell a missing flag
    // from a "0". The text goes to the file as given, so names with XML special characters would
    // need escaping by the caller.
    std::string text = "<VYX7ThemeData>\r\n<Name>" + name + "</Name>\r\n";
    if (!isDefault.empty())
        text += "<IsDefault>" + isDefault + "</IsDefault>\r\n";
    return text + "<StyleData>\r\n<TBTXTX>" + std::to_string(headerX) + "</TBTXTX>\r\n<TBIMG>" +
           banner + "</TBIMG>\r\n</StyleData>\r\n</VYX7ThemeData>\r\n";
}

// Keeps the list's own order, so that tests can check which theme moved where.
std::vector<std::string> Names(const CThemeList& list)
{
    std::vector<std::string> names;
    for (const auto& theme : list.GetThemes())
        names.push_back(theme->m_strName);
    return names;
}

} // namespace

// A program folder "prog" whose "Themes" folder is the document's, the user's themes folder
// "user/Themes", and an open document.
class ThemeListTest : public TempTree {
protected:
    // The base goes first, because P and m_root depend on the tree it sets up. The list gets both
    // folders from the document, so the two agree on which themes belong to the user. The user's
    // folder is deliberately not created: a test that needs it writes into it, and adding a theme
    // has to cope with its absence.
    void SetUp() override
    {
        TempTree::SetUp();
        m_Document.m_strProgramFolder = P("prog");
        m_Document.m_strUserThemesFolder = P("user/Themes");
        m_Document.m_pThemeList = &m_List;
        m_List.SetFolders(m_Document.GetThemesFolder(), m_Document.GetUserThemesFolder());
        fs::create_directories(m_root / "prog/Themes");
    }
    // The themes folder as the document names it (stored form).
    std::string ThemesFolder() const { return m_Document.GetThemesFolder(); }
    // The order is program, extra folders, user. It matters because a theme loaded later replaces
    // an earlier one of the same name, so the user's version wins.
    void Load(std::vector<std::string> extraFolders = {})
    {
        extraFolders.insert(extraFolders.begin(), ThemesFolder());
        extraFolders.push_back(P("user/Themes"));
        m_List.LoadThemes(extraFolders);
    }

    CFakeDocument m_Document;
    CThemeList m_List;
};

TEST_F(ThemeListTest, LoadThemesFromAllFolders)
{
    Write("prog/Themes/Blue/Blue.xml", ThemeFile("Blue", "", 1));
    Write("prog/Themes/Plain/plain.xml", ThemeFile("Ravolin Default", "1", 2));
    Write("prog/Themes/Deep/sub/deep.xml", ThemeFile("Deep", "", 3));
    // The files in "Junk" must be passed over without failing the load: one is cut off, one has
    // another root, one lacks a name, one lacks a style, and the last is a valid theme under the
    // wrong extension.
    Write("prog/Themes/Junk/broken.xml", "<VYX7ThemeData><Name>Broken");
    Write("prog/Themes/Junk/other_root.xml", "<Screen>\r\n<Name>Other</Name>\r\n</Screen>\r\n");
    Write("prog/Themes/Junk/no_name.xml", "<VYX7ThemeData>\r\n<StyleData/>\r\n</VYX7ThemeData>\r\n");
    Write("prog/Themes/Junk/no_style.xml", "<VYX7ThemeData>\r\n<Name>X</Name>\r\n</VYX7ThemeData>\r\n");
    Write("prog/Themes/Junk/notes.txt", ThemeFile("Text", "", 4));
    // This "Blue" claims to be the default too, but "Ravolin Default" in the program folder is
    // read before it, so the claim is dropped here. The second load below leaves that folder out,
    // and then it counts.
    Write("more/Blue/blue.xml", ThemeFile("Blue", "1", 5));
    Write("more/Green/green.xml", ThemeFile("Green", "7", 6));

    // A missing folder and an empty name are tolerated. The slash at the end of "more/" must not
    // show up doubled in the stored paths checked below.
    EXPECT_TRUE(m_List.LoadThemes({ThemesFolder(), P("missing"), P("more") + "/", ""}));

    // The later "Blue" replaces the earlier one and goes to the end; only the first default counts.
    // Within a folder, the search gives the subfolders in name order.
    EXPECT_EQ(Names(m_List), (std::vector<std::string>{"Deep", "Ravolin Default", "Blue", "Green"}));

    CVYXThemeData* blue = m_List.FindTheme("Blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->m_StyleData.m_nHeaderTextX, 5);
    EXPECT_EQ(blue->m_strFilePath, P("more/Blue/blue.xml"));
    EXPECT_EQ(blue->m_strFolder, P("more/Blue"));
    EXPECT_EQ(blue->m_bIsDefault, 0) << "a default was seen before";
    EXPECT_EQ(m_List.FindTheme("Ravolin Default")->m_bIsDefault, 1);
    EXPECT_EQ(m_List.FindTheme("Green")->m_bIsDefault, 0);
    EXPECT_EQ(m_List.FindTheme("Deep")->m_strFolder, P("prog/Themes/Deep/sub"));
    EXPECT_EQ(m_List.FindTheme("blue"), nullptr) << "names compare with case";

    m_List.LoadThemes({P("more")});
    EXPECT_EQ(m_List.GetThemes().size(), 2u) << "loading starts afresh";
    EXPECT_EQ(m_List.FindTheme("Blue")->m_bIsDefault, 1);
}

TEST_F(ThemeListTest, ApplyProjectThemeToScreensThatDoNotOverride)
{
    Write("prog/Themes/Default/d.xml", ThemeFile("Ravolin Default", "1", 11));
    Write("prog/Themes/Blue/b.xml", ThemeFile("Blue", "", 22, "blue.png"));
    Load();
    CVYXScreenBase plain;
    plain.SetDocument(&m_Document);
    // This screen keeps its own style; the value 99 occurs in no theme, so any theme applied by
    // mistake would show.
    CVYXScreenBase overriding;
    overriding.SetDocument(&m_Document);
    overriding.m_bOverrideProjTheme = true;
    overriding.m_Style.m_nHeaderTextX = 99;
    m_Document.m_aScreens = {&plain, &overriding};

    m_Document.m_strProjectTheme = "Blue";
    // An empty name means the document's project theme.
    m_List.ApplyProjectTheme(m_Document, "");
    EXPECT_EQ(Bytes(plain.m_Style), Bytes(m_List.FindTheme("Blue")->m_StyleData));
    EXPECT_EQ(plain.m_Style.m_strTitleBannerImage, "blue.png");
    EXPECT_EQ(overriding.m_Style.m_nHeaderTextX, 99);

    // A name that is given takes precedence over the project theme, for this one call.
    m_List.ApplyProjectTheme(m_Document, "Ravolin Default");
    EXPECT_EQ(plain.m_Style.m_nHeaderTextX, 11);
    EXPECT_EQ(m_Document.m_strProjectTheme, "Blue") << "a theme that exists leaves the name";

    // With neither a name nor an existing project theme, the default theme is applied and its name
    // is stored in the document, so later calls find it.
    m_Document.m_strProjectTheme = "Gone";
    m_List.ApplyProjectTheme(m_Document, "");
    EXPECT_EQ(m_Document.m_strProjectTheme, "Ravolin Default");
    EXPECT_EQ(plain.m_Style.m_nHeaderTextX, 11);
    EXPECT_EQ(overriding.m_Style.m_nHeaderTextX, 99);
}

TEST_F(ThemeListTest, ApplyProjectThemeWithoutAnyThemeChangesNothing)
{
    Write("prog/Themes/Blue/b.xml", ThemeFile("Blue", "", 22));
    Load();
    CRecordingNotifier notifier;
    // Installs the recorder for the length of this test, so the error message lands in m_shown.
    const ScopedService<INotifier> installed(notifier);
    CVYXScreenBase screen;
    screen.SetDocument(&m_Document);
    // Taken before the call, to prove that no part of the style changes when no theme is found.
    std::string before = Bytes(screen.m_Style);
    m_Document.m_aScreens = {&screen};
    m_Document.m_strProjectTheme = "Gone";

    // Neither name exists and no default theme is loaded. The project theme is still renamed to
    // "Ravolin Default", although the list does not hold it, and the user is told once.
    m_List.ApplyProjectTheme(m_Document, "Also gone");
    EXPECT_EQ(m_Document.m_strProjectTheme, "Ravolin Default");
    EXPECT_EQ(Bytes(screen.m_Style), before);
    EXPECT_EQ(notifier.m_shown,
              std::vector<std::string>{"Error: Error: Could not locate project theme or Default "
                                       "theme. You should re-install the program and try again."});
}

TEST_F(ThemeListTest, ApplyThemeToScreen)
{
    Write("prog/Themes/Blue/b.xml", ThemeFile("Blue", "", 22));
    Write("prog/Themes/Red/r.xml", ThemeFile("Red", "", 33));
    Load();
    m_Document.m_strProjectTheme = "Blue";
    CVYXScreenBase screen;
    screen.SetDocument(&m_Document);

    m_List.ApplyThemeToScreen(nullptr, m_List.FindTheme("Red")); // nothing to do, no crash
    m_List.ApplyThemeToScreen(&screen, nullptr);
    EXPECT_EQ(screen.m_Style.m_nHeaderTextX, 22) << "null means the project theme";
    m_List.ApplyThemeToScreen(&screen, m_List.FindTheme("Red"));
    EXPECT_EQ(screen.m_Style.m_nHeaderTextX, 33);

    // The override holds even against a theme that is passed explicitly: 33 stays although "Blue"
    // would give 22.
    screen.m_bOverrideProjTheme = true;
    m_List.ApplyThemeToScreen(&screen, m_List.FindTheme("Blue"));
    EXPECT_EQ(screen.m_Style.m_nHeaderTextX, 33);

    screen.m_bOverrideProjTheme = false;
    m_Document.m_strProjectTheme = "Gone";
    m_List.ApplyThemeToScreen(&screen, nullptr);
    EXPECT_EQ(screen.m_Style.m_nHeaderTextX, 33) << "no project theme: nothing happens";
}

TEST_F(ThemeListTest, GetThemeFilePath)
{
    Write("prog/Themes/Blue/b.xml", ThemeFile("Blue", "", 22));
    Write("prog/Themes/Blue/Banner.png", "png");
    Load();
    m_Document.m_strProjectTheme = "Blue";
    struct Case {
        std::string fileName;
        bool bOverride;
        std::string expected;
    };
    // The name is matched without regard to case, but the result has the spelling found on disk.
    // An overriding screen does not use the theme's folder, so its name comes back as it is, and
    // so does a name that matches no file.
    const Case cases[] = {
        {"Banner.png", false, P("prog/Themes/Blue/Banner.png")},
        {"banner.PNG", false, P("prog/Themes/Blue/Banner.png")},
        {"Banner.png", true, "Banner.png"},
        {"", false, ""},
        {"missing.png", false, "missing.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_List.GetThemeFilePath(m_Document, c.fileName, c.bOverride), c.expected) << c.fileName;

    // Without a project theme there is no folder to look in, even though "Blue" with its
    // "Banner.png" is still loaded.
    m_Document.m_strProjectTheme = "Gone";
    EXPECT_EQ(m_List.GetThemeFilePath(m_Document, "Banner.png", false), "Banner.png");
}

TEST_F(ThemeListTest, SaveThemeWritesTheFileLayout)
{
    CVYXThemeData theme;
    theme.m_strName = "A & B";
    theme.m_bIsDefault = 1;
    theme.m_strFolder = P("prog/Themes/AB");
    theme.m_strFilePath = P("prog/Themes/AB/AB.xml");

    EXPECT_FALSE(m_List.SaveTheme(nullptr));
    // Saving does not create the theme's folder. It reports the missing one, and the same theme
    // saves once the folder exists.
    EXPECT_FALSE(m_List.SaveTheme(&theme));
    EXPECT_EQ(m_List.GetErrorText(), "Could not locate theme folder: \"" + P("prog/Themes/AB") + "\"");

    fs::create_directories(m_root / "prog/Themes/AB");
    // Older content makes sure that saving replaces the file instead of adding to it.
    Write("prog/Themes/AB/AB.xml", "old");
    ASSERT_TRUE(m_List.SaveTheme(&theme));
    EXPECT_EQ(m_List.GetErrorText(), "");

    // The expected style part comes from the same SaveXML that saving relies on, so this test
    // fixes the frame around it: name, default flag, order and line ends. The root is added first
    // to give the style the same place in the document as in a theme file; the cut then removes
    // the root's opening tag but keeps the closing one.
    CXmlDocument style;
    style.AddElement("VYX7ThemeData");
    theme.m_StyleData.SaveXML(style);
    std::string styleText = style.GetDocumentText();
    styleText = styleText.substr(styleText.find("<StyleData>"));
    EXPECT_EQ(Read("prog/Themes/AB/AB.xml"),
              "<VYX7ThemeData>\r\n<Name>A &amp; B</Name>\r\n<IsDefault>1</IsDefault>\r\n" + styleText);

    // A character no XML file can hold is named, and the file stays as it was.
    theme.m_strName = "A\fB";
    EXPECT_FALSE(m_List.SaveTheme(&theme));
    EXPECT_EQ(m_List.GetErrorText(), "Could not write theme file: \"" + P("prog/Themes/AB/AB.xml") +
                                         "\" The character U+000C in \"Name\" cannot be stored in an XML file.");
    EXPECT_NE(Read("prog/Themes/AB/AB.xml").find("<Name>A &amp; B</Name>"), std::string::npos);
    theme.m_strName = "A & B";

    // A folder with content now stands where the file should go, so the write has to fail whatever
    // rights the test runs with.
    fs::remove(m_root / "prog/Themes/AB/AB.xml");
    Write("prog/Themes/AB/AB.xml/blocker", "");
    EXPECT_FALSE(m_List.SaveTheme(&theme)) << "a file that cannot be written is a failure";
    EXPECT_NE(m_List.GetErrorText(), "");
}

TEST_F(ThemeListTest, SecondSaveIsByteIdentical)
{
    // Children in another order, a decimal colour and fonts as the reader accepts them.
    Write("prog/Themes/Odd/odd.xml",
          "<VYX7ThemeData><StyleData><TBTXTY>4</TBTXTY><TBBG>255</TBBG><CstClrs>1</CstClrs>"
          "<CAOff><TP>1</TP><L>3</L></CAOff></StyleData><IsDefault>0</IsDefault>"
          "<Name>Odd</Name></VYX7ThemeData>");
    Load();
    CVYXThemeData* odd = m_List.FindTheme("Odd");
    ASSERT_NE(odd, nullptr);
    // The first save brings the elements into the writer's own order and form. From then on,
    // loading and saving must not change a byte.
    ASSERT_TRUE(m_List.SaveTheme(odd));
    std::string first = Read("prog/Themes/Odd/odd.xml");
    EXPECT_EQ(first.find("<?xml"), std::string::npos);

    Load();
    ASSERT_TRUE(m_List.SaveTheme(m_List.FindTheme("Odd")));
    EXPECT_EQ(Read("prog/Themes/Odd/odd.xml"), first);
    // Shows that the odd input was really read and survived two saves: the decimal 255 is the
    // first colour, and the CAOff element with TP 1 and L 3 gives entry 1 a left of 3.
    EXPECT_EQ(m_List.FindTheme("Odd")->m_StyleData.m_aColors[0], 255u);
    EXPECT_EQ(m_List.FindTheme("Odd")->m_StyleData.m_aControlAreaOffsets[1].m_nLeft, 3);
}

TEST_F(ThemeListTest, AddThemeCopiesTheFolder)
{
    // The source is marked as default and names an image, so the test can see that the flag is
    // dropped in the copy while the image name and the rest of the style are kept.
    Write("prog/Themes/Blue/blue.xml", ThemeFile("Blue", "1", 22, "banner.png"));
    Write("prog/Themes/Blue/banner.png", "image");
    Write("prog/Themes/Blue/readme.txt", "notes");
    Write("prog/Themes/Blue/sub/skip.png", "not copied");
    // The target folder exists already but holds no theme file, so it may be reused.
    Write("user/Themes/Sky/leftover.txt", "kept");
    Load();

    ASSERT_TRUE(m_List.AddTheme(m_List.FindTheme("Blue"), "Sky")) << m_List.GetErrorText();
    CVYXThemeData* sky = m_List.FindTheme("Sky");
    ASSERT_NE(sky, nullptr);
    // The new theme is in the list at once, at its end, without another load.
    EXPECT_EQ(m_List.GetThemes().back().get(), sky);
    EXPECT_EQ(sky->m_bIsDefault, 0);
    // The copy goes to the user's folder although its source belongs to the program; folder and
    // theme file both take the new name.
    EXPECT_EQ(sky->m_strFolder, P("user/Themes/Sky"));
    EXPECT_EQ(sky->m_strFilePath, P("user/Themes/Sky/Sky.xml"));
    EXPECT_EQ(Bytes(sky->m_StyleData), Bytes(m_List.FindTheme("Blue")->m_StyleData));
    EXPECT_EQ(Read("user/Themes/Sky/banner.png"), "image");
    EXPECT_EQ(Read("user/Themes/Sky/readme.txt"), "notes");
    EXPECT_EQ(Read("user/Themes/Sky/leftover.txt"), "kept") << "an existing folder is reused";
    EXPECT_FALSE(Exists("user/Themes/Sky/blue.xml")) << "the source's theme file does not come along";
    EXPECT_FALSE(Exists("user/Themes/Sky/sub"));
    EXPECT_TRUE(Exists("prog/Themes/Blue/blue.xml"));
    EXPECT_EQ(CountEntries("prog/Themes"), 1u) << "nothing is written into the program folder";

    // Reading it back from disk proves that the new theme file is complete, not just the entry in
    // memory.
    Load();
    ASSERT_NE(m_List.FindTheme("Sky"), nullptr);
    EXPECT_EQ(m_List.FindTheme("Sky")->m_StyleData.m_strTitleBannerImage, "banner.png");
    EXPECT_FALSE(m_List.AddTheme(nullptr, "Null"));
    EXPECT_FALSE(Exists("user/Themes/Null"));
}

TEST_F(ThemeListTest, NewThemeNamesMustBePlainFolderNames)
{
    Write("prog/Themes/Blue/blue.xml", ThemeFile("Blue", "", 22));
    // Stands for data outside the themes folders that a bad name or the link below could reach.
    Write("outside/keep.xml", "keep");
    fs::create_directories(m_root / "user/Themes");
    // "Link" contains no forbidden character, so it can be refused only by looking at what already
    // lies under that name.
    fs::create_symlink(m_root / "outside", m_root / "user/Themes/Link");
    Load();
    CVYXThemeData* blue = m_List.FindTheme("Blue");
    CStyleData style;

    // Covers an empty name, the dot folders, both kinds of slash, an absolute path, ".." inside a
    // name, and an embedded NUL. The last one needs its length, 3 + 1 + 4 = 8, because a plain
    // literal would end at the NUL and become the valid name "nul".
    const std::string names[] = {
        "", ".", "..", "../outside", "..\\outside", "a/b", "a\\b", "/abs", "x..y", "Link",
        std::string("nul\0byte", 8),
    };
    for (const std::string& name : names) {
        EXPECT_FALSE(m_List.AddTheme(blue, name)) << name;
        EXPECT_EQ(m_List.GetErrorText(), "Invalid theme name: \"" + name + "\"");
        // Both ways to make a theme must refuse the same names.
        EXPECT_FALSE(m_List.AddThemeFromScreen(&style, name)) << name;
    }
    EXPECT_EQ(Read("outside/keep.xml"), "keep") << "nothing written or deleted through the link";
    EXPECT_EQ(CountEntries("outside"), 1u);
    EXPECT_EQ(CountEntries("prog/Themes"), 1u);
    // The one entry is the link itself, so no refused name left a folder behind.
    EXPECT_EQ(CountEntries("user/Themes"), 1u);
    EXPECT_EQ(Names(m_List), std::vector<std::string>{"Blue"});

    // A loaded theme's name, or a folder of the program's themes, stays taken.
    Write("prog/Themes/Unloaded/notes.txt", "no theme file");
    // "Blue" is taken by a loaded theme, "Unloaded" just by a folder that holds no theme file.
    // Neither may get a folder among the user's themes.
    for (const std::string name : {"Blue", "Unloaded"}) {
        EXPECT_FALSE(m_List.AddTheme(blue, name));
        EXPECT_FALSE(m_List.AddThemeFromScreen(&style, name));
        EXPECT_EQ(m_List.GetErrorText(), "A theme named \"" + name + "\" already exists");
        EXPECT_FALSE(Exists("user/Themes/" + name));
    }
    EXPECT_TRUE(Exists("prog/Themes/Blue/blue.xml"));
    // The folder of a theme is not taken over by a new one: its theme file would be lost.
    Write("user/Themes/Held/held.xml", ThemeFile("Other Name", "", 5));
    Load();
    // No theme is called "Held", so the name alone would pass. The folder of that name holds
    // "Other Name", and the message tells which theme is in the way.
    EXPECT_FALSE(m_List.AddThemeFromScreen(&style, "Held"));
    EXPECT_NE(m_List.GetErrorText().find("already holds the theme \"Other Name\""), std::string::npos);
    // The load above rebuilt the list, so the earlier pointer no longer refers to an entry.
    blue = m_List.FindTheme("Blue");
    CVYXThemeData unlisted; // a copy held outside the list, as the preview holds one
    unlisted.m_strName = "Solo";
    unlisted.m_strFolder = P("user/Themes/Solo");
    // The content is no theme, so no load would list it, and here source and target are the same
    // folder. Adding must still refuse, or this file would be lost.
    Write("user/Themes/Solo/solo.xml", "kept");
    EXPECT_FALSE(m_List.AddTheme(&unlisted, "Solo"));
    EXPECT_EQ(Read("user/Themes/Solo/solo.xml"), "kept");

    // A single dot at the end is accepted; two dots in a row are refused wherever they stand, as
    // in the "..." below.
    EXPECT_TRUE(CThemeList::IsValidThemeName("Blue Sky"));
    EXPECT_TRUE(CThemeList::IsValidThemeName("Dots."));
    EXPECT_FALSE(CThemeList::IsValidThemeName("Stripes ... no"));
}

TEST_F(ThemeListTest, AddThemeFromScreenCopiesImages)
{
    Write("pics/top.png", "top");
    Write("pics/body.bmp", "body");
    CStyleData style;
    // A screen's style may hold full paths. The new theme stores bare file names, so that they
    // resolve in its own folder, where the images are copied.
    style.m_strTitleBannerImage = P("pics/top.png");
    style.m_strBodyImage = P("pics/body.bmp");
    style.m_nHeaderTextY = 7;

    ASSERT_TRUE(m_List.AddThemeFromScreen(&style, "Made")) << m_List.GetErrorText();
    CVYXThemeData* made = m_List.FindTheme("Made");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_StyleData.m_strTitleBannerImage, "top.png");
    EXPECT_EQ(made->m_StyleData.m_strSideBannerImage, "");
    EXPECT_EQ(made->m_StyleData.m_strBodyImage, "body.bmp");
    EXPECT_EQ(made->m_StyleData.m_nHeaderTextY, 7);
    EXPECT_EQ(Read("user/Themes/Made/top.png"), "top");
    EXPECT_EQ(Read("user/Themes/Made/body.bmp"), "body");
    EXPECT_TRUE(Exists("user/Themes/Made/Made.xml"));

    CStyleData plain;
    // Without images there is nothing to copy, and empty names must not be taken for files.
    ASSERT_TRUE(m_List.AddThemeFromScreen(&plain, "Plain"));
    EXPECT_EQ(CountEntries("user/Themes/Plain"), 1u) << "only the theme file";

    // The first image can still be copied, the side banner cannot. The failure must leave neither
    // a list entry nor a theme file, or a later load would find half a theme.
    style.m_strSideBannerImage = P("pics/missing.png");
    EXPECT_FALSE(m_List.AddThemeFromScreen(&style, "Broken"));
    EXPECT_EQ(m_List.GetErrorText(), "Failed to copy file: " + P("pics/missing.png") + " > " +
                                         P("user/Themes/Broken/missing.png"));
    EXPECT_EQ(m_List.FindTheme("Broken"), nullptr);
    EXPECT_FALSE(Exists("user/Themes/Broken/Broken.xml"));
    EXPECT_FALSE(m_List.AddThemeFromScreen(nullptr, "Null"));
}

TEST_F(ThemeListTest, DeleteThemeRemovesOnlyItsFolder)
{
    Write("user/Themes/Blue/blue.xml", ThemeFile("Blue", "", 1));
    Write("user/Themes/Blue/banner.png", "image");
    // A hidden file has to go as well, since otherwise the folder would not be empty and could not
    // be removed.
    Write("user/Themes/Blue/.hidden", "x");
    Write("user/Themes/Red/red.xml", ThemeFile("Red", "", 2));
    Write("user/Themes/Red/sub/keep.txt", "kept");
    Write("more/Green/green.xml", ThemeFile("Green", "", 3));
    Load({P("more")});

    EXPECT_TRUE(m_List.DeleteTheme(m_List.FindTheme("Blue")));
    EXPECT_FALSE(Exists("user/Themes/Blue"));
    // Deleting counts as successful although the folder stays: the theme file is gone, so the
    // theme will not load again, and the remaining subfolder is left alone.
    EXPECT_TRUE(m_List.DeleteTheme(m_List.FindTheme("Red")));
    EXPECT_FALSE(Exists("user/Themes/Red/red.xml"));
    EXPECT_EQ(Read("user/Themes/Red/sub/keep.txt"), "kept") << "subfolders are not entered";
    // The refused theme leaves the list all the same, which is why the list is empty below. Its
    // files stay, so the next load brings it back.
    EXPECT_FALSE(m_List.DeleteTheme(m_List.FindTheme("Green"))) << "only the user's own themes";
    EXPECT_TRUE(Exists("more/Green/green.xml"));
    // Null counts as nothing to delete and gives true, unlike saving or adding null, which fail.
    EXPECT_TRUE(m_List.DeleteTheme(nullptr));
    EXPECT_TRUE(m_List.GetThemes().empty());
    EXPECT_TRUE(Exists("prog/Themes"));
    EXPECT_TRUE(Exists("more"));
}

TEST_F(ThemeListTest, DeleteThemeIsConfinedToThemeFolders)
{
    // Its folder is the themes folder itself, so deleting by folder would hit the other themes
    // lying there.
    Write("user/Themes/loose.xml", ThemeFile("Loose", "", 1));
    Write("user/Themes/Deep/sub/deep.xml", ThemeFile("Deep", "", 2));
    Write("user/Themes/Deep/other.png", "kept");
    Write("outside/keep.png", "kept");
    Write("outside/linked.xml", ThemeFile("Linked", "", 3));
    fs::create_symlink(m_root / "outside", m_root / "user/Themes/Link");
    Write("user/Themes/Red/red.png", "kept");
    // The link's target is a proper theme folder of the user, so checking just where the path ends
    // up would let it pass.
    fs::create_symlink(m_root / "user/Themes/Red", m_root / "user/Themes/Alias");
    Write("home/notes.txt", "kept");
    Write("prog/Themes/Shipped/shipped.xml", ThemeFile("Shipped", "", 4));
    Load();
    EXPECT_FALSE(m_List.IsUserTheme(m_List.FindTheme("Shipped")));
    EXPECT_FALSE(m_List.DeleteTheme(m_List.FindTheme("Shipped"))) << "installed with the program";
    EXPECT_TRUE(Exists("prog/Themes/Shipped/shipped.xml"));
    // The refused deletion took "Shipped" off the list, so it has to be read again. The three
    // themes are "Loose", "Deep" and "Shipped"; "Linked" lies behind the link.
    Load();
    ASSERT_EQ(m_List.GetThemes().size(), 3u) << "linked folders are not searched";
    EXPECT_FALSE(m_List.DeleteTheme(m_List.FindTheme("Loose"))) << "the themes folder itself";
    EXPECT_NE(m_List.GetErrorText(), "");
    EXPECT_EQ(m_List.FindTheme("Loose"), nullptr) << "it still leaves the list";
    EXPECT_FALSE(m_List.DeleteTheme(m_List.FindTheme("Deep"))) << "not directly in a themes folder";
    EXPECT_TRUE(Exists("user/Themes/Deep/sub/deep.xml"));

    // A theme record may name any folder; the list still must not delete it. Only folders of
    // this test's own tree are named, so that a fault here cannot reach further.
    const std::string strays[] = {P("home"), P("user/Themes/Link"), P("user/Themes/Link/"),
                                  P("user/Themes/Alias"), P("user/Themes/../../home"),
                                  P("prog"), m_root.string()};
    for (const std::string& folder : strays) {
        // Needed in each round, since a refused deletion also removes the theme from the list. It
        // also restores the real folder that the last round overwrote in memory.
        Load();
        CVYXThemeData* theme = m_List.FindTheme("Loose");
        ASSERT_NE(theme, nullptr);
        theme->m_strFolder = folder;
        EXPECT_FALSE(m_List.DeleteTheme(theme)) << folder;
    }
    EXPECT_EQ(Read("home/notes.txt"), "kept");
    EXPECT_EQ(Read("outside/keep.png"), "kept");
    EXPECT_EQ(Read("user/Themes/Red/red.png"), "kept") << "a link to another theme's folder";
    EXPECT_TRUE(Exists("user/Themes/Link"));
    EXPECT_TRUE(Exists("user/Themes/Alias"));
    EXPECT_TRUE(Exists("user/Themes/loose.xml"));
    EXPECT_EQ(Read("user/Themes/Deep/other.png"), "kept");
}

TEST(ThemeDataTest, BinaryFormAndCopy)
{
    CVYXThemeData theme;
    EXPECT_EQ(Bytes(theme.m_StyleData), Bytes(CStyleData())) << "a new theme has the default style";
    theme.m_bIsDefault = 1;
    theme.m_strName = "N";
    theme.m_strFilePath = "F";
    theme.m_strFolder = "D";
    theme.m_StyleData.m_strBodyImage = "body.png";
    std::string bytes = Bytes(theme);
    // The 14 bytes are two four-byte numbers, low byte first and both 1 here, then name, file path
    // and folder, each as a length byte and one letter: 4 + 4 + 3 * 2. The explicit length is
    // needed because of the zero bytes. Changing this order would make existing data unreadable.
    EXPECT_EQ(bytes.substr(0, 14), std::string("\1\0\0\0\1\0\0\0\1N\1F\1D", 14));
    // The style follows directly, in the same form as when it is serialized on its own.
    EXPECT_EQ(bytes.substr(14), Bytes(theme.m_StyleData));

    CVYXThemeData copy;
    // Copying goes through the binary form, so a field that Serialize left out would be missing
    // from the copy.
    CopyBySerialize(theme, copy);
    EXPECT_EQ(Bytes(copy), bytes);
    EXPECT_EQ(copy.m_strFolder, "D");
}

// The themes the program ships in "data/Themes".
class ShippedThemesTest : public TempTree {};

TEST_F(ShippedThemesTest, LoadImagesAndSaveUnchanged)
{
    CFakeDocument document;
    // Makes the source tree's "data" the program folder, so the themes are read in place; the test
    // writes its own output to the temporary tree.
    document.m_strProgramFolder = TestSourceDir() + "/data";
    CThemeList list;
    list.SetFolders(document.GetThemesFolder(), document.GetUserThemesFolder());
    list.LoadThemes({document.GetThemesFolder()});
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Ravolin Default", "Ravolin Slate"}));
    ASSERT_NE(list.FindTheme("Ravolin Default"), nullptr);
    EXPECT_EQ(list.FindTheme("Ravolin Default")->m_bIsDefault, 1);

    for (const auto& shipped : list.GetThemes()) {
        SCOPED_TRACE(shipped->m_strName);
        // Image names are resolved in the folder of the project theme, so the theme under test has
        // to be that theme.
        document.m_strProjectTheme = shipped->m_strName;
        const CStyleData& style = shipped->m_StyleData;
        for (const std::string* image : {&style.m_strTitleBannerImage, &style.m_strSideBannerImage,
                                         &style.m_strBodyImage}) {
            // An empty name means the style has no such image.
            if (image->empty())
                continue;
            std::string path = list.GetThemeFilePath(document, *image, false);
            // The lookup ignores case and returns the spelling on disk, so this comparison also
            // demands that the theme file spells the image name exactly as the file is called.
            EXPECT_EQ(path, shipped->m_strFolder + "/" + *image);
            CRasterImage picture;
            EXPECT_EQ(picture.LoadFile(path), kImageOk) << path;
        }

        // Saving the theme again gives its file byte for byte.
        CVYXThemeData copy;
        // Saves a copy whose folder and path point into the temporary tree; saving the listed
        // theme itself would overwrite the shipped file.
        CopyBySerialize(*shipped, copy);
        copy.m_strFolder = m_root.string();
        copy.m_strFilePath = P("copy.xml");
        ASSERT_TRUE(list.SaveTheme(&copy)) << list.GetErrorText();
        std::string original;
        ASSERT_TRUE(ReadFileBytes(shipped->m_strFilePath, original));
        EXPECT_EQ(Read("copy.xml"), original);
        // The file is named after its theme, as in the themes that the list creates itself.
        EXPECT_EQ(fs::path(shipped->m_strFilePath).filename(), shipped->m_strName + ".xml");
    }
}
