// The window-free halves of the wizard's pages: the theme page's choice, the languages page's two
// lists over its copies, and the texts that follow the answers.
#include "screens/language_map_list.h"
#include "screens/theme_list.h"
#include "screens/vyx_language_map.h"
#include "screens/vyx_theme_data.h"
#include "settings/project_wizard_language_model.h"
#include "settings/project_wizard_page_texts.h"
#include "settings/project_wizard_pages.h"
#include "settings/project_wizard_theme_choice.h"
#include "settings_fixture.h"

#include <gtest/gtest.h>


// Pins down the rules behind the wizard's theme choice, language lists, button texts and help keys
// by calling the models directly and comparing plain strings and indexes. The language tests share
// a fixture that holds the known languages and the project's chosen copies. The model is built
// over both lists and edits the chosen one in place, so the tests read results from the model and
// from that list. The text tests are tables that run a numeric answer through a lookup, including
// values just outside the valid range.
TEST(ProjectWizardThemeChoiceTest, PicksTheRememberedNameIgnoringCaseElseTheFirst)
{
    const std::vector<std::string> names = {"Blue", "Default", "Green"};
    struct SCase {
        std::string remembered;
        int index;
        std::string taken;
    };
    // The names are already sorted, so the index is a position in that same list: "gREEN" matches
    // "Green" at 2, and the taken name has the list's spelling, not the remembered one. An unknown
    // or empty name falls back to index 0.
    const SCase cases[] = {
        {"Green", 2, "Green"},
        {"gREEN", 2, "Green"},
        {"Gone", 0, "Blue"},
        {"", 0, "Blue"},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(CProjectWizardThemeChoice::Choose(names, c.remembered), c.index) << c.remembered;
        EXPECT_EQ(CProjectWizardThemeChoice::ChosenName(names, c.remembered), c.taken) << c.remembered;
    }
    // With no themes there is nothing to select, so the index is -1, yet the remembered name comes
    // back unchanged and is not lost.
    EXPECT_EQ(CProjectWizardThemeChoice::Choose({}, "Green"), -1);
    EXPECT_EQ(CProjectWizardThemeChoice::ChosenName({}, "Green"), "Green");
}

class ProjectWizardThemeListTest : public SettingsTest {};

TEST_F(ProjectWizardThemeListTest, NamesEveryThemeInOrder)
{
    const CThemeList& themes = *m_doc->GetThemeList();
    const std::vector<std::string> names = CProjectWizardThemeChoice::SortedNames(themes);
    // The size is compared with the document's own list as well, so a theme dropped or doubled
    // while sorting shows up separately from a wrong order.
    EXPECT_EQ(names.size(), themes.GetThemes().size());
    EXPECT_EQ(names, (std::vector<std::string>{"Ravolin Default", "Ravolin Slate"}));
}

// Holds four known languages, added out of name order on purpose. In m_known they are German 0,
// english 1, Klingon 2, French 3; in the model's sorted entries they are english 0, French 1,
// German 2, Klingon 3. Keep the two numberings apart when changing a test, and note that "english"
// in lower case only sorts first if case is ignored.
class ProjectWizardLanguageModelTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        Add("German", 7, true);
        Add("english", 9, true);
        Add("Klingon", 99, false);
        Add("French", 12, true);
    }

    // Only languages added with withFile get a message file on disk. Klingon points at
    // missing.xml, which is never written, and so it is the entry listed without a star.
    void Add(const std::string& name, int32_t primary, bool withFile)
    {
        auto language = std::make_unique<CVYXLanguageMap>();
        language->m_strName = name;
        language->m_nPrimary = primary;
        language->m_strMsgFile = P(withFile ? name + ".xml" : "missing.xml");
        if (withFile)
            Write(name + ".xml", "<x/>");
        m_known.GetLanguages().push_back(std::move(language));
    }

    // The "+" for a tick is added here, while the " *" is part of the model's own text. "english
    // *+" therefore means a starred entry that is ticked.
    std::vector<std::string> Texts(const CProjectWizardLanguageModel& model) const
    {
        std::vector<std::string> texts;
        for (const auto& entry : model.GetEntries())
            texts.push_back(entry.text + (entry.ticked ? "+" : ""));
        return texts;
    }

    // Reads the project's list in its stored order, not by name, and marks the default with "!".
    // This shows changes the model made to the list itself.
    std::vector<std::string> Chosen() const
    {
        std::vector<std::string> names;
        for (const auto& language : m_chosen)
            names.push_back(language->m_strName + (language->m_bDefault ? "!" : ""));
        return names;
    }

    CLanguageMapList m_known;
    // The model works on this list directly, so it has to outlive the model and must not be
    // altered behind its back during a test.
    CProjectWizardLanguageModel::LanguageList m_chosen;
};

TEST_F(ProjectWizardLanguageModelTest, ListsEveryKnownLanguageByNameWithStarsAndTicks)
{
    auto english = std::make_unique<CVYXLanguageMap>();
    // The source comes first and the target second. Index 1 is english in m_known's order of
    // adding.
    CVYXLanguageMap::CopyLanguage(m_known.GetLanguages()[1].get(), english.get());
    english->m_bDefault = 1;
    m_chosen.push_back(std::move(english));

    CProjectWizardLanguageModel model(m_known, m_chosen);
    EXPECT_EQ(Texts(model), (std::vector<std::string>{"english *+", "French *", "German *", "Klingon"}));
    EXPECT_EQ(model.GetDefaultNames(), std::vector<std::string>{"english"});
    // This index counts within the default names, which hold only ticked languages, not within all
    // entries.
    EXPECT_EQ(model.GetDefaultIndex(), 0);
}

// Building the model is enough to repair a list without a default: no method is called before the
// check. French wins because it sorts before German, although German was added first, and the
// stored order stays German, French.
TEST_F(ProjectWizardLanguageModelTest, TwoTickedWithoutADefaultMakeTheFirstByNameTheDefault)
{
    for (size_t index : {0u, 3u}) { // German, French
        auto copy = std::make_unique<CVYXLanguageMap>();
        CVYXLanguageMap::CopyLanguage(m_known.GetLanguages()[index].get(), copy.get());
        m_chosen.push_back(std::move(copy));
    }
    CProjectWizardLanguageModel model(m_known, m_chosen);
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"German", "French!"}));
    EXPECT_EQ(model.GetDefaultNames(), (std::vector<std::string>{"French", "German"}));
    EXPECT_EQ(model.GetDefaultIndex(), 0);
}

// Follows one model through ticking, choosing and clearing, so each step depends on the state the
// previous one left.
TEST_F(ProjectWizardLanguageModelTest, TicksAppendCopiesAndTheDefaultFollows)
{
    CProjectWizardLanguageModel model(m_known, m_chosen);
    // No ticked language means no default, reported as -1 beside an empty name list.
    EXPECT_EQ(model.GetDefaultIndex(), -1);
    EXPECT_TRUE(model.GetDefaultNames().empty());

    model.SetTicked(2, true); // German
    model.SetTicked(1, true); // French
    // The first language ticked becomes the default, and a later tick does not take that over. New
    // copies go to the end, so German stays ahead of French here.
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"German!", "French"}));
    // The default names are sorted as French, German, so the default German is at 1 even though it
    // is first in m_chosen.
    EXPECT_EQ(model.GetDefaultIndex(), 1);
    EXPECT_NE(m_chosen[0].get(), model.GetEntries()[2].language) << "a copy, not the known language";

    // The argument is a position in the default names, where 0 is French. In the entries 0 would
    // be english, which is not ticked.
    model.ChooseDefault(0);
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"German", "French!"}));
    EXPECT_EQ(model.GetDefaultIndex(), 0);

    // Clearing the default's tick: the first remaining one by name becomes the default.
    model.SetTicked(1, false);
    EXPECT_EQ(Chosen(), std::vector<std::string>{"German!"});
    EXPECT_EQ(model.GetDefaultIndex(), 0);

    // Clearing the last tick empties the list and takes the default back to -1, the same state as
    // at the start.
    model.SetTicked(2, false);
    EXPECT_TRUE(m_chosen.empty());
    EXPECT_EQ(model.GetDefaultIndex(), -1);
}

TEST(ProjectWizardPageTextsTest, TextsFollowTheAnswers)
{
    const std::string upload = "How do you want to upload your Ravolin Server configuration files to the ";
    EXPECT_EQ(CProjectWizardPageTexts::UploadQuestion(0), upload + "HTTP folder?");
    EXPECT_EQ(CProjectWizardPageTexts::UploadQuestion(1), upload + "HTTPS folder?");
    EXPECT_EQ(CProjectWizardPageTexts::UploadQuestion(2), upload + "FTP folder?");
    EXPECT_EQ(CProjectWizardPageTexts::UploadQuestion(3), upload + "network folder?");
    // 4 is one past the last upload method and gives an empty text rather than a neighbouring one.
    EXPECT_EQ(CProjectWizardPageTexts::UploadQuestion(4), "");
    EXPECT_EQ(CProjectWizardPageTexts::WebServerHeading(0), "Ravolin Server (HTTP)");
    EXPECT_EQ(CProjectWizardPageTexts::WebServerHeading(1), "Ravolin Server (HTTPS)");
    // Server type 3 has no web heading, since only HTTP and HTTPS are web servers.
    EXPECT_EQ(CProjectWizardPageTexts::WebServerHeading(3), "");
    EXPECT_EQ(CProjectWizardPageTexts::WebPatchHeading(0), "Single Installer/Patch File (HTTP)");
    EXPECT_EQ(CProjectWizardPageTexts::WebPatchHeading(1), "Single Installer/Patch File (HTTPS)");
    EXPECT_EQ(CProjectWizardPageTexts::UploadFTPHeading(1), "Upload Settings (FTP)");
    EXPECT_EQ(CProjectWizardPageTexts::UploadFTPHeading(2), "Upload Settings (SFTP)");
    EXPECT_EQ(CProjectWizardPageTexts::UploadFTPIntro(2),
              "You have chosen to upload the configuration files using SFTP. Please specify the FTP address "
              "(including folder path) where the configuration files should be uploaded.");
    // The full stop and the space before FTP matter: "using SFTP." does not contain "using FTP.",
    // so the wrong variant cannot pass.
    EXPECT_NE(CProjectWizardPageTexts::UploadFTPIntro(1).find("using FTP."), std::string::npos);

    struct SGet {
        int32_t kind;
        bool shown;
        const char* text;
        const char* tooltip;
    };
    // Kinds 0 and 1 share a button text, as do 2 and 3, and only the tooltip tells them apart. The
    // rows -1 and 5 lie on either side of the valid range and must hide the button with both texts
    // empty.
    const SGet gets[] = {
        {-1, false, "", ""},
        {0, true, "Get File Version", "Get the file version of a file"},
        {1, true, "Get File Version", "Get the product version of a file"},
        {2, true, "Get File Date", "Get the creation date of a file"},
        {3, true, "Get File Date", "Get the last modified date of a file"},
        {4, true, "Get File CRC", "Get the CRC value of a file"},
        {5, false, "", ""},
    };
    for (const SGet& get : gets) {
        SWizardGetButton button = CProjectWizardPageTexts::GetButton(get.kind);
        EXPECT_EQ(button.shown, get.shown) << get.kind;
        EXPECT_EQ(button.text, get.text) << get.kind;
        EXPECT_EQ(button.tooltip, get.tooltip) << get.kind;
    }
}

TEST(ProjectWizardPageTextsTest, HelpKeysFollowTheSheetsChoices)
{
    CProjectWizardSheet sheet;
    for (int page : kWizardPageOrder) {
        // rfind with position 0 can match only at the start, so this tests for a prefix; a key
        // with the text further in would give npos.
        EXPECT_EQ(CProjectWizardPageTexts::HelpKey(page, sheet).rfind("PROJ_WIZ_", 0), 0u) << page;
        EXPECT_FALSE(CProjectWizardPageTexts::Title(page).empty()) << page;
    }
    struct SKey {
        int page;
        // A pointer to a member lets one table set different answers: each row names the sheet
        // field it changes and the value to put there.
        int32_t CProjectWizardSheet::* choice;
        int32_t value;
        const char* key;
    };
    using S = CProjectWizardSheet;
    const SKey keys[] = {
        {kPageWebServer, &S::m_nServerType, 0, "PROJ_WIZ_RAVOLIN_SERVER_DOWNLOAD_SETTINGS_HTTP"},
        {kPageWebServer, &S::m_nServerType, 1, "PROJ_WIZ_RAVOLIN_SERVER_DOWNLOAD_SETTINGS_HTTPS"},
        {kPageUploadFTP, &S::m_nUploadMethod, 1, "PROJ_WIZ_RAVOLIN_SERVER_UPLOAD_SETTINGS_FTP"},
        {kPageUploadFTP, &S::m_nUploadMethod, 2, "PROJ_WIZ_RAVOLIN_SERVER_UPLOAD_SETTINGS_SFTP"},
        {kPageUploadFTP, &S::m_nUploadMethod, 0, "PROJ_WIZ_RAVOLIN_SERVER_UPLOAD_SETTINGS_FTP"},
        {kPageWebPatch, &S::m_nPatchDownloadMethod, 0, "PROJ_WIZ_INSTALLER_PATCH_DOWNLOAD_SETTINGS_HTTP"},
        {kPageWebPatch, &S::m_nPatchDownloadMethod, 1, "PROJ_WIZ_INSTALLER_PATCH_DOWNLOAD_SETTINGS_HTTPS"},
    };
    // The same sheet serves all rows, so earlier values remain set. That does no harm because a
    // row sets the field its own page depends on. Upload method 0, which is neither FTP nor SFTP,
    // still gives the FTP key.
    for (const SKey& key : keys) {
        sheet.*key.choice = key.value;
        EXPECT_EQ(CProjectWizardPageTexts::HelpKey(key.page, sheet), key.key) << key.page << " " << key.value;
    }
    EXPECT_EQ(CProjectWizardPageTexts::HelpKey(kPageFinished, sheet), "PROJ_WIZ_READY_TO_CREATE_NEW_PROJECT");
    EXPECT_EQ(CProjectWizardPageTexts::Title(kPageLanguages), "Multilingual Settings");
}
