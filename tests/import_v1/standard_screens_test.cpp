// The standard screens of an imported project: the factory on the shipped templates, and their
// placement in the screen lists by the screen mask.
#include "../project/design_doc_fixture.h"
#include "import_v1/legacy_project_importer.h"
#include "import_v1/standard_screen_factory.h"
#include "lua_syntax.h"
#include "recording_import_host.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_language_file.h"
#include "tests/screens/fake_document.h"

namespace {

constexpr uint32_t kEnglish = 9;
constexpr uint32_t kGerman = 7;

// Supplies version-1 languages and builds screens from them on the document of the base fixture.
// The factory receives the address of m_languages, so the list has to outlive the factory.
class StandardScreensTest : public DesignDocTest {
protected:
    void SetUp() override
    {
        DesignDocTest::SetUp();
        auto english = std::make_unique<v1::CLanguage>();
        english->m_nLanguageID = kEnglish;
        // The texts all differ, so an expected text shows which key it came from. In these
        // literals \\n is a backslash followed by a letter and not a line break; turning it into
        // one is the factory's work.
        for (auto [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"MLMSG_WELCOME_MAIN_WIZ", "One\\nTwo\\NThree"},
                 {"MSG_WELCOME_TITLE", "Title\\nKept"},
                 {"MSG_BUTTON_NEXT", "Onward"},
                 {"MSG_BUTTON_CLOSE", "Close it"},
                 {"MSG_BUTTON_BACK", "Backward"},
                 {"MLMSG_UPDATING_MAIN_WIZ", "Updating now"},
                 {"MLMSG_CHECKUPDATE_MAIN_WIZ", "Looking\\nfor news"},
                 {"MSG_CHECKUPDATE_TITLE", "Checking"},
                 {"MLMSG_UPDATEAVAILABLE_MAIN_WIZ", "News"},
                 {"MSG_UPDATEAVAILABLE_TITLE", "Available"},
                 {"MLMSG_ALREADYUPDATED_MAIN_WIZ", "Nothing new"},
                 {"MSG_ALREADYUPDATED_TITLE", "Current"},
                 {"MLMSG_FINISHED_MAIN_SUCCESS_WIZ", "All done"},
                 {"MSG_FINISHED_TITLE_SUCCESS", "Finished"}})
            english->m_lstMessages.push_back(std::make_unique<v1::CMessage>("S", key, text));
        m_languages.push_back(std::move(english));
        // A language the project does not have changes nothing.
        auto german = std::make_unique<v1::CLanguage>();
        german->m_nLanguageID = kGerman;
        german->m_lstMessages.push_back(std::make_unique<v1::CMessage>("S", "MLMSG_WELCOME_MAIN_WIZ", "Eins"));
        m_languages.push_back(std::move(german));
    }
    // Only the identity of the record is set, so the bit alone selects the screen. The result is
    // null when the factory makes no screen, and callers have to check it before use.
    std::unique_ptr<CVYXScreenBase> Make(uint32_t bit)
    {
        CStandardScreenFactory factory(&m_languages, *m_doc);
        v1::CScreenData record;
        record.m_nID = bit;
        return factory.CreateScreen(&record);
    }
    static std::string Text(CVYXScreenBase& screen, const std::string& id)
    {
        for (const auto& table : screen.GetLanguageFiles())
            if (table->m_Language.m_nPrimary == static_cast<int32_t>(kEnglish))
                if (CVYXMessageID* message = table->FindMessage(id))
                    return message->m_strText;
        return "<none>";
    }
    // Goes through the ids in ascending order, so expected lists must be ascending too. A control
    // that does not exist is left out just like a hidden one.
    static std::vector<int32_t> VisibleButtons(CVYXScreenBase& screen)
    {
        std::vector<int32_t> visible;
        for (int32_t id : {100, 101, 102, 103})
            if (CVYXCtrlBase* button = screen.FindControlByID(id); button && button->IsVisible())
                visible.push_back(id);
        return visible;
    }

    std::vector<std::unique_ptr<v1::CLanguage>> m_languages;
};

TEST_F(StandardScreensTest, WelcomeGetsTheVersionOneTexts)
{
    std::unique_ptr<CVYXScreenBase> screen = Make(CStandardScreenFactory::Welcome);
    ASSERT_NE(screen, nullptr);
    // In the body text both escapes, with small and with capital n, become CR LF. The window title
    // comes from an MSG_ key instead of an MLMSG_ key and keeps its backslash and n as they are.
    EXPECT_EQ(Text(*screen, "IDS_CTRL_STATICTEXT_BODY"), "One\r\nTwo\r\nThree");
    EXPECT_EQ(Text(*screen, "IDS_WINDOW_TITLE"), "Title\\nKept");
    EXPECT_EQ(Text(*screen, "IDS_CTRL_BUTTON_NEXT"), "Onward");
    EXPECT_EQ(VisibleButtons(*screen), (std::vector<int32_t>{100, 102}));
    // Checked for null first, because the control must still be on the screen and merely be
    // hidden.
    ASSERT_NE(screen->FindControlByID(300), nullptr);
    EXPECT_FALSE(screen->FindControlByID(300)->IsVisible());
}

TEST_F(StandardScreensTest, ScreensAndTheirButtons)
{
    // The buttons field is the exact list of visible buttons, while hidden names controls that
    // must exist but not show. An empty hidden list checks nothing.
    struct Case {
        uint32_t bit;
        const char* name;
        std::vector<int32_t> buttons;
        std::vector<int32_t> hidden;
    };
    const std::vector<Case> cases = {
        {CStandardScreenFactory::UpdatingSoftware, "Updating Software", {102}, {901, 213, 214}},
        {CStandardScreenFactory::UpdateFailed, "Update Failed", {102}, {}},
        {CStandardScreenFactory::UpdateCancelled, "Update Cancelled", {102}, {300}},
    };
    for (const Case& test : cases) {
        // Adds the screen name to each failure inside the loop, which would otherwise not tell the
        // cases apart.
        SCOPED_TRACE(test.name);
        std::unique_ptr<CVYXScreenBase> screen = Make(test.bit);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->m_strName, test.name);
        EXPECT_EQ(VisibleButtons(*screen), test.buttons);
        for (int32_t id : test.hidden) {
            ASSERT_NE(screen->FindControlByID(id), nullptr) << id;
            EXPECT_FALSE(screen->FindControlByID(id)->IsVisible()) << id;
        }
        if (test.bit != CStandardScreenFactory::UpdatingSoftware) {
            EXPECT_EQ(Text(*screen, "IDS_CTRL_BUTTON_CANCEL"), "Close it");
        }
    }
}

// The shipped templates of the standard screens load, and the factory fills the message ids of
// each from the version-1.0 keys.
TEST_F(StandardScreensTest, ShippedStandardScreensGetTheirTexts)
{
    // Each pair in texts is a message id of the new screen and the English text expected under it,
    // with line breaks already converted.
    struct Case {
        uint32_t bit;
        const char* name;
        std::vector<int32_t> buttons;
        std::vector<std::pair<std::string, std::string>> texts;
    };
    const std::vector<Case> cases = {
        {CStandardScreenFactory::CheckForUpdate, "Check for Update", {102},
         {{"IDS_CTRL_STATICTEXT_TOPINSTRUCTIONS", "Looking\r\nfor news"}, {"IDS_WINDOW_TITLE", "Checking"}}},
        {CStandardScreenFactory::UpdateAvailable, "Update Available", {100, 102},
         {{"IDS_CTRL_STATICTEXT_BODY", "News"}, {"IDS_CTRL_BUTTON_NEXT", "Onward"},
          {"IDS_CTRL_BUTTON_BACK", "Backward"}, {"IDS_WINDOW_TITLE", "Available"}}},
        {CStandardScreenFactory::AlreadyUpdated, "Already Updated", {102},
         {{"IDS_CTRL_STATICTEXT_BODY", "Nothing new"}, {"IDS_CTRL_BUTTON_CANCEL", "Close it"},
          {"IDS_WINDOW_TITLE", "Current"}}},
        {CStandardScreenFactory::UpdateFinished, "Update Finished", {102},
         {{"IDS_CTRL_STATICTEXT_BODY", "All done"}, {"IDS_CTRL_BUTTON_CANCEL", "Close it"},
          {"IDS_WINDOW_TITLE", "Finished"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::unique_ptr<CVYXScreenBase> screen = Make(test.bit);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->m_strName, test.name);
        EXPECT_EQ(VisibleButtons(*screen), test.buttons);
        for (const auto& [id, text] : test.texts)
            EXPECT_EQ(Text(*screen, id), text) << id;
        // LuaSyntaxError returns an empty text for a script that parses, so a broken script fails
        // with its own message and the event name.
        for (const auto& event : screen->m_aEvents)
            EXPECT_EQ(LuaSyntaxError(event->m_strScript), "") << event->m_strName;
    }
    // Check for Update keeps its template's scripts: it fetches the server files itself.
    std::unique_ptr<CVYXScreenBase> check = Make(CStandardScreenFactory::CheckForUpdate);
    // Stops the test here when the event is missing, because the next two checks dereference the
    // result.
    ASSERT_NE(check->FindEvent("On Start"), nullptr);
    EXPECT_NE(check->FindEvent("On Start")->m_strScript.Get().find("Ravolin.GetServerFile(ServerName"),
              std::string::npos);
    EXPECT_NE(check->FindEvent("On Start")->m_strScript.Get().find("screen_globals.GotServerFiles"),
              std::string::npos);
}

TEST_F(StandardScreensTest, UpdatingSoftwareRunsTheVersionScript)
{
    std::unique_ptr<CVYXScreenBase> screen = Make(CStandardScreenFactory::UpdatingSoftware);
    ASSERT_NE(screen, nullptr);
    // The script is compared as a whole, comment line and CR LF line ends included, so a change of
    // wording fails as well as a change of behaviour.
    EXPECT_EQ(screen->FindEvent("On Start")->m_strScript,
              "--Run the actions associated with this version\r\nRavolin.RunScript(g_VersionScript);\r\n");
    EXPECT_EQ(screen->FindEvent("On Finish")->m_strScript,
              "-- These actions are performed right after the On Start actions.\r\nScreen.Return(SR_SUCCESS);\r\n");
}

TEST_F(StandardScreensTest, NoScreenWithoutTemplateLanguagesOrKnownIdentity)
{
    // Screen identities are single bits. 3 has two bits set and 256 lies above the eight bits of
    // the mask 0xFF, so neither names a screen.
    EXPECT_EQ(Make(3), nullptr);
    EXPECT_EQ(Make(256), nullptr);
    CStandardScreenFactory noLanguages(nullptr, *m_doc);
    v1::CScreenData welcome;
    welcome.m_nID = CStandardScreenFactory::Welcome;
    // Without a language list there is no screen at all, not one with the template's own texts.
    EXPECT_EQ(noLanguages.CreateScreen(&welcome), nullptr);
    CFakeDocument noProgram;
    // Points the document at a program folder without templates; the languages and the record are
    // valid, so the missing template is the one reason for the null result.
    noProgram.m_strProgramFolder = P("no program");
    CStandardScreenFactory noTemplates(&m_languages, noProgram);
    EXPECT_EQ(noTemplates.CreateScreen(&welcome), nullptr);
}

TEST_F(StandardScreensTest, ScreensArePlacedByTheMask)
{
    // Each list is given as its name and its screen names, in order. The last three numbers are
    // the expected importer flags for Welcome, Update Failed and Update Available.
    struct Case {
        uint32_t mask;
        std::vector<std::pair<std::string, std::vector<std::string>>> clientLists;
        std::vector<std::pair<std::string, std::vector<std::string>>> serverLists;
        uint32_t welcome, failed, available;
    };
    // 0xFA is 1111 1010 in binary, so bits 1 and 4 are off. That moves Welcome and Update
    // Available to the excluded list and clears their flags. Updating Software and Update
    // Cancelled are excluded under both masks, and Update Failed has a list of its own under both.
    const std::vector<Case> cases = {
        {0xFF,
         {{"Wizard Screens", {"Welcome"}},
          {"Excluded Wizard Screens", {"Updating Software", "Update Cancelled"}},
          {"Update Failed", {"Update Failed"}}},
         {{"Update Required", {"Update Available"}}},
         1, 1, 1},
        {0xFA,
         {{"Excluded Wizard Screens", {"Updating Software", "Welcome", "Update Cancelled", "Update Available"}},
          {"Update Failed", {"Update Failed"}}},
         {},
         0, 1, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mask);
        CRecordingImportHost host;
        CLegacyProjectImporter importer(*m_doc, host);
        importer.m_client.m_projectInfo.m_nScreenMask = test.mask;
        // The records are not in numeric order, and the excluded list must follow the order of the
        // records: with 0xFA, Welcome (1) comes before Update Cancelled (128), and Update
        // Available (4) comes last. 999 names no screen and must be skipped without failing the
        // import.
        for (uint32_t bit : {64u, 16u, 1u, 128u, 999u, 4u}) {
            auto record = std::make_unique<v1::CScreenData>();
            record->m_nID = bit;
            importer.m_client.m_lstScreens.push_back(std::move(record));
        }
        for (auto& language : m_languages)
            importer.m_client.m_lstLanguages.push_back(std::move(language));
        ASSERT_EQ(importer.ImportScreens(), 0);
        std::vector<std::pair<std::string, std::vector<std::string>>> lists;
        // Both masks run on the same document. The exact comparison therefore also requires
        // ImportScreens to replace the lists of the pass before, since "Wizard Screens" must be
        // gone under 0xFA.
        for (const auto& list : m_doc->ClientData().m_aScreenLists) {
            lists.emplace_back(list->m_strName, std::vector<std::string>{});
            for (const auto& screen : list->m_aScreens)
                lists.back().second.push_back(screen->m_strName);
        }
        EXPECT_EQ(lists, test.clientLists);
        lists.clear();
        for (const auto& list : m_doc->ServerData().m_aScreenLists) {
            lists.emplace_back(list->m_strName, std::vector<std::string>{});
            for (const auto& screen : list->m_aScreens)
                lists.back().second.push_back(screen->m_strName);
        }
        EXPECT_EQ(lists, test.serverLists);
        EXPECT_EQ(importer.m_bHasWelcome, test.welcome);
        EXPECT_EQ(importer.m_bHasUpdateFailed, test.failed);
        EXPECT_EQ(importer.m_bHasUpdateAvailable, test.available);
        // The importer ends with this pass, so the languages are moved back for the next mask.
        for (auto& language : importer.m_client.m_lstLanguages)
            m_languages.push_back(std::move(language));
    }
}

} // namespace
