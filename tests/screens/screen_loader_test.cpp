/*
 * Checks how screens are made from type codes, read from screen files and put into a screen list.
 * Creators are registered per type code in a registry shared by the whole program, so the tests
 * that change or rely on it hold a scope object that limits the change to the test. The file tests
 * write small files into the fixture's folder and load them through a loader bound to a document,
 * whose languages decide the text tables of the loaded screen. Adding a file to a list joins the
 * steps: load, give a unique name, insert at a position.
 */
#include "screens/screen_loader.h"

#include "binary_helpers.h"
#include "foundation/xml_document.h"
#include "screen_file_fixture.h"
#include "screens/language_selector.h"
#include "screens/screen_template_writer.h"
#include "screens/theme_list.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"
#include "screens/vyx_screen_custom.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Installs a creator for the code while it lives, then puts back what was registered before.
class ScopedKind {
public:
    // The old creator is read in the initialiser list, before the body replaces it. In the other
    // order the new creator would be saved and the registry would never be put back.
    ScopedKind(int32_t nType, CScreenLoader::Creator creator)
        : m_nType(nType), m_saved(CScreenLoader::GetCreator(nType))
    {
        CScreenLoader::RegisterKind(nType, std::move(creator));
    }
    ~ScopedKind() { CScreenLoader::RegisterKind(m_nType, m_saved); }
    // A copy would put the saved creator back a second time when it is destroyed, possibly over a
    // later registration, so copying is ruled out.
    ScopedKind(const ScopedKind&) = delete;
    ScopedKind& operator=(const ScopedKind&) = delete;

private:
    int32_t m_nType;
    CScreenLoader::Creator m_saved;
};

std::unique_ptr<CVYXScreenBase> MakeBase(int32_t nType)
{
    auto screen = std::make_unique<CVYXScreenBase>();
    screen->m_nType = nType;
    return screen;
}

// The name is written twice, for the file and for the screen inside it. Nothing is escaped, so
// callers must pass text without markup characters.
std::string ScreenFileText(const std::string& type, const std::string& name)
{
    return "<VYX7ScreenData>\r\n<Name>" + name + "</Name>\r\n<Screen>\r\n<Type>" + type +
           "</Type>\r\n<Name>" + name + "</Name>\r\n</Screen>\r\n</VYX7ScreenData>\r\n";
}

std::vector<std::string> Names(const CScreenList& list)
{
    std::vector<std::string> names;
    for (const auto& screen : list)
        names.push_back(screen->m_strName);
    return names;
}

} // namespace

TEST(ScreenLoaderFactory, OnlyCodesWithAKindCanBeRegistered)
{
    struct Case {
        int32_t type;
        bool hasKind;
    };
    // Having a kind is not a matter of range or of steps of five: 145 lies between valid codes and
    // has none, while 101 lies just beside a valid one. Zero and negative codes must be turned
    // down as well.
    const Case cases[] = {{95, false},  {100, true}, {101, false}, {140, true}, {145, false},
                          {150, true},  {170, true}, {175, false}, {0, false},  {-100, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CScreenLoader::HasKind(c.type), c.hasKind) << c.type;
        if (c.hasKind)
            continue;
        // Only codes without a kind get this far, so the attempt cannot replace a real
        // registration. The refused creator would return a screen, so the null below shows that it
        // was not stored.
        EXPECT_FALSE(CScreenLoader::RegisterKind(c.type, [](EScreenMadeFor) { return MakeBase(0); })) << c.type;
        EXPECT_EQ(CScreenLoader::CreateScreen(c.type), nullptr) << c.type;
    }
}

TEST(ScreenLoaderFactory, CreatesThroughTheRegisteredCreatorUntilRemoved)
{
    const int32_t type = 125;
    {
        ScopedKind kind(type, [](EScreenMadeFor) { return MakeBase(type); });
        auto first = CScreenLoader::CreateScreen(type);
        auto second = CScreenLoader::CreateScreen(type);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(first->m_nType, type);
        EXPECT_NE(first, second);
        // An empty creator takes the registration away. The two scopes nest: this one ends first
        // and puts the test's creator back, then the outer one restores what was there before the
        // test.
        ScopedKind removed(type, {});
        EXPECT_EQ(CScreenLoader::CreateScreen(type), nullptr);
    }
}

TEST(ScreenLoaderFactory, StartUpRegistrationMakesTheCustomScreen)
{
    CScopedScreenModelKinds kinds;
    RegisterScreenModelKinds();
    auto screen = CScreenLoader::CreateScreen(kScreenCustom);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(dynamic_cast<CVYXScreenCustom*>(screen.get()), nullptr);
    EXPECT_EQ(screen->m_nType, kScreenCustom);
    EXPECT_EQ(screen->GetControls().size(), 4u); // the navigation buttons
}

// A screen made for loading skips the default events and fixed controls that a file's lists
// replace; read from a file that lacks a list, it must come out as a screen made the ordinary way
// and read from the same file.
TEST(ScreenLoaderForLoading, MissingListsGiveWhatAnOrdinaryScreenReads)
{
    CScopedScreenModelKinds kinds;
    const std::string events =
        "<Events><Event><Name>On Preload</Name><Args></Args><Script>x = 1;</Script></Event>"
        "</Events>";
    struct Case {
        const char* what;
        std::string body;
    };
    // Each list is left out alone and together with the other, since a screen made for loading has
    // to fill in just the list that is missing. The lone "-" is a marker for a document with no
    // Screen element at all, where the read finds nothing to load.
    const Case cases[] = {
        {"neither list", ""},
        {"no Controls", events},
        {"no Events", "<Controls></Controls>"},
        {"both lists", events + "<Controls></Controls>"},
        {"no lists, kind state read", "<IsWhileInstallingMode>1</IsWhileInstallingMode>"
                                      "<NumButtons>2</NumButtons><Height>33</Height>"},
        {"no Screen", "-"},
    };
    // The codes are tried in steps of five, and those without a kind, such as 145, are skipped
    // because nothing can be made for them.
    for (int32_t nType = kScreenStaticText; nType <= kScreenCustom; nType += 5) {
        if (!CScreenLoader::HasKind(nType))
            continue;
        for (const Case& c : cases) {
            const std::string inner = "<Type>" + std::to_string(nType) +
                                      "</Type><Name>S</Name>" + c.body;
            const std::string text = c.body == "-" ? "<Screens><Other/></Screens>"
                                                   : "<Screens><Screen>" + inner +
                                                         "</Screen></Screens>";
            // Puts the result of LoadXML in front of the screen's stored bytes, so one string
            // comparison covers both whether the read succeeded and the state it left. The
            // document is placed on the Screens element first, as LoadXML looks for the Screen
            // from there.
            auto read = [&text](std::unique_ptr<CVYXScreenBase> screen) {
                CXmlDocument doc;
                EXPECT_TRUE(doc.SetDocumentText(text));
                doc.FindElement("Screens");
                const bool bRead = screen->LoadXML(doc, true);
                return std::to_string(bRead) + StoreBytes(*screen);
            };
            const std::string ordinary = read(CScreenLoader::CreateScreen(nType));
            EXPECT_EQ(read(CScreenLoader::CreateScreenForLoading(nType)), ordinary)
                << nType << ", " << c.what;
        }
    }
}

TEST(ScreenLoaderForLoading, OnlyTheScreenAskedForIsMadeForLoading)
{
    CScopedScreenModelKinds kinds;
    auto bare = CScreenLoader::CreateScreenForLoading(kScreenCustom);
    auto ordinary = CScreenLoader::CreateScreen(kScreenCustom);
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->GetControls().empty());
    EXPECT_TRUE(bare->m_aEvents.empty());
    EXPECT_EQ(ordinary->GetControls().size(), 4u);
    EXPECT_EQ(ordinary->m_aEvents.size(), 6u);
    // Asks once more after both kinds of creation: the request to skip the defaults must hold for
    // one call and not stay switched on for the next screen.
    EXPECT_EQ(CScreenLoader::CreateScreen(kScreenCustom)->GetControls().size(), 4u);
}

// No kind builds controls or events for loading that the file's lists then replace.
TEST(ScreenLoaderForLoading, EveryKindIsMadeBare)
{
    CScopedScreenModelKinds kinds;
    for (int32_t nType = kScreenStaticText; nType <= kScreenCustom; nType += 5) {
        if (!CScreenLoader::HasKind(nType))
            continue;
        auto bare = CScreenLoader::CreateScreenForLoading(nType);
        ASSERT_NE(bare, nullptr) << nType;
        EXPECT_TRUE(bare->GetControls().empty()) << nType;
        EXPECT_TRUE(bare->m_aEvents.empty()) << nType;
        // The ordinary screen must have controls, or the empty list above would prove nothing
        // about making a screen for loading.
        EXPECT_FALSE(CScreenLoader::CreateScreen(nType)->GetControls().empty()) << nType;
    }
}

// The fixture supplies the document, the temporary folder and the helper that writes files into
// it.
class ScreenLoaderFiles : public ScreenFileFixture {};

TEST_F(ScreenLoaderFiles, FilesThatDoNotMakeAScreenGiveNull)
{
    struct Case {
        const char* what;
        std::string content;
    };
    // Each file breaks one condition: readable XML, the right root, a Screen with both Type and
    // Name, and a type that has a kind. The huge type does not fit even in 64 bits and must not
    // wrap round to a valid code, and -170 must not be taken for 170.
    const Case cases[] = {
        {"not XML", "this is not XML"},
        {"empty", ""},
        {"other root", "<VYX7ThemeData><Screen><Type>170</Type><Name>A</Name></Screen>"
                       "</VYX7ThemeData>"},
        {"no Screen", "<VYX7ScreenData><Name>A</Name></VYX7ScreenData>"},
        {"no Type", "<VYX7ScreenData><Screen><Name>A</Name></Screen></VYX7ScreenData>"},
        {"no Name", "<VYX7ScreenData><Screen><Type>170</Type></Screen></VYX7ScreenData>"},
        {"Select Packages", ScreenFileText("145", "A")},
        {"unknown type", ScreenFileText("99", "A")},
        {"huge type", ScreenFileText("99999999999999999999", "A")},
        {"negative type", ScreenFileText("-170", "A")},
    };
    CScreenLoader loader(&m_document);
    for (const Case& c : cases) {
        const auto path = WriteFile("Screens/bad.dat", c.content);
        EXPECT_EQ(loader.LoadScreenFile(path.string()), nullptr) << c.what;
    }
    EXPECT_EQ(loader.LoadScreenFile((m_folder / "missing.dat").string()), nullptr);
}

TEST_F(ScreenLoaderFiles, LoadedScreenHasATablePerProjectLanguageWithoutMessageFiles)
{
    m_document.AddProjectLanguage("German", kGerman, {1}, false);
    const auto path = WriteFile("Screens/Custom/Custom.dat", ScreenFileText("170", "Custom"));
    CScreenLoader loader(&m_document);
    auto screen = loader.LoadScreenFile(path.string());
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(dynamic_cast<CVYXScreenCustom*>(screen.get()), nullptr);
    // One table for each project language, in the project's order, with the default English first.
    // No message files were written, so both tables, the German one too, fall back to the built-in
    // "Next >".
    auto& tables = screen->GetLanguageFiles();
    ASSERT_EQ(tables.size(), 2u);
    for (const auto& table : tables) {
        ASSERT_NE(table->FindMessage("IDS_CTRL_BUTTON_NEXT"), nullptr);
        EXPECT_EQ(table->FindMessage("IDS_CTRL_BUTTON_NEXT")->m_strText, "Next >");
    }
    EXPECT_EQ(tables[0]->m_Language.m_nPrimary, kEnglish);
    EXPECT_TRUE(tables[0]->m_Language.m_bDefault);
    EXPECT_EQ(tables[1]->m_Language.m_nPrimary, kGerman);
}

// The template's message files give the texts: the loader reads only "Screen", the texts come
// from the files of the template's folder.
TEST_F(ScreenLoaderFiles, TemplateWrittenByTheWriterComesBackWithItsTexts)
{
    CScreenLoader loader(&m_document);
    auto original = CScreenLoader::CreateScreen(kScreenCustom);
    original->SetDocument(&m_document);
    original->m_strName = "Welcome";
    // Synchronising brings the tables in line with the document's languages, so it comes before
    // the text is changed in the first table. The "&" in that text checks that special characters
    // survive writing and reading.
    original->SynchronizeLanguages(&m_document.GetProjectLanguages());
    CVYXScreenBase::SetMessageText(original->GetLanguageFiles()[0]->m_aMessages,
                                   "IDS_HEADER_TEXT", "Hello & welcome");
    std::string error;
    ASSERT_TRUE(CScreenTemplateWriter().Write(*original, ScreensFolder(), "Welcome",
                                              "Welcome screen.", error))
        << error;
    EXPECT_EQ(original->m_strTemplateName, "Welcome");

    // The path repeats the template name as folder and file, which is where the writer put the
    // template. A position of -1 appends, so the loaded screen is the only element.
    CScreenList list;
    ASSERT_TRUE(loader.AddScreenFromFile(&list, ScreensFolder() + "/Welcome/Welcome.dat", -1,
                                         false));
    ASSERT_EQ(list.size(), 1u);
    CVYXScreenBase& loaded = *list[0];
    EXPECT_EQ(loaded.m_strTemplateName, "Welcome");
    ASSERT_EQ(loaded.GetLanguageFiles().size(), 1u);
    CVYXMessageID* header = loaded.GetLanguageFiles()[0]->FindMessage("IDS_HEADER_TEXT");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->m_strText, "Hello & welcome");
}

// A screen made for a document apart, on a thread of its own, reads that document's languages,
// variables and themes, never those of another document open meanwhile; its copy keeps them.
TEST_F(ScreenLoaderFiles, AScreenMadeForADocumentApartReadsThatDocumentOnly)
{
    const auto path = WriteFile("Screens/Custom/Custom.dat", ScreenFileText("170", "Custom"));
    m_document.m_SessionVars.SetVar("%ProductName%", "Open", 10);
    // The second document differs from the fixture's in language, product name and theme list, so
    // a value taken from the wrong document shows up in one of the checks below.
    CFakeDocument apart;
    apart.m_strProgramFolder = m_folder.string();
    ASSERT_TRUE(apart.m_LanguageMaps.LoadMapFile(TestSourceDir() + "/data/Languages/language_map.xml"));
    apart.AddProjectLanguage("German", kGerman, {1}, true);
    apart.m_SessionVars.SetVar("%ProductName%", "Apart", 10);
    CThemeList themes;
    apart.m_pThemeList = &themes;

    std::unique_ptr<CVYXScreenBase> screen;
    // The thread is joined before the screen is looked at, so the pointer is written and read in a
    // fixed order and the references the lambda captured are still alive.
    std::thread([&] { screen = CScreenLoader(&apart).LoadScreenFile(path.string()); }).join();
    ASSERT_NE(screen, nullptr);
    const std::unique_ptr<CVYXScreenBase> copy = CScreenLoader::CopyScreen(*screen);
    ASSERT_NE(copy, nullptr);
    // The copy goes through the same checks as the loaded screen, since it must stay bound to the
    // same document and not just hold the same data.
    for (CVYXScreenBase* made : {screen.get(), copy.get()}) {
        EXPECT_EQ(made->GetDocument(), &apart);
        ASSERT_EQ(made->GetLanguageFiles().size(), 1u);
        EXPECT_EQ(made->GetLanguageFiles()[0]->m_Language.m_nPrimary, kGerman);
        EXPECT_EQ(made->ExpandVariables("%ProductName% Setup"), "Apart Setup");
        EXPECT_EQ(made->GetDocument()->GetThemeList(), &themes);
    }
}

TEST_F(ScreenLoaderFiles, AddedScreensGetUniqueNamesAndTheirPlace)
{
    const std::string path =
        WriteFile("Screens/Welcome/Welcome.dat", ScreenFileText("170", "Welcome")).string();
    CScreenLoader loader(&m_document);
    CScreenList list;
    list.push_back(MakeBase(kScreenCustom));
    list.back()->m_strName = "welcome";
    list.push_back(MakeBase(kScreenCustom));
    list.back()->m_strName = "Other";

    // Names are compared without regard to case: "welcome" already takes "Welcome", so the new
    // screen becomes "Welcome 01". The template name keeps the plain "Welcome", as it names the
    // source and not the screen.
    ASSERT_TRUE(loader.AddScreenFromFile(&list, path, -1, false));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"welcome", "Other", "Welcome 01"}));
    EXPECT_EQ(list.back()->m_strTemplateName, "Welcome");

    // Before element 0 puts "Welcome 02" at the front, and after element 0 puts "Welcome 03"
    // second. The list then holds five screens, so position 5 is one past the last and "Welcome
    // 04" goes to the end. The numbers follow the order of adding, not the place in the list.
    ASSERT_TRUE(loader.AddScreenFromFile(&list, path, 0, true));
    ASSERT_TRUE(loader.AddScreenFromFile(&list, path, 0, false));
    ASSERT_TRUE(loader.AddScreenFromFile(&list, path, 5, true)); // the count: appended
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Welcome 02", "Welcome 03", "welcome",
                                                     "Other", "Welcome 01", "Welcome 04"}));
}

TEST_F(ScreenLoaderFiles, NothingIsAddedForMissingFilesNullListsOrPositionsWithoutElement)
{
    const std::string path =
        WriteFile("Screens/Welcome/Welcome.dat", ScreenFileText("170", "Welcome")).string();
    CScreenLoader loader(&m_document);
    CScreenList list;
    EXPECT_FALSE(loader.AddScreenFromFile(nullptr, path, -1, false));
    EXPECT_FALSE(loader.AddScreenFromFile(&list, path + ".missing", -1, false));
    EXPECT_FALSE(loader.AddScreenFromFile(&list, ScreensFolder(), -1, false)); // a folder
    // A position below -1 names no element: the screen is discarded and the call says so.
    EXPECT_FALSE(loader.AddScreenFromFile(&list, path, -2, false));
    // One check at the end is enough, as a screen added by a refused call would still be in the
    // list.
    EXPECT_TRUE(list.empty());
}

TEST(ScreenLoaderInsert, PositionsAndNulls)
{
    struct Case {
        int position;
        bool before;
        bool inserted;
        std::vector<std::string> names;
    };
    // The list holds "a" and "b". Position -1 appends whatever the flag says, and so does a
    // position at or past the count, such as 2 or 7. Positions 0 and 1 name an element, and the
    // flag chooses the side: 0 gives "new", "a", "b" before it and "a", "new", "b" after it. Only
    // -2 is refused.
    const Case cases[] = {
        {-1, false, true, {"a", "b", "new"}}, {-1, true, true, {"a", "b", "new"}},
        {0, true, true, {"new", "a", "b"}},   {0, false, true, {"a", "new", "b"}},
        {1, false, true, {"a", "b", "new"}},  {2, true, true, {"a", "b", "new"}},
        {7, false, true, {"a", "b", "new"}},  {-2, false, false, {"a", "b"}},
    };
    for (const Case& c : cases) {
        CScreenList list;
        for (const char* name : {"a", "b"}) {
            list.push_back(MakeBase(kScreenCustom));
            list.back()->m_strName = name;
        }
        auto screen = MakeBase(kScreenCustom);
        screen->m_strName = "new";
        // The screen is passed by reference and is taken over only on success, so a null pointer
        // afterwards means the list owns it.
        EXPECT_EQ(CScreenLoader::InsertScreen(&list, screen, c.position, c.before), c.inserted)
            << c.position;
        EXPECT_EQ(Names(list), c.names) << c.position << " " << c.before;
        EXPECT_EQ(screen == nullptr, c.inserted) << "the caller keeps what was not inserted";
    }
    std::unique_ptr<CVYXScreenBase> none;
    CScreenList list;
    // A null screen is refused, so the list never holds an empty pointer that code walking over
    // it, such as Names, would dereference.
    EXPECT_FALSE(CScreenLoader::InsertScreen(&list, none, -1, false));
    auto screen = MakeBase(kScreenCustom);
    EXPECT_FALSE(CScreenLoader::InsertScreen(nullptr, screen, -1, false));
    EXPECT_TRUE(list.empty());
}
