// The screen gallery as the designer uses it: Add to Gallery writes into the user's own gallery
// below the XDG data folder, never into the program's; the listing reads both.
#include "designer/screen_gallery.h"
#include "screen_props_fixture.h"
#include "screens/screen_template_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Exercises saving, naming and listing of gallery screens against real folders on disk. SetUp
// gives every test a document whose program folder holds one gallery screen, "Shipped", while
// m_pScreen from the base fixture is the screen that gets added. The tests then compare three
// things: the files found below a folder, the entries the listing returns, and the messages
// m_notifier has recorded. The notifier gathers messages across calls, so a test clears it before
// each step it wants to judge alone.
class ScreenGalleryListing : public ScreenPropsTest {
protected:
    void SetUp() override
    {
        ScreenPropsTest::SetUp();
        // A program folder of the test's own, with one shipped gallery screen.
        fs::create_directories(P("prog/Screens"));
        m_doc->Environment().Folders().m_strProgramFolder = P("prog");
        CVYXScreenBase& shipped = AddKindScreen(kScreenButtons, "Shipped");
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // the shipped screen.
        ASSERT_TRUE(CScreenTemplateWriter().Write(shipped, P("prog/Screens"), "Shipped", "From the program.", error))
            << error;
        // Questions recorded during setup must not count, because a test later expects this list
        // to be empty.
        m_notifier.m_askedMessages.clear();
    }

    // XDG_DATA_HOME is a literal folder name handed to P here, not a read of the environment
    // variable.
    std::string UserGallery() const { return P("XDG_DATA_HOME") + "/Quillmere/Ravolin/3.0/Screens"; }

    // Folders are listed as well as files, so one saved screen yields "Welcome" and
    // "Welcome/Welcome.dat". The set removes the unspecified iteration order, and generic_string
    // gives forward slashes on every platform. The folder must exist, otherwise the iterator
    // throws.
    static std::set<std::string> FilesIn(const fs::path& folder)
    {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            names.insert(fs::relative(entry.path(), folder).generic_string());
        return names;
    }

    // Keeps the order and the duplicates of the list, so comparing the result also checks the
    // sorting.
    static std::vector<std::string> Names(const CScreenGallery::CEntryList& entries)
    {
        std::vector<std::string> names;
        for (const auto& entry : entries)
            names.push_back(entry->m_strName);
        return names;
    }
};

TEST_F(ScreenGalleryListing, AddWritesTheUserGalleryAndTheListShowsItBesideTheShippedOne)
{
    // Taken before Add so that the later comparison shows any file added or removed. It compares
    // names only, not contents.
    const std::set<std::string> programFiles = FilesIn(P("prog"));
    EXPECT_EQ(m_doc->GetUserScreensFolder(), UserGallery());
    ASSERT_TRUE(CScreenGallery::Add(*m_pScreen, "Welcome", "Welcome screen."));
    EXPECT_EQ(FilesIn(UserGallery()),
              (std::set<std::string>{"Welcome", "Welcome/Welcome.dat", "Welcome/English.xml", "Welcome/German.xml"}));
    EXPECT_EQ(FilesIn(P("prog")), programFiles);
    EXPECT_EQ(m_pScreen->m_strTemplateName, "Welcome");
    // Add sets the template name on the screen, yet this must not mark the document as changed.
    EXPECT_FALSE(m_doc->IsModified());

    const CScreenGallery::CEntryList entries = CScreenGallery::List(m_doc.get());
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"Shipped", "Welcome"}));
    // Fatal, unlike the check above, because the lines below index into the list.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->m_strDescription, "From the program.");
    EXPECT_EQ(entries[0]->m_nGalleryVisibility, 55);
    ASSERT_NE(entries[1]->m_pScreen, nullptr);
    EXPECT_EQ(entries[1]->m_pScreen->m_nType, kScreenStaticText);
    EXPECT_EQ(entries[1]->m_strPath, UserGallery() + "/Welcome/Welcome.dat");
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());
}

TEST_F(ScreenGalleryListing, ListsEveryScreenBelowTheFoldersByNameAndSkipsWhatDoesNotLoad)
{
    std::string error;
    ASSERT_TRUE(CScreenTemplateWriter().Write(*m_pScreen, P("one/deeper/still"), "Charlie", "", error));
    ASSERT_TRUE(CScreenTemplateWriter().Write(*m_pScreen, P("one"), "alpha", "", error));
    ASSERT_TRUE(CScreenTemplateWriter().Write(*m_pScreen, P("one"), "Bravo", "first", error));
    ASSERT_TRUE(CScreenTemplateWriter().Write(*m_pScreen, P("two"), "Bravo", "second", error));
    // Five files that each fail differently: malformed XML, a foreign root element, an empty name,
    // no Screen element, and type 7. None may yield an entry or stop the listing of the others.
    Write("one/garbage/garbage.dat", "not <xml");
    Write("one/other/other.dat", "<Other><Name>Other</Name></Other>");
    Write("one/nameless/nameless.dat", "<VYX7ScreenData><Name></Name><Screen><Type>100</Type></Screen></VYX7ScreenData>");
    Write("one/noscreen/noscreen.dat", "<VYX7ScreenData><Name>No Screen</Name></VYX7ScreenData>");
    Write("one/badtype/badtype.dat", "<VYX7ScreenData><Name>Bad</Name><Screen><Type>7</Type></Screen></VYX7ScreenData>");

    // The folder "missing" is never created; it must add nothing and not spoil the result of the
    // other two.
    const CScreenGallery::CEntryList entries = CScreenGallery::List({P("one"), P("two"), P("missing")}, m_doc.get());
    // Case is ignored in the order: by byte value "alpha" would come last, since 'a' is 97 and 'B'
    // is 66.
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"alpha", "Bravo", "Bravo", "Charlie"}));
    ASSERT_EQ(entries.size(), 4u);
    // Equal names keep the order of the folders.
    EXPECT_EQ(entries[1]->m_strDescription, "first");
    EXPECT_EQ(entries[2]->m_strDescription, "second");
    EXPECT_EQ(entries[3]->m_strPath, P("one/deeper/still/Charlie/Charlie.dat"));
}

TEST_F(ScreenGalleryListing, NamesAreCheckedAndAnExistingOneAsksBeforeItIsOverwritten)
{
    const std::string characters = "Screen name cannot contain characters: \\/:*?\"<>|";
    struct Case {
        std::string name;
        std::string message; // empty: accepted
    };
    // ".." has none of the characters the message lists but is refused with the same text; as a
    // path part it would mean the parent folder.
    const Case cases[] = {{"a/b", characters}, {"..", characters}, {"", "Enter a screen name."},
                          {"a:b", characters}, {"a\\b", characters}, {"Fresh", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_notifier.m_shownMessages.clear();
        EXPECT_EQ(CScreenGallery::AcceptName(m_doc.get(), c.name), c.message.empty());
        if (c.message.empty())
            EXPECT_TRUE(m_notifier.m_shownMessages.empty());
        else
            EXPECT_EQ(m_notifier.m_shownMessages,
                      (std::vector<CRecordingNotifier::Message>{{"Notice", c.message}}));
    }
    // Not cleared inside the loop, so this covers all the cases: neither a refused name nor a new
    // one leads to a question.
    EXPECT_TRUE(m_notifier.m_askedMessages.empty());

    ASSERT_TRUE(CScreenGallery::Add(*m_pScreen, "Welcome", ""));
    const CRecordingNotifier::Message question{"Confirm", CScreenGallery::kOverwriteQuestion};
    // The same name, the name in another case, and a name that exists only in the program folder
    // all count as existing.
    for (const char* name : {"Welcome", "WELCOME", "Shipped"}) {
        SCOPED_TRACE(name);
        m_notifier.m_askedMessages.clear();
        // The answers are used in order, so the first call is refused and the second accepted,
        // with the same question asked both times.
        m_notifier.m_answers = {NotifyAnswer::No, NotifyAnswer::Yes};
        EXPECT_FALSE(CScreenGallery::AcceptName(m_doc.get(), name));
        EXPECT_TRUE(CScreenGallery::AcceptName(m_doc.get(), name));
        EXPECT_EQ(m_notifier.m_askedMessages, (std::vector<CRecordingNotifier::Message>{question, question}));
    }
    // Add checks the name itself, without AcceptName being called first. The slash must not create
    // a folder "a" either.
    EXPECT_FALSE(CScreenGallery::Add(*m_pScreen, "a/b", ""));
    EXPECT_FALSE(fs::exists(UserGallery() + "/a"));
}

TEST_F(ScreenGalleryListing, ASavedShippedNameGoesToTheUserGalleryAndIsFoundFirst)
{
    const std::set<std::string> programFiles = FilesIn(P("prog"));
    CVYXLanguageFile* english = m_pScreen->GetLanguageSelector().FindLanguageFile(kEnglish, {});
    ASSERT_NE(english, nullptr);
    english->FindMessage("IDS_WINDOW_TITLE")->m_strText = "Mine";
    ASSERT_TRUE(CScreenGallery::Add(*m_pScreen, "Shipped", "My own."));
    EXPECT_EQ(FilesIn(P("prog")), programFiles);
    // Both galleries now hold a "Shipped" folder with an English file, and the user's path must
    // win.
    EXPECT_EQ(m_pScreen->FindTemplateMessageFile(Language(kEnglish)), UserGallery() + "/Shipped/English.xml");

    // Without the user's copy the shipped file answers.
    fs::remove_all(UserGallery() + "/Shipped");
    // The same call now gives another path, so the lookup must follow what is on disk and not a
    // remembered result.
    EXPECT_EQ(m_pScreen->FindTemplateMessageFile(Language(kEnglish)), P("prog/Screens/Shipped/English.xml"));
}

// Gallery files are never deleted: overwriting keeps the message files of languages the screen no
// longer has, and the German texts stay where a screen added from the template finds them.
TEST_F(ScreenGalleryListing, OverwritingKeepsTheMessageFilesOfLanguagesTheScreenNoLongerHas)
{
    ASSERT_TRUE(CScreenGallery::Add(*m_pScreen, "Welcome", ""));
    // A file that Add does not write, to show that overwriting does not empty the folder first.
    Write("XDG_DATA_HOME/Quillmere/Ravolin/3.0/Screens/Welcome/notes.txt", "kept");
    m_pScreen->GetLanguageSelector().ClearCurrent();
    // Matches on the primary language alone, so every German table goes, whatever its sublanguage.
    // Only the screen in memory changes; German.xml stays on disk.
    std::erase_if(m_pScreen->GetLanguageFiles(),
                  [](const auto& table) { return table->m_Language.m_nPrimary == kGerman; });
    ASSERT_TRUE(CScreenGallery::Add(*m_pScreen, "Welcome", ""));
    EXPECT_EQ(FilesIn(UserGallery() + "/Welcome"),
              (std::set<std::string>{"Welcome.dat", "English.xml", "German.xml", "notes.txt"}));
    // The screen has no German table any more, so the path can only come from the file left by the
    // first Add.
    EXPECT_EQ(m_pScreen->FindTemplateMessageFile(Language(kGerman)), UserGallery() + "/Welcome/German.xml");
}

} // namespace
