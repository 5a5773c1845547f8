/*
 * Checks how CBuildConstants fills a session variable list with the build's constants and how
 * those values expand. The tests call Build on a CSessionVarList and read the result back with
 * GetValue, Find, Expand or the list's order. Build takes no time argument, so the date test
 * installs a fixed clock before calling it. The last two tests use a temporary folder with an XML
 * file of global names, which CGlobalVarNames reads and AppendVariableNames adds to the other
 * names.
 */
#include "project/build_constants.h"

#include "foundation/clock.h"
#include "project/global_var_names.h"
#include "project/rv_build_data.h"
#include "screens/session_var_list.h"
#include "session_var_test_helpers.h"
#include "tests/foundation/temp_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

// The instant of a local date and time.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int hour,
                                                int minute, int second)
{
    std::tm local {};
    // std::tm counts years from 1900 and months from 0, so March 2007 is stored as 107 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date. With the
    // 0 left by the initialiser, summer times could come out an hour off.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Installs a clock standing at a local time for the test's lifetime.
class CScopedClock {
public:
    explicit CScopedClock(std::chrono::system_clock::time_point t) : m_clock(t) {}

private:
    // The clock must stay declared before m_installed. Members are built in this order and
    // destroyed in reverse, so the clock exists before it is installed and is still there when the
    // installation ends.
    CFixedClock m_clock;
    ScopedService<const IClock> m_installed{m_clock};
};

// The order in which Build adds its own 18 constants. It is compared position by position further
// down, so a new constant has to be inserted here at the place where Build adds it.
const std::vector<std::string> kBuiltInOrder = {
    "#WINDIR#",        "#SYSDIR#",         "#RVDIR#",        "#PROGRAMFILESDIR#",
    "#COMMONFILESDIR#", "#PROJECTFILEDIR#", "#JULIANDATE#",   "#DATE#",
    "#CURRENTMONTH#",  "#CURRENTMONTH2#",  "#CURRENTDAY#",   "#CURRENTYEAR#",
    "#CURRENTHOUR#",   "#CURRENTHOUR2#",   "#CURRENTMINUTE#", "#CURRENTSECOND#",
    "#ISODATE#",       "#EUROPEANDATE#"};

} // namespace

TEST(BuildConstants, DatesAndTimesFollowTheClock)
{
    struct Case {
        std::chrono::system_clock::time_point when;
        std::map<std::string, std::string> expected;
    };
    // The first case has single digits throughout, which shows where zeros are padded: hour 9
    // gives "9" and "09", the minute gives "04", the day stays "5". The Julian dates are whole day
    // numbers: 2000-01-01 is 2451545, and 2007-03-05 lies 2620 days later, at 2454165.
    const std::vector<Case> cases = {
        {LocalTime(2007, 3, 5, 9, 4, 7),
         {{"#JULIANDATE#", "2454165"}, {"#DATE#", "03/05/07"}, {"#CURRENTMONTH#", "3"},
          {"#CURRENTMONTH2#", "03"}, {"#CURRENTDAY#", "5"}, {"#CURRENTYEAR#", "2007"},
          {"#CURRENTHOUR#", "9"}, {"#CURRENTHOUR2#", "09"}, {"#CURRENTMINUTE#", "04"},
          {"#CURRENTSECOND#", "07"}, {"#ISODATE#", "2007-03-05"}, {"#EUROPEANDATE#", "05/03/07"}}},
        {LocalTime(2000, 1, 1, 0, 0, 0),
         {{"#JULIANDATE#", "2451545"}, {"#DATE#", "01/01/00"}, {"#CURRENTMONTH#", "1"},
          {"#CURRENTMONTH2#", "01"}, {"#CURRENTDAY#", "1"}, {"#CURRENTYEAR#", "2000"},
          {"#CURRENTHOUR#", "0"}, {"#CURRENTHOUR2#", "00"}, {"#CURRENTMINUTE#", "00"},
          {"#CURRENTSECOND#", "00"}, {"#ISODATE#", "2000-01-01"}, {"#EUROPEANDATE#", "01/01/00"}}},
        {LocalTime(2024, 12, 31, 23, 59, 58),
         {{"#JULIANDATE#", "2460676"}, {"#DATE#", "12/31/24"}, {"#CURRENTMONTH#", "12"},
          {"#CURRENTMONTH2#", "12"}, {"#CURRENTDAY#", "31"}, {"#CURRENTYEAR#", "2024"},
          {"#CURRENTHOUR#", "23"}, {"#CURRENTHOUR2#", "23"}, {"#CURRENTMINUTE#", "59"},
          {"#CURRENTSECOND#", "58"}, {"#ISODATE#", "2024-12-31"}, {"#EUROPEANDATE#", "31/12/24"}}},
    };
    for (const Case& c : cases) {
        // Must come before Build. It ends with the loop pass, so the next case starts with its own
        // clock.
        CScopedClock clock(c.when);
        CSessionVarList list;
        CBuildConstants::Build(list, CRVBuildData(), "/opt/rv", "");
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(list.GetValue(name), value) << name << " for " << c.expected.at("#DATE#");
    }
}

TEST(BuildConstants, FoldersOfTheProgramAndTheProject)
{
    CSessionVarList list;
    CBuildConstants::Build(list, CRVBuildData(), "/opt/ravolin/data", "/home/ann/work/App.rv2");
    EXPECT_EQ(list.GetValue("#RVDIR#"), "/opt/ravolin/data");
    EXPECT_EQ(list.GetValue("#PROJECTFILEDIR#"), "/home/ann/work");
    // Expand replaces the name and leaves the rest of the text alone, so the backslashes stay next
    // to the folder's forward slashes.
    EXPECT_EQ(list.Expand("#RVDIR#\\Includes\\Scripts\\"), "/opt/ravolin/data\\Includes\\Scripts\\");
    // Linux has no Windows, system or program-files folders.
    for (const char* name : {"#WINDIR#", "#SYSDIR#", "#PROGRAMFILESDIR#", "#COMMONFILESDIR#"})
        EXPECT_EQ(list.GetValue(name), "") << name;
}

TEST(BuildConstants, ProjectFileFolder)
{
    // Both kinds of slash end the folder, and the slash itself is dropped, which turns
    // "D:\\App.rv2" into "D:" and "/App.rv2" into an empty text. A path without a slash gives
    // "C:\\".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "C:\\"},
        {"App.rv2", "C:\\"},
        {"D:\\Work\\App.rv2", "D:\\Work"},
        {"D:\\App.rv2", "D:"},
        {"/home/ann/App.rv2", "/home/ann"},
        {"/App.rv2", ""},
    };
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(CBuildConstants::GetProjectFileFolder(path), folder) << path;
}

TEST(BuildConstants, ProjectConstantsComeFirstWithTypeTen)
{
    CRVBuildData build;
    AddConstant(build, "#VERSION#", "1.2");
    // This name collides with a built-in one. The project's entry keeps its second place in the
    // list but ends with the built-in value.
    AddConstant(build, "#WINDIR#", "C:\\Windows");
    AddConstant(build, "#OUT#", "#PROJECTFILEDIR#\\out");
    CSessionVarList list;
    // Build starts by emptying the list, so this entry must not show up among the expected names.
    list.SetVar("%Stale%", "gone", kSessionVarBuiltIn);

    CBuildConstants::Build(list, build, "/opt/rv", "/p/App.rv2");

    std::vector<std::string> expected = {"#VERSION#", "#WINDIR#", "#OUT#"};
    std::vector<std::string> builtIns = kBuiltInOrder;
    // The colliding name already stands among the project's three, so it is taken out here: 3 + 17
    // names are expected, without a duplicate.
    builtIns.erase(std::find(builtIns.begin(), builtIns.end(), "#WINDIR#"));
    expected.insert(expected.end(), builtIns.begin(), builtIns.end());
    EXPECT_EQ(Names(list), expected);
    // The built-in constants get the project type as well, not kSessionVarBuiltIn.
    for (const auto& var : list.GetVars())
        EXPECT_EQ(var->m_nType, kSessionVarProject) << var->m_strName;
    EXPECT_EQ(list.GetValue("#VERSION#"), "1.2");
    // The built-in value replaces the project's own.
    EXPECT_EQ(list.GetValue("#WINDIR#"), "");
    // Values are stored as given and expanded when used.
    EXPECT_EQ(list.GetValue("#OUT#"), "#PROJECTFILEDIR#\\out");
    // The inserted value names another constant and is expanded in turn: "#OUT#" becomes
    // "#PROJECTFILEDIR#\\out", then "/p\\out".
    EXPECT_EQ(list.Expand("#OUT#"), "/p\\out");
}

TEST(BuildConstants, AscConstantsStandForOneCharacter)
{
    // The value is read as a leading number and its low byte becomes the character: 321 - 256 and
    // -191 + 256 both give 65, "A". Text after the digits is ignored, and no number counts as 0,
    // which gives an empty value. The name must begin with "#ASC" in either case; the last two
    // names do not, so they keep their plain value.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"#ASC34#", "34", "\""},
        {"#ASC0#", "0", ""},
        {"#ASC321#", "321", "A"},
        {"#asc65#", "65", "A"},
        {"#Asc9#", " 9", "\t"},
        {"#ASCX#", "66abc", "B"},
        {"#ASCN#", "-191", "A"},
        {"#ASCT#", "text", ""},
        {"#ASCE#", "", ""},
        {"#ASCH#", "233", "\xE9"},
        {"#ASCBIG#", "99999999999999999999", "\xFF"},
        {"#AS65#", "65", "65"},
        {"ASC65", "65", "65"},
    };
    for (const auto& [name, value, expected] : cases) {
        CRVBuildData build;
        AddConstant(build, name, value);
        CSessionVarList list;
        CBuildConstants::Build(list, build, "", "");
        // The constant must be in the list even where its value comes out empty, as for "#ASC0#".
        ASSERT_NE(list.Find(name), nullptr) << name;
        EXPECT_EQ(list.GetValue(name), expected) << name << " = " << value;
    }
}

TEST(BuildConstants, SelfNamingConstantsEndWithinThePassBound)
{
    CRVBuildData build;
    AddConstant(build, "#LOOP#", "x#LOOP#");
    AddConstant(build, "#PING#", "#PONG#");
    AddConstant(build, "#PONG#", "#PING#");
    CSessionVarList list;
    CBuildConstants::Build(list, build, "", "");

    const std::string loop = list.Expand("#LOOP#");
    // Each pass puts one more "x" in front and leaves the name in place, so only the bound ends
    // it. A bound of 3 would give "xxx#LOOP#".
    EXPECT_EQ(loop, std::string(CSessionVarList::kMaxExpandPasses, 'x') + "#LOOP#");
    // A whole pass turns "#PING#" into "#PONG#" and back, so it ends as a pass without change.
    EXPECT_EQ(list.Expand("#PING#"), "#PING#");
}

namespace {

class BuildConstantsNamesTest : public TempTree {
protected:
    std::string GlobalsPath() const { return P("Data/_globalvars.xml"); }
};

} // namespace

TEST_F(BuildConstantsNamesTest, OfferedNamesInTheirOrder)
{
    // The middle entry has no name and must add nothing to the result.
    Write("Data/_globalvars.xml",
          "<Globals>\r\n<GlobalVar><Name>_SourceFolder</Name><Hint>h</Hint></GlobalVar>\r\n"
          "<GlobalVar><Hint>no name</Hint></GlobalVar>\r\n"
          "<GlobalVar><Name>_WindowsFolder</Name></GlobalVar>\r\n</Globals>\r\n");
    CSessionVarList sessionVars;
    sessionVars.SetVar("%ProductName%", "P", kSessionVarProject);
    sessionVars.SetVar("%WindowsFolder%", "", kSessionVarBuiltIn);
    CRVBuildData build;
    AddConstant(build, "#VERSION#", "1");
    CGlobalVarNames globals(GlobalsPath());
    // An entry put in beforehand shows that names are appended rather than replaced.
    std::vector<std::string> names = {"kept"};

    CBuildConstants::AppendVariableNames(names, sessionVars, build, globals);

    // Session variables come first in list order, then the built-in constants sorted by name, then
    // the project's constants, then the global names. "#EUROPEANDATE#" is not among the offered
    // names, although Build adds it.
    const std::vector<std::string> expected = {
        "kept", "%ProductName%", "%WindowsFolder%",
        "#COMMONFILESDIR#", "#CURRENTDAY#", "#CURRENTHOUR#", "#CURRENTHOUR2#", "#CURRENTMINUTE#",
        "#CURRENTMONTH#", "#CURRENTMONTH2#", "#CURRENTSECOND#", "#CURRENTYEAR#", "#DATE#",
        "#ISODATE#", "#JULIANDATE#", "#PROGRAMFILESDIR#", "#PROJECTFILEDIR#", "#RVDIR#",
        "#SYSDIR#", "#WINDIR#", "#VERSION#", "_SourceFolder", "_WindowsFolder"};
    EXPECT_EQ(names, expected);
}

TEST_F(BuildConstantsNamesTest, GlobalNamesAreCachedOnceFound)
{
    // The same object is used to the end, because the cache under test lives in it.
    CGlobalVarNames globals(GlobalsPath());
    // Missing, broken or empty files give nothing and are read again next time.
    EXPECT_TRUE(globals.GetNames().empty());
    Write("Data/_globalvars.xml", "<Globals><GlobalVar><Name>_A</Name>");
    EXPECT_TRUE(globals.GetNames().empty());
    Write("Data/_globalvars.xml", "<Other><GlobalVar><Name>_A</Name></GlobalVar></Other>");
    EXPECT_TRUE(globals.GetNames().empty());
    Write("Data/_globalvars.xml", "<Globals><GlobalVar><Name>_A</Name></GlobalVar></Globals>");
    EXPECT_EQ(globals.GetNames(), std::vector<std::string>{"_A"});
    // Once names were found, the file is not read again.
    Write("Data/_globalvars.xml", "<Globals><GlobalVar><Name>_B</Name></GlobalVar></Globals>");
    EXPECT_EQ(globals.GetNames(), std::vector<std::string>{"_A"});
}
