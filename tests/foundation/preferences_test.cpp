/*
 * Checks how CPreferences loads, saves, copies and resets the record kept in Preferences.xml,
 * together with the Julian day functions. The fixture points the environment into a temporary
 * tree, fixes the clock and installs a context and a recording notifier, so that default paths,
 * dates and notices are known in advance. Tests plant a file or a profile entry there, call Load,
 * and compare fields, notices and the text on disk. A loaded record saves itself when destroyed,
 * so inner blocks decide when the file is written, and the order of steps around them matters.
 */
#include "foundation/preferences.h"

#include "foundation/app_context.h"
#include "foundation/clock.h"
#include "foundation/notifier.h"
#include "foundation/xml_document.h"
#include "temp_tree.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scoped_env.h"

#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Prefs = CPreferences;

// Compared as a whole string after the prefix "Notice: ", so the two spaces between the sentences
// count.
constexpr const char* kNotice = "Could not parse preferences file.  Using default settings.";

// 15 March 2024, 12:00 UTC.
std::chrono::system_clock::time_point FixedNow()
{
    // The context, the notifier and the clock stay the same for a test; this instant is 19797 days
    // and 12 hours after 1 January 1970.
    return std::chrono::system_clock::from_time_t(1710504000);
}
// The day number of FixedNow: 1 January 1970 is 2440588, and 2440588 + 19797 = 2460385.
constexpr unsigned kFixedJulianDay = 2460385;

// Member pointers let one loop set or compare the fields, and the index doubles as the field's
// test value and its label in a failure. m_bSaveAllowed is left out: it is the record's own right
// to save, has no element in the file, and differs between a constructed and a loaded record.
const std::vector<int Prefs::*> kIntFields = {
    &Prefs::m_bAutoSyntaxCheck, &Prefs::m_bDoubleClickEditsAction, &Prefs::m_bConfirmScriptCancel,
    &Prefs::m_bShowDialogActionsOnMainScripts, &Prefs::m_nCodeSignSetups, &Prefs::m_nCodeSignTool,
    &Prefs::m_nAutoSaveInterval, &Prefs::m_nAutoSavePurgeLevel, &Prefs::m_bAutoSaveEnabled,
    &Prefs::m_nUndoRedoLevels, &Prefs::m_bShowProjWizard, &Prefs::m_bBuildConfirm, &Prefs::m_bOpenFolderAfterBuild,
    &Prefs::m_bBuildWithWizard, &Prefs::m_bShowTodoAfterBuild, &Prefs::m_bSupressResourceStampError,
    &Prefs::m_nStartupOption, &Prefs::m_nUpdateFrequency, &Prefs::m_bUpdateHideInterface, &Prefs::m_bUpdateEnabled,
    &Prefs::m_nGUIPaintTheme, &Prefs::m_nDockingPaneTheme, &Prefs::m_bAlwaysSuggestCorrections,
    &Prefs::m_bSuggestFromMainDictionariesOnly, &Prefs::m_bIgnoreWordsInUppercase,
    &Prefs::m_bIgnoreWordsWithNumbers, &Prefs::m_bIgnoreInternetAddresses, &Prefs::m_bCapitalizeSentences,
};

// Every stored text but the preferences folder, which also says where the file is written.
const std::vector<std::string Prefs::*> kTextFields = {
    &Prefs::m_strTempFilesFolder, &Prefs::m_strClientOutputFolder, &Prefs::m_strProjectsFolder,
    &Prefs::m_strAdditionalThemesFolder, &Prefs::m_strDefaultLang, &Prefs::m_strCodeSignLocation,
    &Prefs::m_strCodeSignSPCFile, &Prefs::m_strCodeSignPVKFile, &Prefs::m_strCodeSignTimeStampURL,
    &Prefs::m_strCodeSignArguments, &Prefs::m_strExcludeFonts, &Prefs::m_strLastCustDict,
};

// Fixture that gives each test its own home, configuration, data and temporary folders under
// m_root. The services it installs are withdrawn again when the test ends, so one test's notices,
// clock or context do not reach the next.
class PreferencesTest : public TempTree {
protected:
    // Order matters: the tree comes first, then the variables that name folders in it, then the
    // context, and last the scope that publishes the context.
    void SetUp() override
    {
        TempTree::SetUp();
        fs::create_directories(m_root / "home");
        fs::create_directories(m_root / "tmp");
        // The folder variables must be set before a context or a record is made, or the defaults
        // would be taken from the real user's folders.
        m_env.emplace_back(std::make_unique<CScopedEnv>("HOME", P("home")));
        m_env.emplace_back(std::make_unique<CScopedEnv>("XDG_CONFIG_HOME", P("config")));
        m_env.emplace_back(std::make_unique<CScopedEnv>("XDG_DATA_HOME", P("share")));
        // The trailing slash is deliberate: the default temporary folder is expected without it,
        // so Load has to trim it.
        m_env.emplace_back(std::make_unique<CScopedEnv>("TMPDIR", P("tmp") + "/"));
        // A fixed zone keeps the calendar day the same on every machine. The tzset call that
        // follows makes the C library take up the new value.
        m_env.emplace_back(std::make_unique<CScopedEnv>("TZ", "UTC"));
        ::tzset();
        // Made here and not as a plain member, because members are constructed before SetUp has
        // changed the environment.
        m_context = std::make_unique<CAppContext>();
        m_context->SetInstallFolder(P("install"));
        m_contextScope.emplace(m_context.get());
    }
    // Undoes SetUp in reverse, ending with the tree.
    void TearDown() override
    {
        // The scope was given a bare pointer to the context, so it has to go before the context is
        // destroyed.
        m_contextScope.reset();
        m_context.reset();
        // Destroying the CScopedEnv objects comes before tzset, so that the time zone is read
        // again from the variable as it stands after the test.
        m_env.clear();
        ::tzset();
        TempTree::TearDown();
    }

    // Gives an absolute path, for comparing with paths the record reports and for fs calls.
    // PrefsFile and BackupFile are relative to m_root instead, as Write, Read and Exists take
    // them; wrap those two in P() where a full path is needed.
    std::string SettingsFolder() const { return P("config/Quillmere/Ravolin/3.0"); }
    std::string PrefsFile() const { return "config/Quillmere/Ravolin/3.0/Preferences.xml"; }
    std::string BackupFile() const { return PrefsFile() + ".bak"; }

    // Writes a preferences file with the given groups under the right root.
    void WritePrefs(const std::string& groups) const
    {
        // Replaces the whole file. The groups are put in as they are, unescaped, so a case can
        // leave out, repeat or reorder elements.
        Write(PrefsFile(), "<Preferences>" + groups + "</Preferences>");
    }

    // The services are declared before the scopes that refer to them. Members are destroyed in
    // reverse order, so each scope ends while its service still exists.
    CRecordingNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
    CFixedClock m_clock{FixedNow()};
    ScopedService<const IClock> m_clockScope{m_clock};
    std::unique_ptr<CAppContext> m_context;
    std::optional<ScopedService<CAppContext>> m_contextScope;
    std::vector<std::unique_ptr<CScopedEnv>> m_env;
};

} // namespace

// With no file present, Load counts as a success: it fills in the defaults, makes the output and
// projects folders and writes the file at once. The test then compares that file with the expected
// text byte for byte.
TEST_F(PreferencesTest, LoadWithoutFileWritesEveryDefaultAndCreatesTheFolders)
{
    CPreferences prefs;
    EXPECT_EQ(prefs.Load(), 1);

    // Lists m_bSaveAllowed as well, which kIntFields does not: a loaded record holds 1 there, a
    // merely constructed one 0.
    const std::pair<int Prefs::*, int> kDefaults[] = {
        {&Prefs::m_bAutoSyntaxCheck, 0}, {&Prefs::m_bDoubleClickEditsAction, 1},
        {&Prefs::m_bConfirmScriptCancel, 1}, {&Prefs::m_bShowDialogActionsOnMainScripts, 0},
        {&Prefs::m_nCodeSignSetups, 0}, {&Prefs::m_nCodeSignTool, 0}, {&Prefs::m_nAutoSaveInterval, 15},
        {&Prefs::m_nAutoSavePurgeLevel, 10}, {&Prefs::m_bAutoSaveEnabled, 1}, {&Prefs::m_nUndoRedoLevels, 10},
        {&Prefs::m_bShowProjWizard, 1}, {&Prefs::m_bBuildConfirm, 1}, {&Prefs::m_bOpenFolderAfterBuild, 1},
        {&Prefs::m_bBuildWithWizard, 1}, {&Prefs::m_bShowTodoAfterBuild, 1},
        {&Prefs::m_bSupressResourceStampError, 0}, {&Prefs::m_nStartupOption, 0}, {&Prefs::m_bSaveAllowed, 1},
        {&Prefs::m_nUpdateFrequency, 30}, {&Prefs::m_bUpdateHideInterface, 0}, {&Prefs::m_bUpdateEnabled, 1},
        {&Prefs::m_nGUIPaintTheme, 0}, {&Prefs::m_nDockingPaneTheme, 0},
        {&Prefs::m_bAlwaysSuggestCorrections, 1}, {&Prefs::m_bSuggestFromMainDictionariesOnly, 0},
        {&Prefs::m_bIgnoreWordsInUppercase, 1}, {&Prefs::m_bIgnoreWordsWithNumbers, 1},
        {&Prefs::m_bIgnoreInternetAddresses, 1}, {&Prefs::m_bCapitalizeSentences, 1},
    };
    for (size_t i = 0; i < std::size(kDefaults); ++i)
        EXPECT_EQ(prefs.*kDefaults[i].first, kDefaults[i].second) << "int field " << i;

    // TMPDIR ends in a slash here, and the slash is gone from the field.
    EXPECT_EQ(prefs.m_strTempFilesFolder, P("tmp"));
    EXPECT_EQ(prefs.m_strClientOutputFolder, P("home/Ravolin Output"));
    EXPECT_EQ(prefs.m_strProjectsFolder, P("home/Ravolin Projects"));
    EXPECT_EQ(prefs.m_strPreferencesXMLLocation, SettingsFolder());
    EXPECT_EQ(prefs.m_strAdditionalThemesFolder, "");
    EXPECT_EQ(prefs.m_defaultLanguages, std::vector<std::string>{"English"});
    EXPECT_EQ(prefs.m_strDefaultLang, "English");
    EXPECT_EQ(prefs.m_strExcludeFonts, "Arial, Courier New, Times New Roman");
    EXPECT_EQ(prefs.m_nJulianLastUpdateDate, kFixedJulianDay);
    // The system's dictionary: a file written without one would gain it when read back.
    EXPECT_EQ(prefs.m_dictionaries, std::vector<std::string>{CPreferences::kDefaultMainDictionary});
    EXPECT_TRUE(prefs.m_customDictionaries.empty());
    EXPECT_TRUE(fs::is_directory(P("home/Ravolin Output")));
    EXPECT_TRUE(fs::is_directory(P("home/Ravolin Projects")));
    EXPECT_EQ(prefs.GetFilePath(), P(PrefsFile()));
    // Load also stores the folder in the profile. The fallback "none" differs from any real
    // folder, so a missing entry fails the check.
    EXPECT_EQ(m_context->GetProfileString("Preferences", "FolderLocation", "none"), SettingsFolder());
    // A file that is not there is the normal first start, not damage, so no notice appears.
    EXPECT_TRUE(m_notifier.m_shown.empty());

    // One entry for each line of the file, in file order. Empty texts appear as self-closing
    // elements, and the list of languages as a count followed by numbered elements from Lang00.
    const std::vector<std::string> kLines = {
        "<Preferences>", "<Folders>",
        "<TempFilesFolder>" + P("tmp") + "</TempFilesFolder>",
        "<ClientOutputFolder>" + P("home/Ravolin Output") + "</ClientOutputFolder>",
        "<ProjectsFolder>" + P("home/Ravolin Projects") + "</ProjectsFolder>",
        "<PreferencesXMLLocation>" + SettingsFolder() + "</PreferencesXMLLocation>",
        "<AdditionalThemesFolder/>", "</Folders>", "<Build>", "<BuildConfirm>1</BuildConfirm>",
        "<OpenFolderAfterBuild>1</OpenFolderAfterBuild>", "<BuildWithWizard>1</BuildWithWizard>",
        "<ShowTodoAfterBuild>1</ShowTodoAfterBuild>",
        "<ExcludeFonts>Arial, Courier New, Times New Roman</ExcludeFonts>",
        "<SupressResourceStampError>0</SupressResourceStampError>", "</Build>", "<CodeSigning>",
        "<CodeSignLocation/>", "<CodeSignSPCFile/>", "<CodeSignPVKFile/>",
        "<CodeSignTimeStampURL/>", "<CodeSignSetups>0</CodeSignSetups>",
        "<CodeSignTool>0</CodeSignTool>", "<CodeSignArguments/>", "</CodeSigning>", "<Documents>",
        "<AutoSaveInterval>15</AutoSaveInterval>", "<AutoSavePurgeLevel>10</AutoSavePurgeLevel>",
        "<AutoSaveEnabled>1</AutoSaveEnabled>", "<UndoRedoLevels>10</UndoRedoLevels>",
        "<ShowProjWizard>1</ShowProjWizard>", "</Documents>", "<StartupOptions>",
        "<StartupOption>0</StartupOption>", "</StartupOptions>", "<Languages>",
        "<DefaultLang>English</DefaultLang>", "<NumDefLangs>1</NumDefLangs>",
        "<Lang00>English</Lang00>", "</Languages>", "<Updates>", "<Frequency>30</Frequency>",
        "<HideInterface>0</HideInterface>", "<UpdateEnabled>1</UpdateEnabled>",
        "<JulianLastUpdateDate>2460385</JulianLastUpdateDate>", "</Updates>", "<GUI>",
        "<GUIPaintTheme>0</GUIPaintTheme>", "<DockingPaneTheme>0</DockingPaneTheme>",
        "<DoubleClickEditsAction>1</DoubleClickEditsAction>", "<AutoSyntaxCheck>0</AutoSyntaxCheck>",
        "<ConfirmScriptCancel>1</ConfirmScriptCancel>",
        "<ShowDialogActionsOnMainScripts>0</ShowDialogActionsOnMainScripts>", "</GUI>",
        "<SpellChecker>", "<LastCustDict/>", "<AlwaysSuggestCorrections>1</AlwaysSuggestCorrections>",
        "<SuggestFromMainDictionariesOnly>0</SuggestFromMainDictionariesOnly>",
        "<IgnoreWordsInUppercase>1</IgnoreWordsInUppercase>",
        "<IgnoreWordsWithNumbers>1</IgnoreWordsWithNumbers>",
        "<IgnoreInternetAddresses>1</IgnoreInternetAddresses>",
        "<CapitalizeSentences>1</CapitalizeSentences>", "</SpellChecker>", "</Preferences>",
    };
    std::string expected;
    for (const std::string& line : kLines) {
        // Lines end in CR LF, on this platform too, and there is no indentation.
        expected += line + "\r\n";
        // Only a dictionary that exists is written.
        if (line == "<SpellChecker>" && fs::is_regular_file(CPreferences::kDefaultMainDictionary))
            expected += std::string("<Dictionary>") + CPreferences::kDefaultMainDictionary + "</Dictionary>\r\n";
    }
    // Comparing the whole text fixes the order of groups and keys as well as the values. The order
    // matters to reading: "Languages" placed before "StartupOptions" is not found.
    EXPECT_EQ(Read(PrefsFile()), expected);
}

// Gives the fields values that differ from each other and from the defaults, saves, and reads them
// back with a second record. A key that is forgotten, or written under another field's name, then
// shows up as a wrong value.
TEST_F(PreferencesTest, EveryFieldRoundTrips)
{
    // Three dictionary files exist; the two "gone" paths used below are not created, since paths
    // without a file are to be dropped.
    Write("dicts/main.lex", "x");
    Write("dicts/second.lex", "x");
    Write("dicts/custom.dic", "x");
    {
        CPreferences prefs;
        prefs.Load();
        // The value carries the index: m_bAutoSyntaxCheck gets 1000, m_bDoubleClickEditsAction
        // 1001, and so on. The fields named as flags are stored as plain numbers too, not cut down
        // to 0 or 1.
        for (size_t i = 0; i < kIntFields.size(); ++i)
            prefs.*kIntFields[i] = 1000 + static_cast<int>(i);
        // Replaces the 1016 that the loop gave this field, to show that the lowest int survives
        // being turned into text and back.
        prefs.m_nStartupOption = INT_MIN;
        // Holds the characters XML must escape, and ends in the bytes E9 80, a UTF-8 sequence cut
        // off before its third byte. Text that is not valid UTF-8 must come back unchanged too.
        for (size_t i = 0; i < kTextFields.size(); ++i)
            prefs.*kTextFields[i] = "text " + std::to_string(i) + " <&>\"' \xE9\x80";
        // An empty text has to come back empty and not as the loop's value or a default.
        prefs.m_strCodeSignArguments.clear();
        // The empty name in the middle must keep its place. Were it skipped, "Spanish" would move
        // from index 3 to index 2.
        prefs.m_defaultLanguages = {"German", "French", "", "Spanish"};
        // Larger than INT_MAX (2147483647) but within unsigned, so reading it through a signed int
        // would spoil it.
        prefs.m_nJulianLastUpdateDate = 3000000000u;
        prefs.m_dictionaries = {P("dicts/main.lex"), P("dicts/gone.lex"), P("dicts/second.lex")};
        prefs.m_customDictionaries = {P("dicts/custom.dic"), P("dicts/gone.dic")};
        // The block's end saves the record a second time through the destructor; both saves come
        // before the second record loads.
        EXPECT_EQ(prefs.Save(), 1);
    }
    CPreferences loaded;
    loaded.Load();
    for (size_t i = 0; i < kIntFields.size(); ++i) {
        // The same exception as above: this one field was set to INT_MIN after the loop.
        int expected = kIntFields[i] == &Prefs::m_nStartupOption ? INT_MIN : 1000 + static_cast<int>(i);
        EXPECT_EQ(loaded.*kIntFields[i], expected) << "int field " << i;
    }
    for (size_t i = 0; i < kTextFields.size(); ++i) {
        std::string expected = kTextFields[i] == &Prefs::m_strCodeSignArguments
                                   ? ""
                                   : "text " + std::to_string(i) + " <&>\"' \xE9\x80";
        EXPECT_EQ(loaded.*kTextFields[i], expected) << "text field " << i;
    }
    EXPECT_EQ(loaded.m_defaultLanguages, (std::vector<std::string>{"German", "French", "", "Spanish"}));
    EXPECT_EQ(loaded.m_nJulianLastUpdateDate, 3000000000u);
    EXPECT_EQ(loaded.m_dictionaries, (std::vector<std::string>{P("dicts/main.lex"), P("dicts/second.lex")}));
    EXPECT_EQ(loaded.m_customDictionaries, std::vector<std::string>{P("dicts/custom.dic")});
    EXPECT_TRUE(m_notifier.m_shown.empty());
}

// Partial files are accepted: what is absent keeps its default, and what is present is still
// taken. The cases mostly concern the language list, which is rebuilt from a count and numbered
// names.
TEST_F(PreferencesTest, MissingGroupsAndKeysKeepTheirDefaults)
{
    struct SCase {
        const char* groups;
        std::vector<std::string> languages;
        int buildConfirm;
    };
    // A count of 0 ignores the names and keeps the default list, while the rest of the file still
    // applies. With a count of 3 and no Lang01, the gap is closed and the result is two languages,
    // with no blank between them.
    const SCase kCases[] = {
        {"", {"English"}, 1},
        {"<Build><BuildConfirm>0</BuildConfirm></Build><Languages><NumDefLangs>0</NumDefLangs>"
         "<Lang00>German</Lang00></Languages>",
         {"English"}, 0},
        {"<Languages><NumDefLangs>3</NumDefLangs><Lang00>German</Lang00><Lang02>French</Lang02>"
         "</Languages>",
         {"German", "French"}, 1},
        // Index order, not file order; the first of two equal names; names outside the count or
        // not of the form "Lang%02d" are not languages.
        {"<Languages><NumDefLangs>4</NumDefLangs><Lang03>D</Lang03><Lang01>B</Lang01>"
         "<Lang01>B2</Lang01><Lang1>x</Lang1><Lang004>x</Lang004><Lang04>x</Lang04>"
         "<Lang00>A</Lang00></Languages>",
         {"A", "B", "D"}, 1},
        // A damaged count costs no time.
        {"<Languages><NumDefLangs>2147483647</NumDefLangs><Lang2147483646>Z</Lang2147483646>"
         "<Lang00>A</Lang00></Languages>",
         {"A", "Z"}, 1},
        {"<Languages><NumDefLangs>-5</NumDefLangs><Lang00>A</Lang00></Languages>", {"English"}, 1},
        // A count with no language of the form named keeps the defaults, as a count of 0 does.
        {"<Languages><NumDefLangs>2</NumDefLangs><Lang0>A</Lang0><Lang1>B</Lang1></Languages>",
         {"English"}, 1},
        // "Languages" is looked for after "StartupOptions" when that group is there.
        {"<Languages><NumDefLangs>1</NumDefLangs><Lang00>A</Lang00></Languages>"
         "<StartupOptions><StartupOption>2</StartupOption></StartupOptions>",
         {"English"}, 1},
    };
    // The record saves the file again at the end of each turn, so WritePrefs has to start the next
    // turn with a fresh one.
    for (const SCase& c : kCases) {
        WritePrefs(c.groups);
        CPreferences prefs;
        prefs.Load();
        EXPECT_EQ(prefs.m_defaultLanguages, c.languages) << c.groups;
        EXPECT_EQ(prefs.m_bBuildConfirm, c.buildConfirm) << c.groups;
        // This field and the two below appear in none of the cases, so their defaults must hold
        // whatever the file says.
        EXPECT_EQ(prefs.m_nAutoSaveInterval, 15) << c.groups;
        EXPECT_EQ(prefs.m_strDefaultLang, "English") << c.groups;
        EXPECT_EQ(prefs.m_nJulianLastUpdateDate, kFixedJulianDay) << c.groups;
    }
    // An absent group or an odd count does not make a file unusable, so the user is told nothing.
    EXPECT_TRUE(m_notifier.m_shown.empty());
}

TEST_F(PreferencesTest, MissingDictionariesAreDroppedAndTheDefaultOneStandsIn)
{
    Write("dicts/custom.dic", "x");
    WritePrefs("<SpellChecker><Dictionary>" + P("dicts/gone.lex") +
               "</Dictionary><CustDictionary>" + P("dicts/gone.dic") +
               "</CustDictionary><CustDictionary>" + P("dicts/custom.dic") +
               "</CustDictionary><IgnoreWordsInUppercase>0</IgnoreWordsInUppercase></SpellChecker>");
    CPreferences prefs;
    prefs.Load();
    EXPECT_EQ(prefs.m_dictionaries, std::vector<std::string>{CPreferences::kDefaultMainDictionary});
    EXPECT_EQ(prefs.m_customDictionaries, std::vector<std::string>{P("dicts/custom.dic")});
    // The key comes after the dropped dictionaries in the group, so a missing file must not end
    // the reading of the rest.
    EXPECT_EQ(prefs.m_bIgnoreWordsInUppercase, 0);
}

// Runs each kind of unusable file through the same steps: one notice, defaults in the record, the
// old content under the backup name, and a usable file once the record is gone.
TEST_F(PreferencesTest, UnusableFileGivesNoticeAndDefaultsAndIsKeptAside)
{
    struct SCase {
        const char* name;
        const char* text; // nullptr: a folder stands where the file should be, so it cannot be read
        // True when Load itself already puts a new file in place. With a well-formed file under
        // the wrong root the old one is moved aside, and its place stays empty until the record is
        // destroyed.
        bool bReplacedAtOnce;
    };
    const SCase kCases[] = {
        {"garbage", "this is << not XML", true},
        {"empty", "", true},
        {"cut short", "<Preferences><Build><BuildConfirm>0</BuildConfirm>", true},
        {"unreadable", nullptr, true},
        {"wrong root", "<Settings><Build><BuildConfirm>0</BuildConfirm></Build></Settings>", false},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // remove_all, since the "unreadable" case leaves folders with content behind. The backup
        // name must be free as well, or the next backup would get a numbered name.
        fs::remove_all(P(PrefsFile()));
        fs::remove_all(P(BackupFile()));
        m_notifier.m_shown.clear();
        if (c.text)
            Write(PrefsFile(), c.text);
        else
            fs::create_directories(P(PrefsFile()) + "/inside");
        {
            CPreferences prefs;
            EXPECT_EQ(prefs.Load(), 1);
            // Comparing the whole list shows that the notice comes exactly once.
            EXPECT_EQ(m_notifier.m_shown, std::vector<std::string>{std::string("Notice: ") + kNotice});
            // The cut-off and wrong-root cases both contain a BuildConfirm of 0. A 1 here shows
            // that nothing was taken over from the unusable file.
            EXPECT_EQ(prefs.m_bBuildConfirm, 1);
            if (c.text)
                EXPECT_EQ(Read(BackupFile()), c.text);
            else
                EXPECT_TRUE(fs::is_directory(P(BackupFile()) + "/inside"));
            EXPECT_EQ(Exists(PrefsFile()), c.bReplacedAtOnce);
        }
        // The destructor's save leaves the defaults in place of the unusable file.
        CXmlDocument doc;
        // Asserted, since looking for the root element makes sense only in a document that was
        // read.
        ASSERT_TRUE(doc.LoadFile(P(PrefsFile())));
        ASSERT_TRUE(doc.FindElement("Preferences"));
    }
}

// Each damaged file is kept under a name of its own; an earlier backup (even a folder) stays.
TEST_F(PreferencesTest, DamagedFilesAreKeptAsideWithoutReplacingEarlierBackups)
{
    // Takes the first backup name with a folder that is not empty, so the numbered names have to
    // start at ".1".
    Write(BackupFile() + "/occupied", "x");
    // Each turn ends with the destructor's save, and the next Write damages the file again. The
    // turns thus need three backups, numbered in the order the damage happened.
    for (const char* damaged : {"not XML", "<cut", "<<"}) {
        Write(PrefsFile(), damaged);
        CPreferences prefs;
        prefs.Load();
    }
    EXPECT_EQ(Read(BackupFile() + "/occupied"), "x");
    EXPECT_EQ(Read(BackupFile() + ".1"), "not XML");
    EXPECT_EQ(Read(BackupFile() + ".2"), "<cut");
    EXPECT_EQ(Read(BackupFile() + ".3"), "<<");
}

// When the bad file can neither be moved nor replaced, Load still gives defaults, but saving is
// refused, so the user's only copy stays as it was.
TEST_F(PreferencesTest, BadFileThatCannotBeKeptAsideIsNeverOverwritten)
{
    Write(PrefsFile(), "not XML");
    // A folder nobody may write to: the file cannot be renamed.
    fs::permissions(SettingsFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    // Root ignores permission bits, so the record has to run without that privilege. The result
    // comes back as a number: 0 if the defaults were loaded and Save returned 0, otherwise 1.
    const int rc = RunUnprivileged([] {
        CPreferences prefs;
        prefs.Load();
        const bool kept = prefs.m_nAutoSaveInterval == 15 && prefs.Save() == 0;
        return kept ? 0 : 1;
    });
    // Restored before the skip and the checks, so that the file can be read and the tree removed
    // whichever way the test ends.
    fs::permissions(SettingsFolder(), fs::perms::owner_all);
    if (rc < 0)
        GTEST_SKIP() << "capabilities cannot be dropped here";
    EXPECT_EQ(rc, 0);
    // Covers the explicit Save and the destructor's as well.
    EXPECT_EQ(Read(PrefsFile()), "not XML");
}

// An empty or relative folder in the profile would put the file at the root or wherever the
// program starts: the settings folder stands in.
TEST_F(PreferencesTest, EmptyOrRelativeFolderLocationMeansTheSettingsFolder)
{
    // ".." stands for a path that is relative although it names an existing folder.
    for (const char* location : {"", "relative/prefs", ".."}) {
        SCOPED_TRACE(location);
        fs::create_directories(SettingsFolder());
        // Planted in the profile file before Load, which takes the folder from there.
        Write("config/Quillmere/Ravolin/3.0/AppData.ini",
              std::string("[Preferences]\r\nFolderLocation=") + location + "\r\n");
        CPreferences prefs;
        prefs.Load();
        EXPECT_EQ(prefs.GetFilePath(), P(PrefsFile()));
    }
}

// A loaded record writes its changes when it goes out of scope, with no call to Save. One that was
// never loaded must not, or its constructed defaults would replace the user's settings.
TEST_F(PreferencesTest, DestructorSavesOnlyARecordThatHoldsValues)
{
    {
        CPreferences prefs;
        prefs.Load();
        prefs.m_nUndoRedoLevels = 42;
    }
    std::string saved = Read(PrefsFile());
    EXPECT_NE(saved.find("<UndoRedoLevels>42</UndoRedoLevels>"), std::string::npos);
    {
        CPreferences neverLoaded;
        // The right to save comes from Load, so both this call and the destructor at the end of
        // the block leave the file alone.
        EXPECT_EQ(neverLoaded.Save(), 0);
    }
    EXPECT_EQ(Read(PrefsFile()), saved);
}

// A record that was never loaded (the unattended build's, a worker's) holds the same defaults as a
// loaded one; only the folders and the date of the last update check come from the system.
TEST_F(PreferencesTest, DefaultsAfterConstructionEqualThoseAfterSetDefaults)
{
    CPreferences constructed;
    CPreferences reset;
    reset.SetDefaults();
    // Takes away the right to save, so that this record goes out of scope without writing a file.
    reset.m_bSaveAllowed = 0;
    for (int Prefs::*field : kIntFields)
        EXPECT_EQ(constructed.*field, reset.*field);
    // The temporary, output and projects folders are missing from this list on purpose: they come
    // from the system, so a constructed record need not have them.
    for (std::string Prefs::*field : {&Prefs::m_strAdditionalThemesFolder, &Prefs::m_strDefaultLang,
                                      &Prefs::m_strCodeSignLocation, &Prefs::m_strCodeSignSPCFile,
                                      &Prefs::m_strCodeSignPVKFile, &Prefs::m_strCodeSignTimeStampURL,
                                      &Prefs::m_strCodeSignArguments, &Prefs::m_strExcludeFonts,
                                      &Prefs::m_strLastCustDict})
        EXPECT_EQ(constructed.*field, reset.*field);
    EXPECT_EQ(constructed.m_defaultLanguages, reset.m_defaultLanguages);
    EXPECT_EQ(constructed.m_dictionaries, reset.m_dictionaries);
    EXPECT_EQ(constructed.m_customDictionaries, reset.m_customDictionaries);
    EXPECT_EQ(constructed.m_nAutoSaveInterval, 15);
    EXPECT_EQ(constructed.m_bSaveAllowed, 0);
}

// A dialog edits a copy: throwing it away writes nothing, and assigning it back keeps the
// record's own right to save.
TEST_F(PreferencesTest, CopyNeverWritesTheFileAndAssignmentKeepsTheRightToSave)
{
    CPreferences prefs;
    prefs.Load();
    // Load has already written the defaults, so there is a text to compare with later.
    const std::string saved = Read(PrefsFile());
    {
        // The copy takes the values, the folder included, but not the right to save. Neither Save
        // nor its destructor touches the file.
        CPreferences copy = prefs;
        copy.m_nUndoRedoLevels = 42;
        EXPECT_EQ(copy.m_strPreferencesXMLLocation, prefs.m_strPreferencesXMLLocation);
        EXPECT_EQ(copy.Save(), 0);
        // Only values travel in this direction: prefs takes the 42 and can still save afterwards,
        // although the copy could not.
        prefs = copy;
        CPreferences neverLoaded;
        // The other direction: assigning from a record that may save does not give the right to
        // one that was never loaded.
        neverLoaded = prefs;
        EXPECT_EQ(neverLoaded.Save(), 0);
    }
    // Checked before prefs saves: the changed value is in memory, while the file still has the
    // text from Load.
    EXPECT_EQ(Read(PrefsFile()), saved);
    EXPECT_EQ(prefs.m_nUndoRedoLevels, 42);
    EXPECT_EQ(prefs.Save(), 1);
    EXPECT_NE(Read(PrefsFile()).find("<UndoRedoLevels>42</UndoRedoLevels>"), std::string::npos);
}

// The folder named in the profile wins over the settings folder and is created when missing, with
// its parents. A later record finds it again through the same profile.
TEST_F(PreferencesTest, FolderLocationInTheProfileRedirectsTheFile)
{
    fs::create_directories(SettingsFolder());
    Write("config/Quillmere/Ravolin/3.0/AppData.ini",
          "[Preferences]\r\nFolderLocation=" + P("elsewhere/deep/prefs") + "/\r\n");
    {
        CPreferences prefs;
        prefs.Load();
        // The field keeps the slash as the profile gave it, while GetFilePath joins the name
        // without doubling it.
        EXPECT_EQ(prefs.m_strPreferencesXMLLocation, P("elsewhere/deep/prefs") + "/");
        EXPECT_EQ(prefs.GetFilePath(), P("elsewhere/deep/prefs/Preferences.xml"));
        prefs.m_nAutoSaveInterval = 7;
    }
    EXPECT_TRUE(Exists("elsewhere/deep/prefs/Preferences.xml"));
    // Nothing may be left in the usual place, or two files could hold different settings.
    EXPECT_FALSE(Exists(PrefsFile()));
    CPreferences again;
    again.Load();
    EXPECT_EQ(again.m_nAutoSaveInterval, 7);
}

// A regular file stands where a parent folder is needed, which stops creation even for root. Load
// still succeeds with defaults; the failure shows in Save, which returns 0.
TEST_F(PreferencesTest, FolderThatCannotBeCreatedDoesNotStopLoading)
{
    Write("blocker", "a file where a folder should be");
    m_context->SetSettingsFolder(P("blocker/prefs"));
    CPreferences prefs;
    EXPECT_EQ(prefs.Load(), 1);
    EXPECT_EQ(prefs.m_nAutoSaveInterval, 15);
    EXPECT_EQ(prefs.Save(), 0);
}

TEST_F(PreferencesTest, ExcludedFontsSplitTrimmedWithoutRepeats)
{
    struct SCase {
        const char* fonts;
        std::vector<std::string> expected;
    };
    // Names are trimmed at both ends but keep inner spaces, blank pieces are dropped, and the
    // first of equal names stays. Equality minds case, so "arial" and "Arial" are two fonts.
    const SCase kCases[] = {
        {"Arial, Courier New, Times New Roman", {"Arial", "Courier New", "Times New Roman"}},
        {" Arial,Arial , Tahoma", {"Arial", "Tahoma"}},
        {"arial,Arial", {"arial", "Arial"}},
        {"", {}},
        {" , ,", {}},
    };
    for (const SCase& c : kCases) {
        CPreferences prefs;
        prefs.m_strExcludeFonts = c.fonts;
        // A leftover entry shows that the list is replaced and not added to, also when the result
        // is empty.
        std::vector<std::string> list = {"stale"};
        prefs.GetExcludedFonts(list);
        EXPECT_EQ(list, c.expected) << c.fonts;
    }
}

TEST(JulianDay, KnownDates)
{
    struct SCase {
        int month, day, year;
        unsigned expected;
    };
    // The dates sit around leap days and year ends. 2000 has a 29 February, so 1 March is 2451605
    // after 2451604; 1900 has none, so 28 February and 1 March are neighbours, 2415079 and
    // 2415080. 15 October 1582 is the first day of the Gregorian calendar.
    const SCase kCases[] = {
        {1, 1, 2000, 2451545},  {2, 29, 2000, 2451604}, {3, 1, 2000, 2451605},
        {12, 31, 1999, 2451544}, {1, 1, 1970, 2440588},  {10, 15, 1582, 2299161},
        {3, 1, 1900, 2415080},   {2, 28, 1900, 2415079}, {3, 15, 2024, 2460385},
    };
    for (const SCase& c : kCases)
        EXPECT_EQ(GetJulianDay(c.month, c.day, c.year), c.expected)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST_F(PreferencesTest, JulianDayTodayFollowsTheClock)
{
    EXPECT_EQ(GetJulianDayToday(), kFixedJulianDay);
    // The leap day of 2024 is already past on 15 March, so 365 days lead to 15 March 2025 and the
    // 366th to the 16th.
    m_clock.Advance(std::chrono::hours(24 * 366));
    EXPECT_EQ(GetJulianDayToday(), GetJulianDay(3, 16, 2025));
}
