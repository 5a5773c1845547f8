/*
 * Checks how values and version tests of an imported project are turned into Lua source text.
 * Tables of inputs go through one converter, and the resulting text is compared character by
 * character; results meant as conditions or values are also passed to the Lua checker, which
 * returns an empty text when it finds no error. The converter borrows its variable map through a
 * plain pointer, so each test declares the map before the converter and sets the pointer before
 * the conversions that need it.
 */
#include "import_v1/built_in_variable_map.h"
#include "import_v1/identifier.h"
#include "import_v1/legacy_action_converter.h"
#include "import_v1/version_data.h"

#include "lua_syntax.h"

#include <gtest/gtest.h>

TEST(LegacyValues, ToLuaValueWritesNumbersBareAndTheRestAsStrings)
{
    CBuiltInVariableMap map;
    map.LoadStandardVariables();
    CLegacyActionConverter converter;
    converter.m_pVariableMap = &map;
    struct Case {
        const char* text;
        const char* lua;
    };
    // A number stays bare only with digits after any point, so "1." and "1.2.3" are quoted, and so
    // is " 5" for its blank. The plus of "+5" is dropped because Lua has no unary plus. A CR LF
    // pair becomes \r\n, while a lone CR, LF or control character becomes a three-digit decimal
    // escape, which a digit following it cannot lengthen. A known variable becomes a Lua global
    // joined to the quoted rest with "..".
    const Case cases[] = {
        {"-5", "-5"},
        {"3.5", "3.5"},
        {".5", ".5"},
        {"+5", "5"},
        {"+", "\"+\""},
        {"-", "\"-\""},
        {"1.2.3", "\"1.2.3\""},
        {"1.", "\"1.\""},
        {"ab", "\"ab\""},
        {"", "\"\""},
        {" 5", "\" 5\""},
        {"He said \"hi\"\r\nbye", "\"He said \\\"hi\\\"\\r\\nbye\""},
        {"a\rb\nc\x01", "\"a\\013b\\010c\\001\""},
        {"%WinDir%\\x", "_WindowsFolder..\"\\\\x\""},
    };
    for (const Case& c : cases) {
        const std::string lua = converter.ToLuaValue(c.text);
        EXPECT_EQ(lua, c.lua) << c.text;
        EXPECT_EQ(LuaExpressionError(lua), "") << lua;
    }
    // Without a map the variable is not looked up and stays as literal text inside the quotes.
    converter.m_pVariableMap = nullptr;
    EXPECT_EQ(converter.ToLuaValue("%WinDir%"), "\"%WinDir%\"");
}

TEST(LegacyValues, EscapeAndBoolText)
{
    EXPECT_EQ(CLegacyActionConverter::EscapeLuaString("a\\b\"c'd\te\af\bg\r\nh"),
              "a\\\\b\\\"c\\'d\\te\\af\\bg\\r\\nh");
    // The second argument selects the form: true turns any non-zero number into "true", false
    // writes the number itself.
    EXPECT_EQ(CLegacyActionConverter::BoolText(5, true), "true");
    EXPECT_EQ(CLegacyActionConverter::BoolText(0, true), "false");
    EXPECT_EQ(CLegacyActionConverter::BoolText(-3, false), "-3");
}

TEST(LegacyValues, ConstantNamesWithTheirDefaults)
{
    using C = CLegacyActionConverter;
    struct Case {
        std::string (*name)(uint32_t);
        uint32_t value;
        const char* text;
    };
    // Operator 6 still yields "==" here, whereas a file version test with that operator converts
    // to nothing at all.
    const Case cases[] = {
        {C::ShowModeName, 1, "SW_MINIMIZE"},      {C::ShowModeName, 7, "SW_SHOWNORMAL"},
        {C::CloseModeName, 0, "CLOSEWND_SENDMESSAGE"}, {C::CloseModeName, 1, "CLOSEWND_TERMINATE"},
        {C::RootKeyName, 3, "HKEY_LOCAL_MACHINE"}, {C::RootKeyName, 5, "HKEY_CLASSES_ROOT"},
        {C::IconName, 4, "MB_ICONSTOP"},           {C::IconName, 5, "MB_ICONNONE"},
        {C::ValueTypeName, 2, "REG_EXPAND_SZ"},    {C::ValueTypeName, 4, "REG_DWORD"},
        {C::ValueTypeName, 0, "REG_SZ"},           {C::SubmitMethodName, 0, "SUBMITWEB_POST"},
        {C::SubmitMethodName, 2, "SUBMITWEB_GET"}, {C::OperatorText, 5, "~="},
        {C::OperatorText, 6, "=="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name(c.value), c.text) << c.text;
}

TEST(LegacyValues, QuoteListItemsQuotesAndEscapesEachItem)
{
    struct Case {
        const char* text;
        const char* lua;
    };
    // Blanks around an item that a comma follows stay outside its quotes, but the last item keeps
    // its blanks inside: "a, b, c" gives "b" without a blank and " c" with one. An empty item, or
    // an empty list, still yields an empty string literal.
    const Case cases[] = {
        {"a, b, c", "\"a\", \"b\",\" c\""},
        {"one item ", "\"one item \""},
        {" a ,b", " \"a\" ,\"b\""},
        {"a,,b", "\"a\",\"\",\"b\""},
        {"x\"y, z\\", "\"x\\\"y\",\" z\\\\\""},
        {"", "\"\""},
    };
    for (const Case& c : cases) {
        const std::string lua = CLegacyActionConverter::QuoteListItems(c.text);
        EXPECT_EQ(lua, c.lua) << c.text;
        // The braces make the list a table constructor, since several values separated by commas
        // are not one Lua expression.
        EXPECT_EQ(LuaExpressionError("{" + lua + "}"), "") << lua;
    }
}

namespace {

// Fills the fields of every test kind at once, so a case need only vary type, operator and
// compared value; root key 3 is HKEY_LOCAL_MACHINE.
std::unique_ptr<v1::CIdentifier> VersionTest(uint32_t type, uint32_t op = 0, std::string compareTo = "1")
{
    auto test = std::make_unique<v1::CIdentifier>();
    test->m_nType = type;
    test->m_nOperator = op;
    test->m_strCompareTo = std::move(compareTo);
    test->m_nRootKey = 3;
    test->m_strSubKey = "Software\\X";
    test->m_strValueName = "Version";
    test->m_strFileName = "a.exe";
    test->m_strSection = "S";
    return test;
}

} // namespace

TEST(LegacyVersionTests, EachTestKindAsALuaExpression)
{
    CBuiltInVariableMap map;
    CLegacyActionConverter converter;
    converter.m_pVariableMap = &map;
    struct Case {
        std::unique_ptr<v1::CIdentifier> test;
        const char* lua;
    };
    // Type 0 reads the registry, 1 an INI file, 2 a file's version and 3 its CRC. Versions are not
    // compared directly: the operator is applied to the -1, 0 or 1 of CompareFileVersions, so
    // "less than" becomes ==-1.
    Case cases[] = {
        {VersionTest(0, 0, "1.0"),
         "(Registry.GetValue(HKEY_LOCAL_MACHINE,\"Software\\\\X\",\"Version\",false) == (1.0))"},
        {VersionTest(1, 5, "x"), "(INIFile.GetValue(\"a.exe\",\"S\",\"Version\") ~= (\"x\"))"},
        {VersionTest(2, 0, "5.0.1"),
         "(String.CompareFileVersions((File.GetVersionInfo(\"a.exe\").FileVersion),\"5.0.1\")==0)"},
        {VersionTest(2, 1), "(String.CompareFileVersions((File.GetVersionInfo(\"a.exe\").FileVersion),1)==-1)"},
        {VersionTest(2, 2), "(String.CompareFileVersions((File.GetVersionInfo(\"a.exe\").FileVersion),1)<=0)"},
        {VersionTest(2, 3), "(String.CompareFileVersions((File.GetVersionInfo(\"a.exe\").FileVersion),1)==1)"},
        {VersionTest(2, 4), "(String.CompareFileVersions((File.GetVersionInfo(\"a.exe\").FileVersion),1)>=0)"},
        {VersionTest(2, 5), "(String.CompareFileVersions((File.GetVersionInfo(\"a.exe\").FileVersion),1)~=0)"},
        {VersionTest(2, 6), ""},
        {VersionTest(3, 3, "5"), "(File.GetCRC(\"a.exe\") > (5))"},
        {VersionTest(30), ""},
        {VersionTest(31), ""},
        {VersionTest(4), ""},
    };
    for (const Case& c : cases) {
        const std::string lua = converter.ConvertIdentifier(c.test.get());
        EXPECT_EQ(lua, c.lua) << c.lua;
        // An empty result means the test has no Lua form, and an empty text would not pass as an
        // expression.
        if (!lua.empty()) {
            EXPECT_EQ(LuaExpressionError(lua), "") << lua;
        }
    }
    EXPECT_EQ(converter.ConvertIdentifier(nullptr), "");
}

TEST(LegacyVersionTests, TestsJoinAcrossOrMarkers)
{
    CBuiltInVariableMap map;
    CLegacyActionConverter converter;
    const std::string a = "(File.GetCRC(\"a.exe\") == (1))";
    const std::string b = "(File.GetCRC(\"a.exe\") == (2))";
    const std::string c = "(File.GetCRC(\"a.exe\") == (3))";
    auto version = [](std::vector<std::unique_ptr<v1::CIdentifier>> tests) {
        auto data = std::make_unique<v1::CVersionData>();
        data->m_lstIdentifiers = std::move(tests);
        return data;
    };
    auto list = [](std::initializer_list<std::pair<uint32_t, const char*>> entries) {
        // Filled one by one because the elements of an initializer list cannot be moved from, and
        // a unique_ptr cannot be copied.
        std::vector<std::unique_ptr<v1::CIdentifier>> tests;
        for (const auto& [type, value] : entries)
            tests.push_back(VersionTest(type, 0, value));
        return tests;
    };
    struct Case {
        std::unique_ptr<v1::CVersionData> data;
        std::string lua;
    };
    // Type 30 makes the next join an "or"; otherwise tests join with "and". Markers at the start,
    // at the end or doubled add nothing, and type 31 is skipped. In the third case Lua binds "and"
    // tighter, so it reads as a or (b and c). With no tests left the result is "(true)", which
    // keeps the surrounding condition valid.
    Case cases[] = {
        {version({}), "(true)"},
        {version(list({{31, ""}, {31, ""}})), "(true)"},
        {version(list({{3, "1"}, {30, ""}, {3, "2"}, {3, "3"}})), "(" + a + " or " + b + " and " + c + ")"},
        {version(list({{3, "1"}, {31, ""}, {3, "2"}})), "(" + a + " and " + b + ")"},
        {version(list({{30, ""}, {3, "1"}, {30, ""}, {30, ""}, {3, "2"}, {30, ""}})),
         "(" + a + " or " + b + ")"},
        {version(list({{3, "1"}, {30, ""}})), "(" + a + ")"},
    };
    // This pass must come before the map is set: without one, even an empty version gives no text
    // instead of "(true)".
    for (Case& entry : cases)
        EXPECT_EQ(converter.ConvertVersionTests(entry.data.get()), "") << "needs the table";
    converter.m_pVariableMap = &map;
    for (Case& entry : cases) {
        const std::string lua = converter.ConvertVersionTests(entry.data.get());
        EXPECT_EQ(lua, entry.lua);
        // The outer parentheses matter in such a condition: without them, "g_Continue and a or b"
        // would hold on b alone.
        EXPECT_EQ(LuaSyntaxError("if ((g_Continue) and " + lua + ") then end"), "") << lua;
    }
    // A test that converts to nothing, here a file version with operator 6, must drop out together
    // with its "and".
    auto fileVersion = version({});
    fileVersion->m_lstIdentifiers.push_back(VersionTest(3, 0, "1"));
    fileVersion->m_lstIdentifiers.push_back(VersionTest(2, 6));
    fileVersion->m_lstIdentifiers.push_back(VersionTest(3, 0, "2"));
    EXPECT_EQ(converter.ConvertVersionTests(fileVersion.get()), "(" + a + " and " + b + ")");
    // No version at all gives an empty text, unlike a version without tests.
    EXPECT_EQ(converter.ConvertVersionTests(nullptr), "");
}
