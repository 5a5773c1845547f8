/*
 * Pins down the exact texts and INI handling of the version-1 records. The first tests expand
 * variables and then check the summaries and argument lists that actions, identifiers and server
 * locations produce from their fields. The later ones write small INI files to a temporary folder
 * and load screens, language tables and languages from them, including limits, missing files and
 * saving. Error messages are caught by a recording notifier registered for the length of a test.
 */
#include "import_v1/action.h"
#include "import_v1/default_language_files.h"
#include "import_v1/identifier.h"
#include "import_v1/ini_section_reader.h"
#include "import_v1/lang_id_manager.h"
#include "import_v1/language.h"
#include "import_v1/screen_data.h"
#include "import_v1/server_config_location.h"
#include "import_v1/variable_table.h"

#include "foundation/notifier.h"
#include "tests/foundation/temp_tree.h"
#include "tests/support/recording_notifier.h"

#include <gtest/gtest.h>

using namespace v1;

namespace {

// Only the type is set. Fields a test leaves alone keep their defaults, and several expected texts
// show those defaults, such as "Transfer type = Binary".
CAction MakeAction(uint32_t type)
{
    CAction action;
    action.m_nType = type;
    return action;
}

} // namespace

TEST(V1VariableTable, SetGetAndExpand)
{
    CVariableTable table;
    table.Set("%name%", "Ann");
    // An entry without a name is dropped silently, which is why the count below stays at 1.
    table.Set("", "ignored");
    EXPECT_EQ(table.GetEntries().size(), 1u);
    // Names are stored in upper case, and that makes lookup, replacement and expansion independent
    // of case.
    EXPECT_EQ(table.GetEntries()[0]->m_strName, "%NAME%");
    EXPECT_EQ(table.Get("%Name%"), "Ann");
    // An unknown name gives this fixed text and not an empty string, so callers cannot detect it
    // by testing for empty.
    EXPECT_EQ(table.Get("%other%"), "Bad VarName");
    table.Set("%NAME%", "Bob");
    EXPECT_EQ(table.GetEntries().size(), 1u);
    EXPECT_EQ(table.Expand("Hi %name% and %NaMe%"), "Hi Bob and Bob");

    table.Set("%Path%", "C:\\Dir");
    EXPECT_EQ(table.Expand("%path%\\x"), "C:\\Dir\\x");
    // Only the inserted value has its backslashes doubled. The single backslash before x belongs
    // to the surrounding text and stays as it is.
    EXPECT_EQ(table.ExpandEscaped("%path%\\x"), "C:\\\\Dir\\x");

    // A value holding its own name (any case) is not expanded at all.
    table.Set("%Loop%", "again %LOOP%");
    EXPECT_EQ(table.Expand("%loop%"), "%loop%");
    EXPECT_EQ(table.ExpandEscaped("%loop%"), "%loop%");

    table.RemoveAll();
    // Unknown names stay in the text as written, so an empty table returns its input unchanged.
    EXPECT_EQ(table.Expand("%name%"), "%name%");
}

TEST(V1VariableTable, ExpansionAlwaysEnds)
{
    CVariableTable table;
    // Replacing can make a new occurrence across the inserted value: "abb", "xab", "xxa".
    table.Set("ab", "xa");
    EXPECT_EQ(table.Expand("abb"), "xxa");
    EXPECT_EQ(table.ExpandEscaped("abb"), "xxa");
    // ... or one starting before it: "aab", "ab", "b".
    CVariableTable shrinking;
    shrinking.Set("ab", "b");
    EXPECT_EQ(shrinking.Expand("aab"), "b");

    // Many occurrences are all replaced; the bound grows with the text.
    CVariableTable many;
    many.Set("%A%", "b");
    std::string text3000;
    for (int i = 0; i < 3000; ++i)
        text3000 += "%A%";
    EXPECT_EQ(many.Expand(text3000), std::string(3000, 'b'));

    // A long value stops at the length bound.
    CVariableTable wide;
    // Three copies of this value would make 1800002 characters. Expansion has to stop at the bound
    // and leave at least one %A% in the text.
    wide.Set("%A%", std::string(600000, 'a'));
    std::string text = wide.Expand("%A% %A% %A%");
    EXPECT_LE(text.size(), CVariableTable::kMaxExpandedLength);
    EXPECT_NE(text.find("%A%"), std::string::npos);

    // Escaped values are cut at 259 characters.
    wide.Set("%B%", std::string(300, '\\'));
    // Doubling 300 backslashes would give 600 characters, well past the limit, so the result must
    // have exactly the limit's length.
    EXPECT_EQ(wide.ExpandEscaped("%B%").size(), CVariableTable::kMaxEscapedValue);
}

TEST(V1ActionText, TypeNames)
{
    CAction label = MakeAction(105);
    label.m_strTarget = "Start";
    // With false, labels, comments and blank lines show their own content; with true they show the
    // kind of action. Type 28 has a fixed name, and type 23 has none.
    EXPECT_EQ(label.GetTypeName(false), "Start");
    EXPECT_EQ(label.GetTypeName(true), "Label");
    CAction comment = MakeAction(200);
    comment.m_strValue = "note";
    EXPECT_EQ(comment.GetTypeName(false), "note");
    EXPECT_EQ(comment.GetTypeName(true), "Comment");
    EXPECT_EQ(MakeAction(201).GetTypeName(false), "");
    EXPECT_EQ(MakeAction(201).GetTypeName(true), "Blank line");
    EXPECT_EQ(MakeAction(28).GetTypeName(false), "Show Yes/No Dialog");
    EXPECT_EQ(MakeAction(23).GetTypeName(true), "");
}

TEST(V1ActionText, Summaries)
{
    // These two lengths frame the cut: 101 characters are shown whole, while the longer message
    // ends after 97 characters and three dots.
    std::string long102(102, 'm');
    std::string exactly101(101, 'm');
    CAction ftp = MakeAction(1);
    // The slashes and the backslash around server and folder are surplus on purpose: the summary
    // strips them and joins the parts with single slashes.
    ftp.m_strServer = "/ftp.example.com/";
    ftp.m_strFolder = "/pub/files\\";
    ftp.m_strFileName = "up.zip";
    ftp.m_strLocalFolder = "C:\\Temp";
    CAction upload = MakeAction(26);
    upload.m_strServer = "host";
    upload.m_strFolder = "/in/";
    upload.m_strFileName = "f.txt";
    CAction message = MakeAction(20);
    // Line breaks become single spaces in the summary. The opening "line one line two " takes 18
    // characters, so 79 of the letters fit before the 97-character cut.
    message.m_strValue = "line one\r\nline two\n" + long102;
    CAction shortMessage = MakeAction(20);
    shortMessage.m_strValue = exactly101;
    CAction condition = MakeAction(100);
    condition.m_strCondition = "%A% = 1";
    CAction submit = MakeAction(19);
    submit.m_strServer = "http://x/s.php";
    // Names and values alternate in one string, separated by the character 1. The literal is split
    // into pieces because a hex escape takes in each hex digit that follows, so "\x01" directly
    // before 1 or b would become another character.
    submit.m_strValue = "a\x01" "1\x01" "b\x01" "2";
    CAction get = submit;
    // For GET the cut counts the address and the parameters but not the "GET: " prefix: 15
    // characters of address and 82 of parameters make 97.
    get.m_nMode = 1;
    get.m_strValue = std::string(200, 'p');
    CAction registry = MakeAction(17);
    // Mode 2 selects "Set Value" and root key 3 prints as HKEY_LOCAL_MACHINE. The value name
    // stands in m_strSource and the data in m_strValue.
    registry.m_nMode = 2;
    registry.m_nRootKey = 3;
    registry.m_strKey = "Software\\Co";
    registry.m_strSource = "Ver";
    registry.m_strValue = "1.0";
    CAction ini = MakeAction(18);
    ini.m_nMode = 2;
    ini.m_strFileName = "a.ini";
    ini.m_strSection = "S";
    CAction close = MakeAction(6);
    // The value type decides how the name is read, here as a window title in quotes, and mode 1
    // adds the forced termination.
    close.m_nValueType = 2;
    close.m_strFileName = "Main";
    close.m_nMode = 1;
    CAction info = MakeAction(29);
    info.m_strVariable = "%V%";
    info.m_nMode = 4;
    info.m_strFileName = "x.exe";
    CAction write = MakeAction(37);
    write.m_strValue = "a\r\nb";
    write.m_strFileName = "out.txt";
    CAction random = MakeAction(38);
    random.m_strVariable = "%R%";
    random.m_nMode = 1;
    random.m_strKey = "###";
    // Extra1 is the start and Extra2 the count, while the summary names the count first: 3
    // characters starting at 2.
    CAction mid = MakeAction(31);
    mid.m_strVariable = "%M%";
    mid.m_strSource = "text";
    mid.m_strExtra1 = "2";
    mid.m_strExtra2 = "3";
    CAction open = MakeAction(4);
    open.m_strFileName = "doc.txt";

    // The table holds pointers to the actions above, so they must stay alive until the loop is
    // done.
    const std::pair<const CAction*, std::string> cases[] = {
        {&ftp, "ftp.example.com/pub/files/up.zip -> C:\\Temp"},
        {&upload, "f.txt -> host/in"},
        {&message, "line one line two " + std::string(79, 'm') + "..."},
        {&shortMessage, exactly101},
        {&condition, "%A% = 1"},
        {&submit, "POST: http://x/s.php?a=1&b=2"},
        {&get, "GET: http://x/s.php?" + std::string(97 - 15, 'p') + "..."},
        {&registry, "Set Value: HKEY_LOCAL_MACHINE\\Software\\Co - Ver  = 1.0"},
        {&ini, "Delete Section: a.ini [S]"},
        {&close, "Window \"Main\", Force termination"},
        {&info, "%V% = Short file name of x.exe"},
        {&write, "\"a b\" to out.txt"},
        {&random, "%R% = Based on mask \"###\""},
        {&mid, "%M% = mid 3 characters of \"text\" starting at 2"},
        {&open, "open doc.txt"},
    };
    for (const auto& [action, expected] : cases)
        EXPECT_EQ(action->GetSummary(), expected) << action->m_nType;
    // These types have no summary and must give an empty text.
    for (uint32_t type : {0u, 101u, 103u, 22u, 23u})
        EXPECT_EQ(MakeAction(type).GetSummary(), "") << type;
}

TEST(V1ActionText, ArgumentLinesExpandAndEndWithTheErrorLines)
{
    CVariableTable table;
    table.Set("%Dir%", "C:\\App");
    table.Set("%Acct%", "expanded");

    CAction ftp = MakeAction(1);
    ftp.m_strServer = "host";
    ftp.m_strLocalFolder = "%Dir%\\in";
    // The account is printed as written, although the local folder beside it is expanded. The
    // table holds a value for this name to make the difference visible.
    ftp.m_strAccount = "%Acct%";
    ftp.m_bVerifyCRC = 1;
    ftp.m_nErrorNotify = 3;
    ftp.m_strErrorMessage = "Oops";
    ftp.m_nErrorAction = 1;
    ftp.m_strErrorLabel = "Retry";
    std::string text = ftp.GetArgumentText(&table, false);
    // A search from the end limited to position 0 returns 0 exactly when the text starts with the
    // given lines.
    EXPECT_EQ(text.rfind("Host name = host\nRemote site folder = \nFile name = \nLocal download folder = C:\\App\\in\n", 0), 0u) << text;
    EXPECT_NE(text.find("FTP Account = %Acct%\n"), std::string::npos);
    EXPECT_NE(text.find("Transfer type = Binary\nUse passive/firewall mode = TRUE\nVerify file size = 0\n"), std::string::npos);
    EXPECT_NE(text.find("Verfify file CRC = 1\n"), std::string::npos);
    // The error lines close the text, so the rest from the first "(On Error)" is compared whole.
    // Notification 3 adds the custom message line, and action 1 with a label names the label to
    // continue at.
    EXPECT_EQ(text.substr(text.find("(On Error)")),
              "(On Error) User notification mode = Custom\nCustom Message = Oops\n"
              "(On Error) Action = Continue at label: Retry\n");

    CAction submit = MakeAction(19);
    submit.m_nMode = 1;
    submit.m_strValue = "k\x01" "v\x01" "k2\x01" "v2";
    text = submit.GetArgumentText(&table, false);
    EXPECT_NE(text.find("Submission Method = GET\nParameters = k=v&k2=v2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("(On Error) User notification mode = None\n(On Error) Action = Continue\n"), std::string::npos);

    // Type 30 prints its variable by name, while type 28 below prints the value of the same
    // variable. Type 30 also has no error lines at the end.
    CAction find = MakeAction(30);
    find.m_strVariable = "%Dir%";
    EXPECT_EQ(find.GetArgumentText(&table, false),
              "Variable = %Dir%\nSearch in = \nSearch for = \nStart at = \nDirection = Forward\n"
              "Case sensitive = TRUE\n");

    CAction yesNo = MakeAction(28);
    yesNo.m_strVariable = "%Dir%";
    EXPECT_EQ(yesNo.GetArgumentText(&table, false).rfind("Variable = C:\\App\n", 0), 0u);

    CAction comment = MakeAction(200);
    comment.m_strValue = "%Dir%";
    // The second argument decides whether comments are listed; with false a comment gives an empty
    // text. Its content is not expanded in either case.
    EXPECT_EQ(comment.GetArgumentText(&table, true), "Comment = %Dir%\n");
    EXPECT_EQ(comment.GetArgumentText(&table, false), "");
    // The types without arguments do not share one form: type 0 gives a sentence, 101 a lone line
    // break, and 22 and 23 nothing.
    EXPECT_EQ(MakeAction(0).GetArgumentText(&table, false), "No Arguments");
    EXPECT_EQ(MakeAction(101).GetArgumentText(&table, false), "\n");
    EXPECT_EQ(MakeAction(22).GetArgumentText(&table, false), "");
    EXPECT_EQ(MakeAction(23).GetArgumentText(&table, false), "");

    // The variable is named after its error action 2, "Abort Update"; the action itself creates a
    // directory.
    CAction abort = MakeAction(10);
    abort.m_strTarget = "%Dir%";
    abort.m_nErrorAction = 2;
    abort.m_nErrorNotify = 2;
    EXPECT_EQ(abort.GetArgumentText(&table, false),
              "Directory to create = C:\\App\n(On Error) User notification mode = Verbose\n"
              "(On Error) Action = Abort Update\n");
    // Without a table: the summary, and no error lines.
    EXPECT_EQ(abort.GetArgumentText(nullptr, false), "%Dir%");
    EXPECT_EQ(abort.GetErrorHandlingText(nullptr), "");

    // The root key is left at its default, which prints as HKEY_CURRENT_USER. Value type 4 is
    // REG_DWORD, as in the Windows registry.
    CAction registry = MakeAction(17);
    registry.m_nMode = 2;
    registry.m_nValueType = 4;
    EXPECT_EQ(registry.GetArgumentText(&table, false).rfind(
              "Registry action = Set Value\nMain key = HKEY_CURRENT_USER\nSub key = \nValue name = \n"
              "Value type = REG_DWORD\nValue data = \n(On Error)", 0), 0u);
}

TEST(V1ActionText, ExpandVariablesReplacesEveryText)
{
    CVariableTable table;
    table.Set("%X%", "y");
    CAction action;
    action.m_strServer = "%X%";
    action.m_strErrorLabel = "a%x%";
    action.m_strExtra4 = "%X%%X%";
    action.m_strVerb = "%X%";
    // Works on the action in place, so the names are lost afterwards. The fields checked include a
    // name in the other case, "a%x%", and two names side by side.
    action.ExpandVariables(table);
    EXPECT_EQ(action.m_strServer, "y");
    EXPECT_EQ(action.m_strErrorLabel, "ay");
    EXPECT_EQ(action.m_strExtra4, "yy");
    EXPECT_EQ(action.m_strVerb, "y");
}

TEST(V1RecordText, IdentifierAndLocationForms)
{
    // The type is left at its default, which is the registry identifier. Operator 4 prints as >=
    // and operator 5 below as <>.
    CIdentifier registry;
    registry.m_nRootKey = 3;
    registry.m_strSubKey = "Software\\Co";
    registry.m_strValueName = "Version";
    registry.m_nOperator = 4;
    registry.m_strCompareTo = "2.0";
    EXPECT_EQ(registry.GetSummary(), "HKEY_LOCAL_MACHINE\\Software\\Co: Version>=2.0");
    EXPECT_EQ(registry.GetDescription(),
              "Type = Registry\r\nMain key = HKEY_LOCAL_MACHINE\r\nSub key = Software\\Co\r\n"
              "Value name = Version\r\nOperator = >=\r\nCompare to = 2.0\r\n");
    CIdentifier crc;
    crc.m_nType = CIdentifier::FileCrc;
    crc.m_strFileName = "a.exe";
    crc.m_nOperator = 5;
    crc.m_strCompareTo = "123";
    EXPECT_EQ(crc.GetSummary(), "CRC of a.exe<>123");
    CIdentifier comment;
    comment.m_nType = CIdentifier::Comment;
    // A comment keeps its text in m_strValueName, and GetTypeName returns that text instead of a
    // kind.
    comment.m_strValueName = "why";
    EXPECT_EQ(comment.GetTypeName(), "why");
    EXPECT_EQ(comment.GetDescription(), "Type = Comment\r\nData = why\r\n");
    CIdentifier orSeparator;
    orSeparator.m_nType = CIdentifier::Or;
    EXPECT_EQ(orSeparator.GetDescription(), "Type = OR\r\nNo Arguments\r\n");
    CIdentifier unknown;
    unknown.m_nType = 9;
    unknown.m_nOperator = 77;
    // Joined into one string, so a single comparison shows that an unknown type gives three empty
    // texts.
    EXPECT_EQ(unknown.GetTypeName() + unknown.GetSummary() + unknown.GetDescription(), "");

    CServerConfigLocation http;
    http.m_nType = CServerConfigLocation::Http;
    http.m_strAddress = "www.example.com/u.uif";
    http.m_strPort = "80";
    // The timeout of 30 is a default, as the test does not set it.
    EXPECT_EQ(http.GetDescription(),
              "HTTP (Site = www.example.com/u.uif, Connection Timeout = 30,Port = 80, Condition = )");
    CServerConfigLocation other;
    other.m_nType = 5;
    EXPECT_EQ(other.GetDescription(), "");
}

class V1IniForms : public TempTree {};

TEST_F(V1IniForms, SectionSplittingKeepsTheFirstEqualsSign)
{
    std::string key, value;
    // The key ends at the first equals sign, and further ones are dropped from the value:
    // "Hello=World" becomes "HelloWorld". The same rule turns "Checking=now" into "Checkingnow"
    // below.
    SplitIniEntry("Welcome=Hello=World", key, value);
    EXPECT_EQ(key, "Welcome");
    EXPECT_EQ(value, "HelloWorld");
    // Without an equals sign the whole entry is the key, and the value left from the call before
    // must be cleared.
    SplitIniEntry("bare", key, value);
    EXPECT_EQ(key, "bare");
    EXPECT_EQ(value, "");
    SplitIniEntry(std::string(300, 'k') + "=" + std::string(7000, 'v'), key, value);
    EXPECT_EQ(key.size(), kMaxIniKeyChars);
    EXPECT_EQ(value.size(), kMaxIniValueChars);

    Write("screen é.ini", "[ScreenSpecs]\r\nID=4\r\nDescription=Check\r\nIsWizard=1\r\n"
                          "ImageSource=side.bmp\r\n[Messages]\r\nTitle=Checking=now\r\nBody=Wait\r\n");
    CScreenData screen;
    // This preset message must survive the load: the two from the file are added behind it, which
    // makes three. It prints as "Undefined=Undefined".
    screen.m_lstMessages.push_back(std::make_unique<CScreenMessage>());
    ASSERT_TRUE(screen.LoadINI(P("screen é.ini"), true));
    EXPECT_EQ(screen.m_nID, 4u);
    EXPECT_EQ(screen.m_strImageSource, "side.bmp");
    ASSERT_EQ(screen.m_lstMessages.size(), 3u);
    EXPECT_EQ(screen.m_lstMessages[1]->m_strID, "Title");
    EXPECT_EQ(screen.m_lstMessages[1]->m_strText, "Checkingnow");
    EXPECT_EQ(screen.GetText(),
              "ID=4\r\nDescription=Check\r\nIsWizard=1\r\nImageSource=side.bmp\r\nMessages:\r\n"
              "Undefined=Undefined\r\nTitle=Checkingnow\r\nBody=Wait\r\n");

    CScreenData bare;
    Write("bare.ini", "[Other]\r\nx=1\r\n");
    // A file without the expected sections still loads; fields it does not supply read "Unknown".
    // A missing file, in contrast, makes the load fail.
    ASSERT_TRUE(bare.LoadINI(P("bare.ini"), true));
    EXPECT_EQ(bare.m_strDescription, "Unknown");
    EXPECT_EQ(bare.m_strImageSource, "Unknown");
    EXPECT_FALSE(CScreenData().LoadINI("", false));
    EXPECT_FALSE(CScreenData().LoadINI(P("missing.ini"), false));
}

TEST_F(V1IniForms, SectionReaders)
{
    Write("a.ini", "[One]\r\nk1=v1\r\nk2=v=2\r\n[Two]\r\n[One]\r\nlater=x\r\n");
    std::vector<std::string> list{"old"};
    // The section name matches in any case, and of two sections with the same name the first one
    // is read, so "later" does not appear. The old content of the list is dropped.
    ASSERT_TRUE(ReadIniSection(&list, P("a.ini"), "one"));
    EXPECT_EQ(list, (std::vector<std::string>{"k1", "v1", "k2", "v2"}));
    // An empty section counts as a success with an empty list, unlike a missing file, which
    // returns false.
    ASSERT_TRUE(ReadIniSection(&list, P("a.ini"), "Two"));
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(ReadIniSection(&list, P("a.ini"), ""));
    EXPECT_FALSE(ReadIniSection(nullptr, P("a.ini"), "One"));
    EXPECT_FALSE(ReadIniSection(&list, P("none.ini"), "One"));
    ASSERT_TRUE(ReadIniSectionNames(&list, P("a.ini")));
    // Names come in file order and repeated sections are listed again.
    EXPECT_EQ(list, (std::vector<std::string>{"One", "Two", "One"}));
    EXPECT_FALSE(ReadIniSectionNames(&list, ""));

    // A section is handed over in a buffer of limited size: entries past it are left out.
    std::string big = "[Big]\r\n";
    // Counted as below, the 4000 entries would need 54890 characters, more than the buffer takes.
    // The list holds keys and values in turn, so a full read would give 8000 items.
    for (int i = 0; i < 4000; ++i)
        big += "key" + std::to_string(i) + "=value\r\n";
    Write("big.ini", big);
    ASSERT_TRUE(ReadIniSection(&list, P("big.ini"), "Big"));
    size_t total = 0;
    for (size_t i = 0; i < list.size(); i += 2)
        total += list[i].size() + 1 + list[i + 1].size() + 1;
    EXPECT_LE(total, kMaxIniSectionChars);
    EXPECT_GT(list.size(), 2000u);
    EXPECT_LT(list.size(), 8000u);
}

TEST_F(V1IniForms, LanguageTablesAndDefaultFiles)
{
    Write("ids.ini", "[LanguageIDs]\r\n9=English\r\n7=German\r\n");
    CLangIDManager manager;
    manager.m_strFileName = P("ids.ini");
    // Set before the load to show that LoadINI replaces the table and does not add to it.
    manager.SetName(1, "gone");
    ASSERT_TRUE(manager.LoadINI());
    EXPECT_EQ(manager.m_lstLangIDs.size(), 2u);
    EXPECT_EQ(manager.GetName(7), "German");
    EXPECT_EQ(manager.GetName(1), "Undefined");
    EXPECT_EQ(manager.FindID("english"), 9u);
    // 0 stands for a name that was not found.
    EXPECT_EQ(manager.FindID("French"), 0u);
    manager.SetName(7, "Deutsch");
    manager.SetName(12, "French");
    EXPECT_EQ(manager.GetName(7), "Deutsch");
    EXPECT_EQ(manager.FindID("FRENCH"), 12u);
    manager.m_strFileName.clear();
    // A failed load still empties this table, unlike CLanguage, which keeps its messages on
    // failure.
    EXPECT_FALSE(manager.LoadINI());
    EXPECT_TRUE(manager.m_lstLangIDs.empty());

    CDefaultLanguageFiles files;
    EXPECT_FALSE(files.LoadINI()); // "NONE" is no file
    files.m_strIniPath = P("defaults.ini");
    Write("defaults.ini", "; kept\r\n");
    files.m_lstFiles.push_back(std::make_unique<CDefaultLanguageFile>(9, "english.lng"));
    files.m_lstFiles.push_back(std::make_unique<CDefaultLanguageFile>(7, "german.lng"));
    // Saving adds the section to the existing file and must leave the line already there
    // untouched.
    ASSERT_TRUE(files.SaveINI());
    EXPECT_EQ(Read("defaults.ini"), "; kept\r\n[DefaultLanguageFiles]\r\n9=english.lng\r\n7=german.lng\r\n");
    CDefaultLanguageFiles read;
    read.m_strIniPath = P("defaults.ini");
    ASSERT_TRUE(read.LoadINI());
    EXPECT_EQ(read.GetFile(7), "german.lng");
    EXPECT_EQ(read.GetFile(3), "NONE");

    Write("lang dir/english.lng", "x");
    // The folder is passed without a closing slash, so Exists has to supply the separator.
    EXPECT_TRUE(read.m_lstFiles[0]->Exists(P("lang dir")));
    EXPECT_FALSE(read.m_lstFiles[1]->Exists(P("lang dir")));
    read.m_strIniPath.clear();
    EXPECT_FALSE(read.SaveINI());
}

TEST_F(V1IniForms, LanguageLoadAndSaveReportThroughTheNotifier)
{
    CRecordingNotifier notifier;
    // LoadINI and SaveINI report errors through the registered INotifier. From here to the end of
    // the test their messages collect in m_shown.
    const ScopedService<INotifier> notifierScope(notifier);

    CLanguage language;
    language.m_nLanguageID = 7;
    language.m_lstMessages.push_back(std::make_unique<CMessage>("Buttons", "Next", "Weiter"));
    language.m_lstMessages.push_back(std::make_unique<CMessage>("Titles", "Main", "Start"));
    ASSERT_TRUE(language.SaveINI(P("de é.ini")));
    EXPECT_TRUE(notifier.m_shown.empty());

    CLanguage read;
    read.m_lstMessages.push_back(std::make_unique<CMessage>("Old", "k", "v"));
    // With true the load replaces the list, so the "Old" message disappears; the later load with
    // false adds the same two again and makes four.
    ASSERT_TRUE(read.LoadINI(P("de é.ini"), true));
    EXPECT_EQ(read.m_nLanguageID, 7u);
    ASSERT_EQ(read.m_lstMessages.size(), 2u);
    EXPECT_EQ(read.m_lstMessages[0]->m_strSection, "Buttons");
    EXPECT_EQ(read.m_lstMessages[1]->m_strText, "Start");
    ASSERT_TRUE(read.LoadINI(P("de é.ini"), false));
    EXPECT_EQ(read.m_lstMessages.size(), 4u);

    // The LanguageInfo section is there but has no ID, so the load gets past the file checks and
    // fails at the language ID.
    Write("noid.ini", "[LanguageInfo]\r\nName=x\r\n[G]\r\na=b\r\n");
    const std::pair<std::string, std::string> failures[] = {
        {"", "Error: Filename string is empty."},
        {P("missing.ini"), "Error: Filename is not there."},
        {P("noid.ini"), "Error: Failed to get language ID."},
    };
    for (const auto& [path, shown] : failures) {
        // Cleared on each pass, so the count of 1 below covers this failure alone.
        notifier.m_shown.clear();
        EXPECT_FALSE(read.LoadINI(path, true)) << path;
        // The load is asked to replace the list, so it must have found the file and the language
        // ID valid before it drops the old messages.
        EXPECT_EQ(read.m_lstMessages.size(), 4u) << "nothing is lost on failure";
        ASSERT_EQ(notifier.m_shown.size(), 1u);
        EXPECT_EQ(notifier.m_shown[0], shown);
    }

    notifier.m_shown.clear();
    EXPECT_FALSE(language.SaveINI(""));
    ASSERT_EQ(notifier.m_shown.size(), 1u);
    EXPECT_EQ(notifier.m_shown[0], "Error: Export error:\n\nFilename is empty.");

    // A text that an INI file cannot hold is refused, never written half.
    language.m_lstMessages[0]->m_strText = "two\nlines";
    notifier.m_shown.clear();
    EXPECT_FALSE(language.SaveINI(P("de é.ini")));
    EXPECT_EQ(notifier.m_shown.size(), 1u);
    CLanguage again;
    // The file saved at the start of the test must still be complete, which means the refusal
    // comes before the file is touched.
    ASSERT_TRUE(again.LoadINI(P("de é.ini"), true));
    EXPECT_EQ(again.m_lstMessages[0]->m_strText, "Weiter");
}
