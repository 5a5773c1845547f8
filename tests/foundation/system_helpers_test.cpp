/*
 * Checks a group of small system services: version comparison, wildcard matching, unique names,
 * system identification, folder lookup and opening documents. The pure text functions run through
 * tables of inputs and expected results, and a failing row prints its input. Tests that depend on
 * the machine either compare with what the system itself reports or replace the surroundings:
 * environment variables are set and later restored, a recording notifier collects messages, and a
 * fake runner collects opener commands. The last tests start real, harmless processes, so they
 * need the usual command line tools, and one of them takes seconds to finish.
 */
#include "foundation/native_path.h"
#include "foundation/notifier.h"
#include "foundation/os_version_info.h"
#include "foundation/shell_document_opener.h"
#include "foundation/folder_locations.h"
#include "foundation/unique_name_generator.h"
#include "foundation/user_administrator.h"
#include "foundation/version_string.h"
#include "foundation/wildcard_match.h"
#include "platform/shell_folders.h"
#include "platform/shell_open.h"
#include "platform/system_info.h"
#include "tests/support/recording_notifier.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(VersionString, CompareVersionStrings)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Missing parts count as zero, so "1.2" equals "1.2.0", and so does a part that is not wholly
    // a number: "1.x" equals "1.0", and the trailing space turns "1.2 " into 1.0. One leading v of
    // either case is dropped; the second in "VV1" makes that part zero. Parts compare as numbers,
    // so 10 beats 9, and too large a value is held at 2147483647 instead of wrapping.
    const Case cases[] = {
        {"1.2", "1.2.0", 0},      {"1.2", "1.2.1", -1},   {"V2.0", "1.9.9", 1},
        {"v1.0", "V1.0", 0},      {"1.10", "1.9", 1},     {"1.x", "1.0", 0},
        {"-1", "0", -1},          {"", "0.0", 0},         {"2.0.1", "2.0.1.0", 0},
        {"1..2", "1.0.2", 0},     {"+3", "3", 0},         {"99999999999", "2147483647", 0},
        {"VV1", "0", 0},          {"1.2 ", "1.0", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareVersionStrings(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, which catches a comparison that treats its
        // two sides differently; an expected 0 stays 0.
        EXPECT_EQ(CompareVersionStrings(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(VersionString, ReadsAtMostTwoHundredParts)
{
    // Builds 250 zero parts, 50 more than the parser keeps, so the digit appended below lands well
    // past the limit.
    std::string many;
    for (int i = 0; i < 250; ++i)
        many += "0.";
    EXPECT_EQ(ParseVersionString(many).size(), 200u);
    // A difference beyond the two hundredth part is not seen.
    EXPECT_EQ(CompareVersionStrings(many + "1", many + "0"), 0);
    // A minus sign within a later part is read as a sign, and the unreadable "x" still takes up a
    // place as 0, so the parts after it would not shift.
    EXPECT_EQ(ParseVersionString("3.-4.x"), (std::vector<int>{3, -4, 0}));
}

TEST(VersionString, IsNumericText)
{
    // A sign on its own passes, and so does a point with no digit before it.
    for (const char* yes : {"12", "+3", "-.5", "1.5", "-", "+", ".5", "0"})
        EXPECT_TRUE(IsNumericText(yes)) << yes;
    // A point needs a digit after it, a second point or sign is refused, and spaces are not
    // trimmed on either side.
    for (const char* no : {"", "1.", "1.2.3", "1a", "12 ", " 12", ".", "1-2", "--1"})
        EXPECT_FALSE(IsNumericText(no)) << no;
}

TEST(WildcardMatch, MatchesAsDocumented)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool expected;
    };
    // Letter case is ignored for plain characters, inside ranges and for accented single-byte
    // letters such as 0xE9 and 0xC9. The odd sets are pinned too: "[-9]" has no lower bound and
    // takes "5", while "[a-]" takes "a" but not "b". An unclosed "[abc" matches even "x", yet an
    // unclosed "[a-" does not match "b". In "[]]" the first bracket closes the set at once, so
    // "a]" fails.
    const Case cases[] = {
        {"Report.TXT", "*.txt", true}, {"abc", "a?c", true},       {"abc", "a?", false},
        {"b", "[a-c]", true},          {"b", "[A-C]", true},       {"", "*", true},
        {"x", "[abc", true},           {"", "", true},             {"a", "", false},
        {"", "?", false},              {"", "[a]", false},         {"d", "[a-c]", false},
        {"b", "[ab]", true},           {"c", "[ab]", false},       {"5", "[-9]", true},
        {"b", "[a-]", false},          {"a", "[a-]", true},        {"b", "[a-", false},        {"xc", "x[ab]c", false},
        {"abXcd", "ab*cd", true},      {"abcd", "*b*d", true},     {"abcd", "*b*e", false},
        {"aaab", "*a*a*b", true},      {"mississippi", "m*iss*ppi", true},
        {"a]", "[]]", false},          {"\xE9T\xC9", "\xC9t\xE9", true},
        {"b", "[a-c]x", false},        {"bx", "[a-c]*", true},      {"ab", "*?", true},
        {"k", "[a-ck-m]", true},       {"abc", "***", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch(c.text, c.pattern), c.expected) << c.text << " ~ " << c.pattern;
}

TEST(WildcardMatch, ManyStarsDoNotBacktrackWithoutEnd)
{
    // The final "*b" can never match a text of 5000 a's. A matcher that retries the position of
    // all 30 earlier stars would face an enormous number of combinations, so this test would seem
    // to hang rather than fail.
    std::string text(5000, 'a');
    std::string pattern;
    for (int i = 0; i < 30; ++i)
        pattern += "*a";
    EXPECT_FALSE(WildcardMatch(text, pattern + "*b"));
    EXPECT_TRUE(WildcardMatch(text, pattern + "*"));
}

TEST(UniqueNameGenerator, MakesNamesUniqueIgnoringCase)
{
    struct Case {
        const char* name;
        std::vector<std::string> taken;
        const char* expected;
    };
    // A free name comes back unchanged. A taken one counts on from its own number: "List 09" tries
    // 10, finds it taken and gives 11. The number must follow the separator, so "2024" and
    // "Script01" gain a new suffix instead. "Script 7" is read as 7 but written with two digits as
    // 08, and the ten-digit number is not treated as a counter. The result keeps the spelling of
    // the requested name, not that of the taken one.
    const Case cases[] = {
        {"Script", {"Script", "Script 01"}, "Script 02"},
        {"Script 01", {"Script 01"}, "Script 02"},
        {"Script 01", {"Other"}, "Script 01"},
        {"2024", {"2024"}, "2024 01"},
        {"script", {"SCRIPT", "Script 01", "script 02"}, "script 03"},
        {"List 09", {"list 09", "List 10"}, "List 11"},
        {"Script 7", {"Script 7"}, "Script 08"},
        {"Script01", {"Script01"}, "Script01 01"},
        {"New List 01", {}, "New List 01"},
        {"Big 1234567890", {"Big 1234567890"}, "Big 1234567890 01"},
        {"", {""}, " 01"},
    };
    // The arguments are the text before the number, the text after it and the least number of
    // digits, which gives "Script 02" here.
    CUniqueNameGenerator generator(" ", "", 2);
    for (const Case& c : cases)
        EXPECT_EQ(generator.MakeUniqueName(c.name, c.taken), c.expected) << c.name;

    // Without arguments the number is put in brackets and not padded, and an existing bracketed
    // number is counted on: "Name [4]" becomes "Name [5]".
    CUniqueNameGenerator brackets;
    EXPECT_EQ(brackets.MakeUniqueName("Name", {"Name", "Name [1]"}), "Name [2]");
    EXPECT_EQ(brackets.MakeUniqueName("Name [4]", {"Name [4]"}), "Name [5]");
    // A least width of 1 leaves the number unpadded, so 1 is followed by 2 and not 02.
    CUniqueNameGenerator servers(" ", "", 1);
    EXPECT_EQ(servers.MakeUniqueName("Ravolin Server 1", {"ravolin server 1"}), "Ravolin Server 2");
}

TEST(OSVersionInfo, NamesWindowsFamilies)
{
    struct Case {
        uint32_t platform, major, minor;
        const char* name;
        // Points to the one flag that must be set for this version; null means that none may be.
        bool COSVersionInfo::*flag;
    };
    // Both the platform and the version number decide: major 4 gives Windows 95 on platform 1 but
    // Windows NT 4 on platform 2. Minor numbers are not in order of family either, as 5.1 and 5.3
    // are both XP while 5.2 is the server family.
    const Case cases[] = {
        {1, 3, 95, "Windows 95", &COSVersionInfo::m_bIsWin95},
        {1, 4, 0, "Windows 95", &COSVersionInfo::m_bIsWin95},
        {1, 4, 10, "Windows 98", &COSVersionInfo::m_bIsWin98},
        {1, 4, 90, "Windows ME", &COSVersionInfo::m_bIsWinME},
        {2, 3, 51, "Windows NT 3", &COSVersionInfo::m_bIsNT3},
        {2, 4, 0, "Windows NT 4", &COSVersionInfo::m_bIsNT4},
        {2, 5, 0, "Windows 2000", &COSVersionInfo::m_bIsWin2000},
        {2, 5, 1, "Windows XP", &COSVersionInfo::m_bIsWinXP},
        {2, 5, 3, "Windows XP", &COSVersionInfo::m_bIsWinXP},
        {2, 5, 2, "Windows Server,XP x64", &COSVersionInfo::m_bIsServerOrXP64},
        {2, 6, 1, "Windows Vista", &COSVersionInfo::m_bIsVista},
        {2, 10, 0, "Unknown OS", nullptr},
        {1, 5, 0, "Unknown OS", nullptr},
        {0, 3, 1, "Unknown OS", nullptr},
    };
    bool COSVersionInfo::*flags[] = {
        &COSVersionInfo::m_bIsWin95,  &COSVersionInfo::m_bIsWin98,   &COSVersionInfo::m_bIsWinME,
        &COSVersionInfo::m_bIsNT3,    &COSVersionInfo::m_bIsNT4,     &COSVersionInfo::m_bIsWin2000,
        &COSVersionInfo::m_bIsWinXP,  &COSVersionInfo::m_bIsServerOrXP64, &COSVersionInfo::m_bIsVista};
    for (const Case& c : cases) {
        COSVersionInfo info(c.platform, c.major, c.minor, 0x1234ABCD);
        EXPECT_EQ(info.m_strName, c.name) << c.platform << " " << c.major << "." << c.minor;
        // Goes through the whole list of flags rather than the expected one alone, so that a
        // version setting two families at once fails. For an unknown system the null pointer
        // equals no entry, and all must be false.
        for (auto flag : flags)
            EXPECT_EQ(info.*flag, flag == c.flag) << c.name;
        // On platform 1 just the low 16 bits of the build are kept, so 0x1234ABCD becomes 0xABCD;
        // on the other platforms it is kept whole.
        EXPECT_EQ(info.m_build, c.platform == 1 ? 0xABCDu : 0x1234ABCDu);
    }
}

TEST(OSVersionInfo, NamesTheRunningSystemFromUname)
{
    // Built without arguments, the object describes the machine the test runs on, so the expected
    // values are read from the system as well and not written down here.
    COSVersionInfo info;
    SystemRelease release;
    ASSERT_TRUE(GetSystemRelease(release));
    EXPECT_EQ(info.m_platform, COSVersionInfo::kPlatformLinux);
    EXPECT_EQ(info.m_strName, release.systemName + " " + release.release);
    EXPECT_EQ(info.m_major, release.major);
    EXPECT_FALSE(info.m_bIsVista || info.m_bIsWin95);

    struct Case {
        const char* text;
        unsigned major, minor, patch;
    };
    // Reading stops at the first character that does not fit, so "-18-amd64" is dropped, and a
    // fourth number is ignored. Missing numbers are 0, and an overlong one is held at 999999999.
    const Case cases[] = {{"6.1.0-18-amd64", 6, 1, 0}, {"5.15.153.1-microsoft", 5, 15, 153},
                          {"4", 4, 0, 0}, {"", 0, 0, 0}, {"10.0.99999999999", 10, 0, 999999999}};
    for (const Case& c : cases) {
        SystemRelease parsed;
        ParseReleaseNumbers(c.text, parsed);
        EXPECT_EQ(parsed.major, c.major) << c.text;
        EXPECT_EQ(parsed.minor, c.minor) << c.text;
        EXPECT_EQ(parsed.patch, c.patch) << c.text;
    }
}

TEST(UserAdministrator, IsTheRootUser)
{
    // The effective user id counts, not the real one, so a process raised to root by other means
    // is an administrator too.
    EXPECT_EQ(IsUserAdministrator(), ::geteuid() == 0);
    EXPECT_FALSE(GetCurrentUserName().empty());
}

namespace {

// Sets environment variables for one test and restores them afterwards.
class CEnvironmentScope {
public:
    // A null value unsets the variable. The same name may be set again in one test, since each
    // call saves the value it found.
    void Set(const char* name, const char* value)
    {
        // The text must be copied before the variable changes, because the pointer from getenv may
        // not survive setenv or unsetenv. An unset variable is saved as nullopt, which keeps it
        // apart from one set to empty text.
        const char* old = std::getenv(name);
        m_saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~CEnvironmentScope()
    {
        // Undoes the changes newest first. XDG_CONFIG_HOME, for example, is set twice in the
        // folder test: going backwards restores the value between the two calls and then the
        // original, while going forwards would leave the intermediate one behind.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

} // namespace

TEST(SpecialFolders, FollowTheXdgBaseDirectories)
{
    const CScratchFolder dirScratch("folders");
    fs::path dir = dirScratch.Path();
    std::string home = (dir / "home").string();
    CEnvironmentScope env;
    // The trailing slash must not show up as a double slash in the paths built from it.
    env.Set("HOME", (home + "/").c_str());
    env.Set("XDG_CONFIG_HOME", nullptr);
    // The base directory rules accept absolute paths only, so this value must lead to the same
    // result as an unset variable.
    env.Set("XDG_DATA_HOME", "relative/is/ignored");
    // The first absolute entry is taken and its trailing slash removed, which gives
    // "/etc/site-xdg"; the relative entry before it is passed over.
    env.Set("XDG_CONFIG_DIRS", "relative:/etc/site-xdg/:/etc/xdg");
    env.Set("TMPDIR", nullptr);

    struct Case {
        int folder;
        std::string expected;
    };
    // With no user-dirs.dirs file present, Documents falls back to the home folder itself but
    // Desktop to a folder below it. Numbers with no counterpart here, and negative ones, give
    // empty text.
    const Case defaults[] = {
        {kFolderAppData, home + "/.config"},
        {kFolderLocalAppData, home + "/.local/share"},
        {kFolderFonts, home + "/.local/share/fonts"},
        {kFolderPrograms, home + "/.local/share/applications"},
        {kFolderDocuments, home},
        {kFolderDesktop, home + "/Desktop"},
        {kFolderProfile, home},
        {kFolderCommonAppData, "/etc/site-xdg"},
        {11, ""}, // the Start menu
        {38, ""}, // program files
        {-1, ""},
    };
    for (const Case& c : defaults)
        EXPECT_EQ(GetSpecialFolderPath(c.folder), c.expected) << c.folder;
    EXPECT_EQ(GetAppDataFolder(), home + "/.config");
    EXPECT_EQ(GetCommonAppDataFolder(), "/etc/site-xdg");
    EXPECT_EQ(GetTempFolderPath(), "/tmp");

    std::string config = (dir / "config").string();
    fs::create_directories(config);
    // Each entry covers one rule of reading: $HOME is expanded, the later of two Documents lines
    // wins, and a relative path is ignored so that the caller's fallback applies. The last line
    // holds a zero byte, hence the explicit length of 30, without which the text would end there.
    // That line must be skipped, leaving the earlier Desktop entry in force.
    std::ofstream(config + "/user-dirs.dirs")
        << "# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
        << "XDG_DOCUMENTS_DIR=\"$HOME/Old\"\nXDG_DOCUMENTS_DIR=\"/data/docs/\"\n"
        << "XDG_MUSIC_DIR=\"relative\"\n"
        << std::string("XDG_DESKTOP_DIR=\"$HOME/De\0sk\"\n", 30);
    env.Set("XDG_CONFIG_HOME", config.c_str());
    env.Set("XDG_DATA_HOME", "/srv/data");
    // Unset again, so the lookup has to fall back to the standard "/etc/xdg".
    env.Set("XDG_CONFIG_DIRS", nullptr);
    env.Set("TMPDIR", "/var/tmp/");
    EXPECT_EQ(GetAppDataFolder(), config);
    EXPECT_EQ(GetSpecialFolderPath(kFolderLocalAppData), "/srv/data");
    EXPECT_EQ(GetSpecialFolderPath(kFolderDesktopDirectory), home + "/Schreibtisch");
    EXPECT_EQ(GetSpecialFolderPath(kFolderDocuments), "/data/docs");
    EXPECT_EQ(GetXdgUserDir("MUSIC", "Music"), home + "/Music");
    EXPECT_EQ(GetCommonAppDataFolder(), "/etc/xdg");
    EXPECT_EQ(GetTempFolderPath(), "/var/tmp");
    fs::remove_all(dir);
}

namespace {

// Records the opener commands instead of running them.
struct FakeRunner {
    // A pointer, so that a copy of the runner still adds to the test's own list, even from the
    // const call operator. The list must outlive the opener that holds the runner.
    std::vector<std::vector<std::string>>* calls;
    int result;
    int operator()(const std::vector<std::string>& argv) const
    {
        calls->push_back(argv);
        return result;
    }
};

} // namespace

TEST(ShellDocumentOpener, OpensExistingFilesWithXdgOpen)
{
    const CScratchFolder dirScratch("opener");
    fs::path dir = dirScratch.Path();
    fs::path doc = dir / "-Guide.pdf";
    std::ofstream(doc) << "%PDF";
    CRecordingNotifier notifier;
    const ScopedService<INotifier> notifierScope(notifier);

    std::vector<std::vector<std::string>> calls;
    CShellDocumentOpener opener(FakeRunner{&calls, kShellOpenSucceeded});
    EXPECT_TRUE(opener.OpenDocument(doc, "Guide", true));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", doc.string()}));
    EXPECT_TRUE(notifier.m_shown.empty());

    // A relative path is made absolute, so a name beginning with '-' is never an option.
    fs::path previous = fs::current_path();
    // The working folder belongs to the whole process, so it is put back right after the call and
    // before any ASSERT that could leave the test early.
    fs::current_path(dir);
    calls.clear();
    EXPECT_TRUE(opener.OpenDocument("-Guide.pdf", "", false));
    fs::current_path(previous);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0][1], doc.string());

    // Shares the notifier and the call list with the opener above, so the message counts from here
    // on run over both.
    CShellDocumentOpener failing(FakeRunner{&calls, kShellOpenNoAssociation});
    EXPECT_FALSE(failing.OpenDocument(doc, "", true));
    ASSERT_EQ(notifier.m_shown.size(), 1u);
    // With an empty document kind the message falls back to "PDF Document".
    EXPECT_EQ(notifier.m_shown[0],
              "Error: Failed to open PDF Document:\r\n\r\n"
              "Windows cannot find a PDF file viewer on your system.\r\n"
              "You can download Adobe Acrobat Reader for free from:\r\n"
              "https://get.adobe.com/reader/");

    calls.clear();
    EXPECT_FALSE(failing.OpenDocument(dir / "missing.pdf", "Manual", true));
    // A missing file is noticed before the runner is called, so the "file not found" text cannot
    // come from the runner's result.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(failing.GetErrorText(), "File not found: " + (dir / "missing.pdf").string());
    EXPECT_EQ(notifier.m_shown.back(),
              "Error: Failed to open Manual:\r\n\r\nFile not found: " + (dir / "missing.pdf").string());

    // The last argument switches the message off but not the failure: the call still returns
    // false, and the count stays at the two messages shown before.
    EXPECT_FALSE(failing.OpenDocument(dir / "missing.pdf", "Manual", false));
    EXPECT_EQ(notifier.m_shown.size(), 2u);
    fs::remove_all(dir);
}

// Where no program is set to open a folder or a page, the message names it; the reader text is
// for PDF documents only.
TEST(ShellDocumentOpener, NoProgramNamesTheFileOrFolder)
{
    const CScratchFolder scratch("opener");
    // The name is UTF-8 on disk, with two bytes for the accented letter, while messages carry the
    // converted single-byte form.
    fs::path output = scratch.Path() / "Caf\xC3\xA9 Output";
    fs::create_directories(output);
    std::ofstream(output / "Report.htm") << "<html>";
    std::ofstream(output / "Guide.PDF") << "%PDF";
    CRecordingNotifier notifier;
    const ScopedService<INotifier> notifierScope(notifier);
    const std::string shown = DisplayPath(output.string());
    const struct {
        fs::path path;
        const char* kind;
        std::string message;
    } cases[] = {
        {output, "output folder", "Error: Failed to open output folder:\r\n\r\nNo program is set to open " + shown + "."},
        {output / "Report.htm", "publish report",
         "Error: Failed to open publish report:\r\n\r\nNo program is set to open " + shown + "/Report.htm."},
        {output / "Guide.PDF", "Guide",
         "Error: Failed to open Guide:\r\n\r\n" + CShellDocumentOpener::GetFailureText(31)},
    };
    // Both codes must lead to the same messages, with the kind of file choosing the text. The
    // upper-case ".PDF" still counts as a PDF document.
    for (int code : {kShellOpenNoAssociation, 27}) {
        std::vector<std::vector<std::string>> calls;
        CShellDocumentOpener opener(FakeRunner{&calls, code});
        for (const auto& c : cases) {
            EXPECT_FALSE(opener.OpenDocument(c.path, c.kind, true));
            EXPECT_EQ(notifier.m_shown.back(), c.message) << code;
        }
    }
    EXPECT_NE(shown.find("Caf\xE9 Output"), std::string::npos) << "shown in Windows-1252";
}

TEST(ShellDocumentOpener, FailureTexts)
{
    // Neighbouring codes share one text, and codes without a text of their own, below or above the
    // known ones, give "Unknown".
    const std::pair<int, const char*> cases[] = {
        {0, "The operating system is out of memory or resources."},
        {8, "The operating system is out of memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified file was not found."},
        {5, "You do not have access permission to open that file."},
        {11, "The .exe file is invalid (non-Win32\xAE .exe or error in .exe image)."},
        {26, "The document is already in use and is locked by another user."},
        {28, "DDE Error"}, {29, "DDE Error"}, {30, "DDE Error"},
        {1, "Unknown"}, {32, "Unknown"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(CShellDocumentOpener::GetFailureText(code), text) << code;
    EXPECT_EQ(CShellDocumentOpener::GetFailureText(27), CShellDocumentOpener::GetFailureText(31));
}

TEST(ShellOpen, MapsOpenerOutcomesToShellResults)
{
    EXPECT_EQ(ShellOpenResultFromExitCode(0), kShellOpenSucceeded);
    EXPECT_EQ(ShellOpenResultFromExitCode(1), kShellOpenFailed);
    EXPECT_EQ(ShellOpenResultFromExitCode(2), kShellOpenFileNotFound);
    // Exit codes 3 and 4 are merged: whether a needed tool is missing or the action failed, the
    // user is told that no program could open the file.
    EXPECT_EQ(ShellOpenResultFromExitCode(3), kShellOpenNoAssociation);
    EXPECT_EQ(ShellOpenResultFromExitCode(4), kShellOpenNoAssociation);
    // ENOENT here means that the opener program itself could not be found, not the document, so it
    // must not become "file not found".
    EXPECT_EQ(ShellOpenResultFromStartError(ENOENT), kShellOpenNoAssociation);
    EXPECT_EQ(ShellOpenResultFromStartError(EACCES), kShellOpenAccessDenied);
    EXPECT_EQ(ShellOpenResultFromStartError(ENOMEM), kShellOpenOutOfMemory);

    // The runner starts programs from an argument vector; harmless programs stand in for the
    // opener here.
    EXPECT_EQ(RunShellOpenCommand({"true"}), kShellOpenSucceeded);
    // Takes the whole path from a real exit status to the shell result, here 2 to "file not
    // found".
    EXPECT_EQ(RunShellOpenCommand({"sh", "-c", "exit 2"}), kShellOpenFileNotFound);
    EXPECT_EQ(RunShellOpenCommand({"rv-no-such-opener-program"}), kShellOpenNoAssociation);
    // An empty vector names no program to start and must fail cleanly instead of reading a first
    // element.
    EXPECT_EQ(RunShellOpenCommand({}), kShellOpenFailed);
}

// A desktop that takes its time to give up: the opener's own answer counts, however late it
// comes; only a cancel or the bound stop the wait, and the opener then counts as having gone on.
TEST(ShellOpen, WaitsForASlowOpenerUntilItEnds)
{
    // Exit code 3 after six seconds must still be reported, so a wait that gave up sooner and
    // assumed success would fail here.
    EXPECT_EQ(RunShellOpenCommand({"sh", "-c", "sleep 6; exit 3"}), kShellOpenNoAssociation);

    // Already non-zero before the start, so the wait ends early instead of lasting the 30 seconds
    // of the sleeping program.
    std::atomic<int> cancel{1};
    EXPECT_EQ(RunShellOpenCommand({"sleep", "30"}, &cancel), kShellOpenSucceeded);
    // No cancel flag this time, so the 50 millisecond bound alone ends the wait; a program still
    // running then counts as a success.
    EXPECT_EQ(RunShellOpenCommand({"sleep", "30"}, nullptr, std::chrono::milliseconds(50)), kShellOpenSucceeded);
}
