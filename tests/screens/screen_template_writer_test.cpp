/*
 * Runs CScreenTemplateWriter against a folder on disk and checks the returned flag, the error text
 * and the files left behind. A template goes into a folder of its own name, which holds the screen
 * as a .dat file and an .xml file for each language table that could be saved. MakeScreen
 * synchronizes the screen with the project languages of the fixture's m_document, so a language
 * has to be added to the document before the screen is made.
 */
#include "screens/screen_template_writer.h"

#include "screen_file_fixture.h"
#include "screens/screen_loader.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"
#include "screens/vyx_screen_custom.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

class ScreenTemplateWriter : public ScreenFileFixture {
protected:
    // The screen is given the address of the fixture's document, so it must not be used after
    // m_document is gone. The document is set before the languages are synchronized.
    std::unique_ptr<CVYXScreenBase> MakeScreen()
    {
        auto screen = CScreenLoader::CreateScreen(kScreenCustom);
        screen->SetDocument(&m_document);
        screen->m_strName = "Mine";
        screen->SynchronizeLanguages(&m_document.GetProjectLanguages());
        return screen;
    }
};

TEST_F(ScreenTemplateWriter, NamesThatCannotNameAFolderAreRefused)
{
    const std::string refused = "Screen name cannot contain characters: \\/:*?\"<>|";
    // An empty message marks a name that is accepted. "." and ".." get the character message
    // although it lists no dot: they name the current and the parent folder, not a new one.
    const std::pair<const char*, std::string> cases[] = {
        {"", "Enter a screen name."}, {"a/b", refused}, {"a\\b", refused}, {"..", refused},
        {".", refused},               {"a:b", refused}, {"a|b", refused},   {"Welcome", ""},
        {"My screen (2)", ""},
    };
    auto screen = MakeScreen();
    for (const auto& [name, message] : cases) {
        EXPECT_EQ(CScreenTemplateWriter::CheckName(name), message) << name;
        // Accepted names are not written here, so the folder must still be empty after the loop.
        if (message.empty())
            continue;
        std::string error;
        EXPECT_FALSE(CScreenTemplateWriter().Write(*screen, ScreensFolder(), name, "", error));
        EXPECT_EQ(error, message);
    }
    EXPECT_TRUE(fs::is_empty(ScreensFolder()));
    EXPECT_TRUE(screen->m_strTemplateName.empty());
}

TEST_F(ScreenTemplateWriter, WritesTheScreenFileAndOneMessageFilePerTable)
{
    m_document.AddProjectLanguage("German", kGerman, {1}, false);
    auto screen = MakeScreen();
    std::string error;
    ASSERT_TRUE(CScreenTemplateWriter().Write(*screen, ScreensFolder(), "Welcome",
                                              "Line one\r\nline two", error))
        << error;
    const fs::path folder = fs::path(ScreensFolder()) / "Welcome";
    EXPECT_TRUE(fs::exists(folder / "English.xml"));
    EXPECT_TRUE(fs::exists(folder / "German.xml"));
    const std::string text = ReadFile(folder / "Welcome.dat");
    // rfind with position 0 matches at the very start or not at all, so this fixes the head of the
    // file and leaves the rest open. The outer name is the template's, while the inner one stays
    // the screen's own "Mine".
    EXPECT_EQ(text.rfind("<VYX7ScreenData>\r\n<Name>Welcome</Name>\r\n"
                         "<Description>Line one\r\nline two</Description>\r\n"
                         "<GalleryVisiblity>55</GalleryVisiblity>\r\n<Screen>\r\n<Type>170</Type>"
                         "\r\n<Name>Mine</Name>\r\n<BannerStyle>2</BannerStyle>\r\n"
                         "<TemplateName>Welcome</TemplateName>\r\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.find("<Languages>"), std::string::npos);
    EXPECT_EQ(ReadFile(folder / "German.xml").rfind("<VYX70Messages>", 0), 0u);
}

TEST_F(ScreenTemplateWriter, FailuresAreReportedAndTheOtherFilesStillWritten)
{
    auto screen = MakeScreen();
    static_cast<CVYXScreenCustom&>(*screen).AddControl(std::make_unique<CVYXCtrlButton>());
    // Seen from the folder "T", this name leads to Escaped.xml one level up, the path checked
    // below.
    screen->GetLanguageFiles()[0]->m_Language.m_strName = "../Escaped";
    auto second = std::make_unique<CVYXLanguageFile>();
    second->m_Language.m_strName = "Second";
    // It stands after the table that fails, so its file shows that writing goes on past a failure.
    screen->GetLanguageFiles().push_back(std::move(second));
    std::string error;
    EXPECT_FALSE(CScreenTemplateWriter().Write(*screen, ScreensFolder(), "T", "", error));
    EXPECT_EQ(error.rfind("Failed to save language file: ", 0), 0u) << error;
    EXPECT_TRUE(fs::exists(fs::path(ScreensFolder()) / "T" / "Second.xml"));
    EXPECT_FALSE(fs::exists(fs::path(ScreensFolder()) / "Escaped.xml"));
    // Every table holds the kind's ids afterwards.
    EXPECT_NE(screen->GetLanguageFiles()[1]->FindMessage("IDS_CTRL_BUTTON_01"), nullptr);

    // A character no XML file can hold is named rather than left out of the screen file.
    std::string described;
    EXPECT_FALSE(CScreenTemplateWriter().Write(*screen, ScreensFolder(), "Paged", "page\fone", described));
    EXPECT_EQ(described, "Failed to create file: " + (fs::path(ScreensFolder()) / "Paged" / "Paged.dat").string() +
                             " The character U+000C in \"Description\" cannot be stored in an XML file.");
    EXPECT_FALSE(fs::exists(fs::path(ScreensFolder()) / "Paged" / "Paged.dat"));

    // A plain file stands where the parent folder is expected, so the template folder cannot be
    // created.
    const auto blocker = WriteFile("Blocked", "a file where the gallery folder should be");
    EXPECT_FALSE(CScreenTemplateWriter().Write(*screen, blocker.string(), "T", "", error));
    EXPECT_EQ(error.rfind("Failed to create folder: ", 0), 0u) << error;
}
