/*
 * Tests the registry stores and the parser for Wine's registry files. Fixture text goes either
 * straight into a parser, whose tree is then walked through nodes, or into files in a scratch
 * prefix that a store reads and serves through Win32-style calls. The in-memory store and the Wine
 * store are both checked through one listing helper, so they must give the same order, types and
 * raw bytes. The Wine store has to read its files before it is queried, and again once one of them
 * changes.
 */
#include "platform/memory_registry_store.h"
#include "platform/wine_registry_parser.h"
#include "platform/wine_registry_store.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Everything a key shows through the store: its sub keys' names, then "name=type:data" per value.
std::vector<std::string> Listing(CRegistryStore& store, HKEY root, const std::string& path)
{
    std::vector<std::string> lines;
    HKEY key = 0;
    // An empty path opens the root itself, so a key that exists but is empty gives an empty list,
    // while an absent one gives the marker line.
    if (store.RegOpenKey(root, path, &key) != ERROR_SUCCESS)
        return {"<missing>"};
    std::string name;
    // Indexes run from 0 until a call stops succeeding, so the lines keep the store's own order,
    // which the expectations rely on.
    for (uint32_t i = 0; store.RegEnumKey(key, i, &name) == ERROR_SUCCESS; ++i)
        lines.push_back("[" + name + "]");
    uint32_t type = 0;
    std::string data;
    // The unnamed default value has an empty name, so its line starts with "=", as in "=1:dflt"
    // for type 1, REG_SZ.
    for (uint32_t i = 0; store.RegEnumValue(key, i, &name, &type, &data) == ERROR_SUCCESS; ++i)
        lines.push_back(name + "=" + std::to_string(type) + ":" + data);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and can't be
    // used in a function that returns one.
    EXPECT_EQ(store.RegCloseKey(key), ERROR_SUCCESS);
    return lines;
}

using Lines = std::vector<std::string>;

// Four backslashes here are two in the file and one separator in the key path. "Profile" is stored
// under ControlSet001 alone; CurrentControlSet holds nothing but the link value, whose data runs
// over continued lines.
constexpr char kSystemReg[] =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "#arch=win64\n"
    "\n"
    "[Software\\\\Classes\\\\.txt] 1700000000\n"
    "#time=1d9a1b2c3d4e5f6\n"
    "@=\"txtfile\"\n"
    "\n"
    "[System\\\\ControlSet001\\\\Hardware Profiles\\\\Current\\\\Software] 1700000000\n"
    "\"Profile\"=\"one\"\n"
    "\n"
    "[System\\\\CurrentControlSet] 1700000000\n"
    "#link\n"
    "\"SymbolicLinkValue\"=hex(6):5c,00,52,00,65,00,67,00,69,00,73,00,74,00,72,00,79,00,5c,00,4d,00,\\\n"
    "  61,00,63,00,68,00,69,00,6e,00,65,00,5c,00,53,00,79,00,73,00,74,00,65,00,6d,00,5c,00,43,00,6f,\\\n"
    "  00,6e,00,74,00,72,00,6f,00,6c,00,53,00,65,00,74,00,30,00,30,00,31,00\n";

// This file uses CRLF line ends where the other fixture uses LF, including after the backslash
// that continues "Multi", so both line ends have to parse alike.
constexpr char kUserReg[] =
    "WINE REGISTRY Version 2\r\n"
    ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\r\n"
    "\r\n"
    "[Software\\\\Acme] 1700000000\r\n"
    "@=\"default \\\"quoted\\\" C:\\\\dir\"\r\n"
    "\"Expand\"=str(2):\"%SystemRoot%\\\\x\"\r\n"
    "\"Multi\"=hex(7):61,00,00,00,62,00,\\\r\n"
    "  00,00,00,00\r\n"
    "\"Euro\"=\"\\x20ac \\x4e2d\"\r\n"
    "\"Count\"=dword:0000000a\r\n"
    "\"Bytes\"=hex:0a,ff\r\n";

} // namespace

TEST(RegistryStore, MemoryStoreEnumeratesKeysAndValuesAsWin32Does)
{
    CMemoryRegistryStore store;
    ASSERT_TRUE(store.RegCreateKey(HKEY_CURRENT_USER, "Software\\Acme\\Tools"));
    // The length is given because a std::string built from a plain literal stops at the first NUL,
    // and the terminator is part of the stored data.
    ASSERT_TRUE(store.RegSetValue(HKEY_CURRENT_USER, "Software\\Acme", "", REG_SZ, std::string("dflt\0", 5)));
    ASSERT_TRUE(store.RegSetValue(HKEY_CURRENT_USER, "Software\\Acme", "Size", REG_DWORD, std::string("\x0a\0\0\0", 4)));
    // Key and value names match in any case. This write replaces the data of "Size" but keeps its
    // first spelling, so the listing below shows "Size" once, with 0x0b.
    ASSERT_TRUE(store.RegSetValue(HKEY_CURRENT_USER, "software\\ACME", "size", REG_DWORD, std::string("\x0b\0\0\0", 4)));
    // A 256-character key name is refused, and so is a root handle that names no hive. The root
    // listing below shows that nothing was left behind in the current user's hive.
    EXPECT_FALSE(store.RegCreateKey(HKEY_CURRENT_USER, std::string(256, 'k')));
    EXPECT_FALSE(store.RegCreateKey(12345, "Software"));

    EXPECT_EQ(Listing(store, HKEY_CURRENT_USER, ""), Lines{"[Software]"});
    EXPECT_EQ(Listing(store, HKEY_CURRENT_USER, "SOFTWARE\\acme"),
              (Lines{"[Tools]", std::string("=1:dflt\0", 8), std::string("Size=4:\x0b\0\0\0", 11)}));
    EXPECT_EQ(Listing(store, HKEY_LOCAL_MACHINE, "Software"), Lines{"<missing>"});

    HKEY key = 0;
    ASSERT_EQ(store.RegOpenKey(HKEY_CURRENT_USER, "Software", &key), ERROR_SUCCESS);
    // Opens relative to a handle already open, not only to a predefined root.
    HKEY sub = 0;
    ASSERT_EQ(store.RegOpenKey(key, "Acme", &sub), ERROR_SUCCESS);
    uint32_t type = 0;
    std::string data;
    EXPECT_EQ(store.RegQueryValue(sub, "", &type, &data), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(store.RegQueryValue(sub, "Missing", &type, &data), ERROR_FILE_NOT_FOUND);
    // The key has the one sub key "Tools" at index 0, so index 1 is the first past the end.
    EXPECT_EQ(store.RegEnumKey(sub, 1, &data), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(store.RegCloseKey(sub), ERROR_SUCCESS);
    // Once closed, a handle is rejected by a second close and by enumeration, while its parent
    // handle stays open and closes normally afterwards.
    EXPECT_EQ(store.RegCloseKey(sub), ERROR_INVALID_HANDLE);
    EXPECT_EQ(store.RegEnumKey(sub, 0, &data), ERROR_INVALID_HANDLE);
    EXPECT_EQ(store.RegCloseKey(key), ERROR_SUCCESS);
}

TEST(RegistryStore, WineFileGivesItsKeysValuesAndTypes)
{
    CWineRegistryParser parser;
    ASSERT_TRUE(parser.Parse(kUserReg)) << parser.GetErrorLine() << ": " << parser.GetError();
    // The file writes \\User\\S-1-...; the leading backslashes are dropped and the doubled
    // separator becomes a single one.
    EXPECT_EQ(parser.GetRelativeTo(), "User\\S-1-5-21-0-0-0-1000");
    CRegistryRoots roots;
    const CRegistryNode acme = roots.Open(parser.GetRoot(), "software\\acme");
    ASSERT_TRUE(acme);
    // The rows stand in file order because they are compared by index. Text types carry a trailing
    // NUL.
    const struct {
        const char* name;
        uint32_t type;
        std::string data;
    } cases[] = {
        {"", REG_SZ, std::string("default \"quoted\" C:\\dir\0", 24)},
        {"Expand", REG_EXPAND_SZ, std::string("%SystemRoot%\\x\0", 15)},
        {"Multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
        {"Euro", REG_SZ, std::string("\x80 ?\0", 4)},
        {"Count", REG_DWORD, std::string("\x0a\0\0\0", 4)},
        {"Bytes", REG_BINARY, "\x0a\xff"},
    };
    // Fatal, since the loop below reads values by index up to this count.
    ASSERT_EQ(acme.GetValueCount(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const SRegistryValue value = acme.GetValue(i);
        EXPECT_EQ(value.m_strName, cases[i].name);
        EXPECT_EQ(value.m_nType, cases[i].type) << cases[i].name;
        EXPECT_EQ(value.m_Data, cases[i].data) << cases[i].name;
    }
}

// Thousands of sibling keys, a key whose header comes back later in the file and a value set twice:
// every key is found by any case of its name, sub keys and values read in the order the file first
// gave them, and the later value replaces the earlier in its place.
TEST(RegistryStore, WineFileWithManyKeysKeepsItsOrderAndFindsEachKey)
{
    constexpr int kKeys = 3000;
    std::string text = "WINE REGISTRY Version 2\n[Big] 1\n\"first\"=\"1\"\n";
    // The "Key N" level has no header of its own and must come into being from the path of its
    // "Sub" key. The number has a single digit, so key 1234 gets dword:4 and the bytes 04 00 00
    // 00.
    for (int i = 0; i < kKeys; ++i)
        text += "[Big\\\\Key " + std::to_string(i) + "\\\\Sub] 1\n\"n\"=dword:" + std::to_string(i % 10) + "\n";
    text += "[big] 1\n\"second\"=\"2\"\n\"FIRST\"=\"3\"\n";
    CWineRegistryParser parser;
    ASSERT_TRUE(parser.Parse(text)) << parser.GetErrorLine() << ": " << parser.GetError();
    CRegistryRoots roots;
    const CRegistryNode big = roots.Open(parser.GetRoot(), "BIG");
    ASSERT_TRUE(big);
    ASSERT_EQ(big.GetSubKeyCount(), static_cast<size_t>(kKeys));
    for (int i = 0; i < kKeys; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(big.GetSubKey(static_cast<size_t>(i)).GetName(), "Key " + std::to_string(i));
        const CRegistryNode sub = roots.Open(big, "KEY " + std::to_string(i) + "\\sub");
        ASSERT_TRUE(sub);
        ASSERT_EQ(sub.GetValueCount(), 1u);
        EXPECT_EQ(sub.GetValue(0).m_Data, std::string({static_cast<char>(i % 10), 0, 0, 0}));
    }
    // Names run from "Key 0" to "Key 2999", so "Key 3000" is the nearest name that must not be
    // found.
    EXPECT_FALSE(roots.Open(big, "Key " + std::to_string(kKeys)));
    ASSERT_EQ(big.GetValueCount(), 2u);
    EXPECT_EQ(big.GetValue(0).m_strName, "first");
    EXPECT_EQ(big.GetValue(0).m_Data, std::string("3\0", 2));
    EXPECT_EQ(big.GetValue(1).m_strName, "second");
}

TEST(RegistryStore, BrokenWineFilesNameTheirFirstBadLine)
{
    const std::string head = "WINE REGISTRY Version 2\n[A] 1\n";
    const struct {
        std::string text;
        size_t line;
    } cases[] = {
        {"REGEDIT4\n[A]\n", 1},
        {head + "\"x\"=\"open\n", 3},
        {head + "\"x\"=dword:123456789\n", 3},
        {head + "\"x\"=hex:0g\n", 3},
        {head + "\"x\"=hex:01,\\\n  02,zz\n\"y\"=\"ok\"\n", 4},
        {head + "\"x\" \"y\"\n", 3},
        {head + "[B\n", 3},
        {head + "[B] soon\n", 3},
        {head + "what\n", 3},
        {"WINE REGISTRY Version 2\n\"x\"=\"before any key\"\n", 2},
        {head + "[" + std::string(256, 'k') + "]\n", 3},
        // Cut in the middle of a value: the last line has no line end, or hexadecimal data
        // continues on a line that was cut away.
        {head + "\"x\"=dword:0000", 3},
        {head + "\"x\"=hex:01,0", 3},
        {head + "\"x\"=hex:01,02,\\\n", 4},
        {head + "\"x\"=hex:01,02,\\\n  03,", 4},
        {head + "\"x\"=\"whole\"\n\"y\"=\"ab", 4},
    };
    for (const auto& c : cases) {
        CWineRegistryParser parser;
        EXPECT_FALSE(parser.Parse(c.text)) << c.text;
        EXPECT_EQ(parser.GetErrorLine(), c.line) << c.text;
        EXPECT_FALSE(parser.GetError().empty());
    }
}

// A file cut anywhere at all never reads as a smaller whole one: either the cut falls between
// lines that stand on their own, or the file fails.
TEST(RegistryStore, WineFileCutAnywhereFailsOrKeepsWholeValues)
{
    const std::string text = kUserReg;
    for (size_t length = 1; length < text.size(); ++length) {
        const std::string cut = text.substr(0, length);
        CWineRegistryParser parser;
        // A failed parse is a right outcome for a cut, so only cuts that still parse are checked
        // further.
        if (!parser.Parse(cut))
            continue;
        // Only a cut between whole lines is not seen.
        EXPECT_TRUE(cut.back() == '\n' || cut.ends_with("\r\n\r")) << cut;
    }
}

TEST(RegistryStore, WinePrefixMapsItsFilesToTheHives)
{
    CScratchFolder prefix("wine_prefix");
    prefix.Write("system.reg", kSystemReg);
    prefix.Write("user.reg", kUserReg);
    prefix.Write("userdef.reg", "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\.Default\n\n[Control Panel] 1\n");
    CWineRegistryStore store(prefix.Path());
    ASSERT_TRUE(store.IsAvailable());
    ASSERT_TRUE(store.NeedsReading());
    EXPECT_EQ(store.Read(nullptr), std::vector<std::string>{});
    EXPECT_FALSE(store.NeedsReading());

    // The classes root is a view of Software\Classes in system.reg, and the current configuration
    // below is a view of the hardware profile in that same file.
    EXPECT_EQ(Listing(store, HKEY_CLASSES_ROOT, ".txt"), Lines{std::string("=1:txtfile\0", 11)});
    EXPECT_EQ(Listing(store, HKEY_LOCAL_MACHINE, "Software"), Lines{"[Classes]"});
    EXPECT_EQ(Listing(store, HKEY_CURRENT_CONFIG, "Software"), Lines{std::string("Profile=1:one\0", 14)});
    EXPECT_EQ(Listing(store, HKEY_CURRENT_USER, ""), Lines{"[Software]"});
    // The names under the users root come from each file's "relative to" line. The outer
    // parentheses keep the macro from splitting its argument at the comma inside the braces.
    EXPECT_EQ(Listing(store, HKEY_USERS, ""), (Lines{"[S-1-5-21-0-0-0-1000]", "[.Default]"}));
    EXPECT_EQ(Listing(store, HKEY_USERS, "S-1-5-21-0-0-0-1000\\Software"), Lines{"[Acme]"});
    EXPECT_EQ(Listing(store, HKEY_USERS, ".Default"), Lines{"[Control Panel]"});

    // A file that no longer parses is reported with its line and adds nothing; the others serve.
    HKEY before = 0;
    ASSERT_EQ(store.RegOpenKey(HKEY_CURRENT_USER, "Software\\Acme", &before), ERROR_SUCCESS);
    prefix.Write("user.reg", "WINE REGISTRY Version 2\n[Software] 1\nbroken\n");
    // Moves the time stamp well past the first one, so the change shows even where the file system
    // keeps coarse times.
    fs::last_write_time(prefix.Path() / "user.reg", fs::last_write_time(prefix.Path() / "user.reg") + std::chrono::seconds(5));
    ASSERT_TRUE(store.NeedsReading());
    const std::vector<std::string> errors = store.Read(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find((prefix.Path() / "user.reg").string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("line 3"), std::string::npos) << errors[0];
    // The current user's root still opens, but empty: an empty list, not the marker for a missing
    // key.
    EXPECT_EQ(Listing(store, HKEY_CURRENT_USER, ""), Lines{});
    EXPECT_EQ(Listing(store, HKEY_USERS, ""), Lines{"[.Default]"});
    EXPECT_EQ(Listing(store, HKEY_CLASSES_ROOT, ".txt").size(), 1u);
    // A key opened before keeps reading what it was opened on.
    std::string name;
    // Index 1 is the second value of the first user.reg. The file now on disk yields no values, so
    // success here can come only from the earlier reading. Null is passed for the type and data
    // that aren't wanted.
    EXPECT_EQ(store.RegEnumValue(before, 1, &name, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(name, "Expand");
    EXPECT_EQ(store.RegCloseKey(before), ERROR_SUCCESS);
}

TEST(RegistryStore, ThePrefixIsWineprefixElseDotWineAndNeedsAFile)
{
    CScratchFolder home("wine_home");
    {
        // The inner block ends this setting before the same variable is overridden again below.
        CScopedEnv prefix("WINEPREFIX", "/opt/prefix");
        EXPECT_EQ(CWineRegistryStore::FindPrefixFolder(), fs::path("/opt/prefix"));
    }
    CScopedEnv noPrefix("WINEPREFIX", nullptr);
    CScopedEnv homeEnv("HOME", home.Path().c_str());
    EXPECT_EQ(CWineRegistryStore::FindPrefixFolder(), home.Path() / ".wine");
    fs::create_directories(home.Path() / ".wine");
    // The folder exists but is still empty, which isn't enough to make the store available.
    CWineRegistryStore store(CWineRegistryStore::FindPrefixFolder());
    EXPECT_FALSE(store.IsAvailable());
    home.Write(".wine/userdef.reg", "WINE REGISTRY Version 2\n");
    // The same store object sees the new file, so availability isn't fixed at construction, and
    // one of the registry files is enough, even with just its header line.
    EXPECT_TRUE(store.IsAvailable());
}
