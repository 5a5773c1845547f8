// The data files the program ships beside its executable: the action definitions, the constants,
// the global variables, the code templates and the global functions include. Each is read through
// the reader the program uses; the Lua texts are compiled (and the include run) with Lua 5.1,
// opened at run time so that this suite needs no Lua at link time.
#include "tests/support/test_paths.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "project/action_template_list.h"
#include "project/code_template_list.h"
#include "project/global_var_names.h"

#include "tests/support/outside_tool.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The paths below are built from this string during static initialization, which runs in the order
// of definition within a source file, so it has to stay first.
const std::string kData = TestSourceDir() + "/data";
const std::string kActions = kData + "/Data/Actions";
const std::string kConstants = kData + "/Data/_constants.xml";
const std::string kControlIDs = kData + "/Data/_ctrl_IDs.xml";
const std::string kGlobals = kData + "/Data/_globalvars.xml";
const std::string kCodeTemplates = kData + "/Data/_code_templates.xml";
const std::string kGlobalFunctions = kData + "/Includes/Scripts/_RV20_Global_Functions.lua";

// Binary mode keeps CR LF pairs as they are on disk, which the line ending test depends on. A file
// that cannot be opened gives an empty string and no failure here.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts exact, case-sensitive matches that do not overlap: "aa" occurs twice in "aaaa". The
// search text must not be empty, because the search would then stay at the same place and never
// end.
int CountOf(const std::string& text, const std::string& what)
{
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// The casts to unsigned char are needed here and in the helpers below, since the character
// functions are undefined for negative values and a byte above 127 can be negative as a plain
// char.
bool IsLuaName(const std::string& name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Tells the name of a constant from other text in an argument's default or choices. "MB_OK"
// passes; "true", "0", a quoted string and empty text do not.
bool IsConstantName(const std::string& text)
{
    auto upper = [](char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; };
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    return !text.empty() && upper(text[0]) &&
           std::all_of(text.begin(), text.end(), [&](char c) { return upper(c) || digit(c) || c == '_'; });
}

// Accepts decimal digits with an optional minus sign. For "-" the first digit would be at 1, which
// is the size, so it fails, as do empty text, "+5" and "0x10".
bool IsInteger(const std::string& text)
{
    size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    return first < text.size() && std::all_of(text.begin() + first, text.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) != 0;
           });
}

// Name and Value of every "Constant" of a constants file, in file order.
std::vector<std::pair<std::string, std::string>> ReadConstants(const std::string& path)
{
    std::vector<std::pair<std::string, std::string>> constants;
    CXmlDocument doc;
    // The checks are EXPECT and not ASSERT because the fatal kind can only be used in functions
    // that return void.
    EXPECT_TRUE(doc.LoadFile(path)) << path;
    EXPECT_TRUE(doc.FindElement("Constants")) << path;
    while (doc.FindChildElement("Constant")) {
        // Going into the element must be paired with coming out of it, so that the search at the
        // head of the loop continues among the children of "Constants".
        doc.IntoElement();
        std::string name;
        std::string value;
        EXPECT_TRUE(XMLReadString(doc, "Name", name));
        EXPECT_TRUE(XMLReadString(doc, "Value", value)) << name;
        constants.emplace_back(name, value);
        doc.OutOfElement();
    }
    return constants;
}

// The "NAME=VALUE;" lines that the build puts before the project's scripts.
std::string ConstantDefinitions()
{
    std::string text;
    for (const std::string& path : {kConstants, kControlIDs})
        for (const auto& [name, value] : ReadConstants(path))
            text += name + "=" + value + ";\r\n";
    return text;
}

// Every client function that the design's own scripts call, with the number of arguments of each
// call form they write: the default "Client Script" and screen event scripts, the version-1
// converter's generated scripts, actions, tests and built-in variables, the .reg importer and the
// version detection by file dates of the new-project wizard. Zip.Add, which the converter also
// writes, is an action of the "Zip" plug-in and not of the program's catalogue.
struct SScriptCall {
    const char* name;
    // The same name may be listed with several counts, and the definition must then accept them
    // all. "Application.Exit" with 0 and with 1 asks for no required argument and at least one
    // optional argument.
    int nArguments;
};

const SScriptCall kScriptCalls[] = {
    // default scripts and screen events
    {"Screen.Show", 1}, {"Screen.Next", 0}, {"Screen.Back", 0}, {"Application.Exit", 0},
    {"Application.Exit", 1},
    // generated scripts
    {"Screen.Show", 2}, {"Screen.Return", 1}, {"SessionVar.Set", 2}, {"SessionVar.Expand", 1},
    {"Ravolin.GetUpdateServerList", 0}, {"Ravolin.GetServerFile", 3}, {"Ravolin.RunScript", 1},
    // converted actions and version tests
    {"Dialog.Message", 5}, {"File.Run", 5}, {"File.Open", 3}, {"File.Print", 1}, {"File.Print", 2},
    {"File.Delete", 5}, {"File.Rename", 2}, {"File.GetDefaultViewer", 1}, {"File.GetVersionInfo", 1},
    {"File.GetCRC", 1}, {"File.GetSize", 1}, {"File.DoesExist", 1}, {"Folder.Create", 1},
    {"Folder.Delete", 1}, {"Registry.CreateKey", 2}, {"Registry.DeleteKey", 2},
    {"Registry.DoesKeyExist", 2}, {"Registry.GetValue", 4}, {"Registry.SetValue", 3},
    {"Registry.SetValue", 5}, {"INIFile.GetValue", 3}, {"INIFile.SetValue", 4},
    {"INIFile.DeleteValue", 3}, {"INIFile.DeleteSection", 2}, {"HTTP.Submit", 7},
    {"Window.EnumerateProcesses", 1}, {"Window.EnumerateTitles", 1}, {"Window.Close", 2},
    {"String.Find", 4}, {"String.ReverseFind", 2}, {"String.ReverseFind", 3}, {"String.Mid", 3},
    {"String.Left", 2}, {"String.Right", 2}, {"String.Length", 1}, {"String.CompareFileVersions", 2},
    {"TextFile.ReadToString", 1}, {"TextFile.WriteFromString", 3}, {"Math.Mod", 2}, {"Math.Random", 2},
    // converted built-in variables
    {"System.GetOSName", 0}, {"System.GetDisplayInfo", 0}, {"System.GetDate", 1}, {"System.GetTime", 1},
    {"System.GetUserInfo", 0}, {"System.GetDefaultLangID", 0}, {"System.GetLANInfo", 0},
    {"Application.GetLastError", 0},
    // the wizard's version detection by file dates ("CreationDateISO", "WriteDateISO")
    {"File.GetAttributes", 1},
};

// Constants the design's scripts name, grouped where a script tells the members apart (a result
// compared with one of them, a choice passed as one of them): the members of a group differ.
const std::vector<std::vector<std::string>> kConstantGroups = {
    {"SR_SUCCESS", "SR_FAIL", "SR_LISTCOMPLETE"},
    {"MB_OK", "MB_YESNO"},
    {"MB_ICONNONE", "MB_ICONEXCLAMATION", "MB_ICONINFORMATION", "MB_ICONQUESTION", "MB_ICONSTOP"},
    {"MB_DEFBUTTON1"},
    {"IDOK", "IDCANCEL", "IDABORT", "IDRETRY", "IDIGNORE", "IDYES", "IDNO"},
    {"SW_SHOWNORMAL", "SW_MINIMIZE", "SW_MAXIMIZE", "SW_HIDE"},
    {"CLOSEWND_SENDMESSAGE", "CLOSEWND_TERMINATE"},
    {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_CONFIG", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"},
    {"REG_SZ", "REG_EXPAND_SZ", "REG_BINARY", "REG_DWORD", "REG_MULTI_SZ"},
    {"SUBMITWEB_POST", "SUBMITWEB_GET"},
    {"MODE_BINARY", "MODE_TEXT"},
    {"ZIP_OVERWRITE_NEWER"},
    {"DATE_FMT_US", "DATE_FMT_JULIAN", "DATE_FMT_MONTH", "DATE_FMT_DAY", "DATE_FMT_YEAR"},
    {"TIME_FMT_HOUR", "TIME_FMT_MIN", "TIME_FMT_SEC"},
    {"EXIT_REASON_USER_ABORTED"},
};

// The client's global variables that the design's scripts and built-in variables use.
const char* const kClientGlobals[] = {
    "_SourceFolder", "_SourceDrive",  "_WindowsFolder",       "_SystemFolder",    "_TempFolder",
    "_DesktopFolder", "_DesktopFolderCommon", "_tblErrorMessages", "screen_globals",
};

// Lua 5.1, opened at run time.
class CLua51 {
public:
    // Any step may fail without an error being raised: the state then stays null and IsReady tells
    // the tests so. The calls to Bind stop at the first symbol that is missing, so no function is
    // called unless all were found.
    CLua51()
    {
        // RTLD_NOW makes an incomplete library fail here and not at a later call. RTLD_LOCAL keeps
        // its symbols from being used to resolve those of libraries loaded afterwards.
        m_lib = ::dlopen("liblua5.1.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!m_lib)
            return;
        // These are real exported functions in Lua 5.1. Familiar shorthands such as lua_tostring
        // and lua_pop are macros there and cannot be looked up by name, hence lua_tolstring and
        // lua_settop.
        bool bound = Bind(m_newState, "luaL_newstate") && Bind(m_openLibs, "luaL_openlibs") &&
                     Bind(m_close, "lua_close") && Bind(m_loadBuffer, "luaL_loadbuffer") &&
                     Bind(m_pcall, "lua_pcall") && Bind(m_toLString, "lua_tolstring") &&
                     Bind(m_setTop, "lua_settop");
        if (bound)
            m_state = m_newState();
        if (m_state)
            m_openLibs(m_state);
    }
    // The state is closed before the library is unloaded, because m_close points into the library.
    ~CLua51()
    {
        if (m_state)
            m_close(m_state);
        if (m_lib)
            ::dlclose(m_lib);
    }
    // A copy would close the same state and release the same library handle a second time.
    CLua51(const CLua51&) = delete;
    CLua51& operator=(const CLua51&) = delete;

    // Must be true before Compile, Run or Eval is called, since they use the function pointers and
    // the state without checking them.
    bool IsReady() const { return m_state != nullptr; }

    // Compiles without running: "" when the text compiles, else Lua's message.
    std::string Compile(const std::string& code, const char* chunkName)
    {
        std::string error = Load(code, chunkName);
        // Loading leaves one value on the stack, the compiled function or the message. Clearing
        // the stack drops it, so that calls do not pile up values; the message has been copied by
        // then.
        m_setTop(m_state, 0);
        return error;
    }
    // Compiles and runs: "" on success, else Lua's message.
    std::string Run(const std::string& code, const char* chunkName)
    {
        // Runs in the one state that the object keeps, so globals set by one call are there for
        // the next. The test of the include builds its surroundings that way.
        std::string error = Load(code, chunkName);
        // The chunk is called with no arguments, no results and no error handler. When it fails,
        // Lua leaves the message on top of the stack in place of results.
        if (error.empty() && m_pcall(m_state, 0, 0, 0) != 0)
            error = Top();
        m_setTop(m_state, 0);
        return error;
    }
    // The value of an expression as tostring gives it, or "error: " and Lua's message.
    std::string Eval(const std::string& expression)
    {
        // The expression "1 == 1" becomes "return tostring(1 == 1)" and gives "true"; nil gives
        // "nil". The "=" before a chunk name makes Lua show the rest of it unchanged in messages.
        std::string error = Load("return tostring(" + expression + ")", "=eval");
        if (error.empty() && m_pcall(m_state, 0, 1, 0) != 0)
            error = Top();
        // The text is copied out before the stack is cleared, because Lua may free a string once
        // it is no longer on the stack.
        std::string value = error.empty() ? Top() : "error: " + error;
        m_setTop(m_state, 0);
        return value;
    }

private:
    // Declared but not defined: the state is only passed around as a pointer, so Lua's headers are
    // not needed.
    struct lua_State;

    // The function type is taken from the member that receives the address. Nothing compares it
    // with the library, so the declarations at the end of the class must match Lua 5.1's C
    // interface exactly.
    template <typename F>
    bool Bind(F& function, const char* name)
    {
        function = reinterpret_cast<F>(::dlsym(m_lib, name));
        return function != nullptr;
    }
    std::string Load(const std::string& code, const char* chunkName)
    {
        // A nonzero result means that the text did not compile and that the message is on top of
        // the stack. On success the compiled function stays there for the caller to run or drop.
        return m_loadBuffer(m_state, code.data(), code.size(), chunkName) == 0 ? std::string() : Top();
    }
    std::string Top()
    {
        // Taking the length keeps any zero bytes inside the string. Lua returns null for a value
        // that is neither a string nor a number, which becomes empty text here.
        size_t length = 0;
        const char* text = m_toLString(m_state, -1, &length);
        return text ? std::string(text, length) : std::string();
    }

    void* m_lib = nullptr;
    lua_State* m_state = nullptr;
    lua_State* (*m_newState)() = nullptr;
    void (*m_openLibs)(lua_State*) = nullptr;
    void (*m_close)(lua_State*) = nullptr;
    int (*m_loadBuffer)(lua_State*, const char*, size_t, const char*) = nullptr;
    int (*m_pcall)(lua_State*, int, int, int) = nullptr;
    const char* (*m_toLString)(lua_State*, int, size_t*) = nullptr;
    void (*m_setTop)(lua_State*, int) = nullptr;
};

} // namespace

// Checks the call table against the definitions as the program loads them from the whole folder.
TEST(ShippedActions, EveryCallOfTheDesignsScriptsHasADefinitionThatTakesItsArguments)
{
    CActionTemplateList list;
    ASSERT_TRUE(list.LoadFolder(kActions));
    for (const SScriptCall& call : kScriptCalls) {
        SCOPED_TRACE(std::string(call.name) + " with " + std::to_string(call.nArguments) + " arguments");
        const CActionTemplate* definition = list.FindByName(call.name);
        // Fatal, because the definition is used right below. The first missing name therefore ends
        // the test, and the entries after it are not checked.
        ASSERT_NE(definition, nullptr);
        const auto& arguments = definition->m_aArguments;
        // The count a script passes must lie between the required arguments and all arguments. A
        // definition with 5 arguments of which 2 are required takes 2 to 5.
        int required = static_cast<int>(std::count_if(arguments.begin(), arguments.end(),
                                                       [](const auto& a) { return a.m_nRequired != 0; }));
        EXPECT_LE(required, call.nArguments);
        EXPECT_GE(static_cast<int>(arguments.size()), call.nArguments);
    }
}

// Reads each file by itself and compares what the reader kept with the tags counted in the raw
// text, then compares the sum with a load of the whole folder.
TEST(ShippedActions, EachFileHoldsItsOwnCategoryAndEveryDefinitionReadsWhole)
{
    CActionTemplateList all;
    ASSERT_TRUE(all.LoadFolder(kActions));
    // Kept across the files, so that a name defined in two categories is found as well as one
    // repeated within a file.
    std::set<std::string> names;
    int total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kActions)) {
        const std::string path = entry.path().string();
        SCOPED_TRACE(path);
        const std::string bytes = ReadBytes(path);
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(bytes));
        CActionTemplateList list;
        ASSERT_TRUE(list.AppendFromXml(doc, kActionOriginFile, {}));
        // Nothing is skipped for want of a name.
        EXPECT_EQ(list.GetCount(), CountOf(bytes, "<Action>"));
        int arguments = 0;
        for (const auto& definition : list.GetTemplates()) {
            SCOPED_TRACE(definition->m_strName);
            // The category of a definition has to equal the file name without its extension.
            EXPECT_EQ(definition->GetCategory(), entry.path().stem().string());
            EXPECT_TRUE(names.insert(definition->m_strName).second) << "defined twice";
            EXPECT_FALSE(definition->m_strDescription.empty());
            bool optionalSeen = false;
            for (const CActionArgument& argument : definition->m_aArguments) {
                SCOPED_TRACE(argument.m_strName);
                EXPECT_FALSE(argument.m_strDescription.empty());
                // Calls pass arguments by position: a required one cannot follow an optional one.
                EXPECT_FALSE(optionalSeen && argument.m_nRequired);
                // Once set, this stays set for the rest of the definition: with required,
                // optional, required the check above fails at the third argument.
                optionalSeen = optionalSeen || !argument.m_nRequired;
            }
            arguments += static_cast<int>(definition->m_aArguments.size());
        }
        // Summed over the file and compared with the tags, so an argument that the reader drops
        // shows up even when its action is read.
        EXPECT_EQ(arguments, CountOf(bytes, "<Arg>"));
        total += list.GetCount();
    }
    // The folder load must arrive at the same number as the files read one by one, so that no file
    // is left out or read twice.
    EXPECT_EQ(all.GetCount(), total);
}

TEST(ShippedConstants, DefineOnceAsNumbersEveryConstantOfTheScriptsAndDefinitions)
{
    // Holds the names of both files together, so a name defined in each of them counts as a
    // duplicate. The first value is kept in that case.
    std::map<std::string, std::string> values;
    for (const std::string& path : {kConstants, kControlIDs}) {
        for (const auto& [name, value] : ReadConstants(path)) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(IsLuaName(name));
            EXPECT_TRUE(IsInteger(value)) << value;
            EXPECT_TRUE(values.emplace(name, value).second) << "defined twice";
        }
    }

    for (const auto& group : kConstantGroups) {
        // Starts empty for each group: equal values matter only inside a group, and constants of
        // different groups may share a number.
        std::set<std::string> groupValues;
        for (const std::string& name : group) {
            SCOPED_TRACE(name);
            // Must come before the lookup below, because indexing the map with a missing name
            // would add that name with an empty value.
            ASSERT_EQ(values.count(name), 1u);
            EXPECT_TRUE(groupValues.insert(values[name]).second) << "same value as another of its group";
        }
    }

    // Constants that the action definitions offer as defaults and choices.
    CActionTemplateList list;
    ASSERT_TRUE(list.LoadFolder(kActions));
    for (const auto& definition : list.GetTemplates()) {
        for (const CActionArgument& argument : definition->m_aArguments) {
            std::vector<std::string> used = {argument.m_strDefault, argument.m_strEasyDefault};
            if (argument.m_strEasyDataType == "combo") {
                // The added comma ends the last choice like the others: "A,B" becomes "A,B," and
                // gives "A" and "B". Empty constraints give one empty choice, which IsConstantName
                // turns away.
                const std::string choices = argument.m_strEasyConstraints + ",";
                size_t at = 0;
                for (size_t comma; (comma = choices.find(',', at)) != std::string::npos; at = comma + 1)
                    used.push_back(choices.substr(at, comma - at));
            }
            for (const std::string& name : used) {
                // Defaults may also be numbers, quoted strings or lower-case words, and these are
                // passed over.
                if (IsConstantName(name)) {
                    EXPECT_EQ(values.count(name), 1u)
                        << definition->m_strName << " " << argument.m_strName << ": " << name;
                }
            }
        }
    }
}

// Compares the list that the program's reader offers with the file's own elements, so that neither
// can hold more than the other.
TEST(ShippedGlobals, OfferEveryClientGlobalWithAHint)
{
    CGlobalVarNames names(kGlobals);
    const std::vector<std::string>& offered = names.GetNames();
    for (const char* name : kClientGlobals)
        EXPECT_NE(std::find(offered.begin(), offered.end(), name), offered.end()) << name;

    // The file is read a second time as plain XML, because the list above holds the names alone
    // and the hints have to be checked too.
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(kGlobals));
    ASSERT_TRUE(doc.FindElement("Globals"));
    size_t count = 0;
    while (doc.FindChildElement("GlobalVar")) {
        doc.IntoElement();
        std::string name;
        std::string hint;
        EXPECT_TRUE(XMLReadString(doc, "Name", name));
        EXPECT_TRUE(XMLReadString(doc, "Hint", hint) && !hint.empty()) << name;
        EXPECT_TRUE(IsLuaName(name)) << name;
        doc.OutOfElement();
        ++count;
    }
    EXPECT_EQ(offered.size(), count);
    // A set keeps one of each name, so its size falls below that of the list as soon as a name is
    // repeated.
    EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()).size(), offered.size());
}

TEST(ShippedCodeTemplates, EveryTemplateReadsAndCompilesAsTheEditorInsertsIt)
{
    CCodeTemplateList list;
    list.Load(kCodeTemplates);
    const auto& templates = list.GetTemplates();
    EXPECT_EQ(static_cast<int>(templates.size()), CountOf(ReadBytes(kCodeTemplates), "<Template>"));
    // With an empty list the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(templates.empty());

    CLua51 lua;
    std::set<std::string> names;
    for (const auto& codeTemplate : templates) {
        SCOPED_TRACE(codeTemplate->m_strName);
        EXPECT_TRUE(names.insert(codeTemplate->m_strName).second);
        // A template that wraps needs a lower part to put after the wrapped text.
        EXPECT_TRUE(!codeTemplate->m_nWrap || !codeTemplate->m_strBottom.empty());
        // The editor's insertion into an empty script (Bottom only for a wrapping template).
        std::string text = codeTemplate->m_strTop + "\r\n";
        if (codeTemplate->m_nWrap)
            text += codeTemplate->m_strBottom + "\r\n";
        if (lua.IsReady()) {
            // The text is compiled and not run, so the functions it calls need not exist in this
            // state.
            EXPECT_EQ(lua.Compile(text, "=template"), "");
        }
    }
    // Comes after the loop, so the checks that need no Lua are made even where the library is
    // absent.
    if (!lua.IsReady())
        RV_MISSING_TOOL() << "Lua 5.1 library not available: templates read but not compiled";
}

TEST(ShippedGlobalFunctions, CompileAndBehaveWithTheShippedConstants)
{
    CLua51 lua;
    if (!lua.IsReady())
        RV_MISSING_TOOL() << "Lua 5.1 library not available";
    ASSERT_EQ(lua.Run(ConstantDefinitions(), "=Constant Definitions"), "");
    // Stand-ins for the client functions that the include calls.
    ASSERT_EQ(lua.Run("g_nAnswer = IDYES; g_nError = 0;\n"
                      "SessionVar = { Expand = function(text) return 'My Product' end };\n"
                      "Dialog = { Message = function(title, text, buttons, icon, default)\n"
                      "  g_tbShown = { title, buttons, icon }; return g_nAnswer; end };\n"
                      "Application = { GetLastError = function() return g_nError end };\n",
                      "=stubs"),
              "");
    ASSERT_EQ(lua.Run(ReadBytes(kGlobalFunctions), "=_RV20_Global_Functions.lua"), "");

    // The default "On Cancel" script of every navigation screen calls g_ConfirmSetupAbort.
    EXPECT_EQ(lua.Eval("g_ConfirmSetupAbort()"), "true");
    EXPECT_EQ(lua.Eval("g_tbShown[1] == 'My Product' and g_tbShown[2] == MB_YESNO"), "true");
    EXPECT_EQ(lua.Run("g_nAnswer = IDNO", "=answer"), "");
    EXPECT_EQ(lua.Eval("g_ConfirmSetupAbort()"), "false");

    // The set-up text runs before the expression and may be empty. Its effect lasts into the cases
    // that follow.
    struct SCase {
        const char* setUp;
        const char* expression;
        const char* value;
    };
    // The order matters: g_nError is 0 in the first case, and the 5 set in the second still holds
    // in the third, where the message table takes the place of "Error 5". Raw strings around Lua's
    // [[ ]] keep the backslashes of paths literal in both languages.
    const SCase cases[] = {
        {"", "g_GetLastErrorText()", ""},
        {"g_nError = 5", "g_GetLastErrorText()", "Error 5"},
        {"_tblErrorMessages = { [5] = 'Access denied' }", "g_GetLastErrorText()", "Access denied"},
        {"", "g_TrimString(' \\t a b \\r\\n')", "a b"},
        {"", "g_TrimString('')", ""},
        {"", R"(g_GetFileName([[C:\Dir\file.txt]]))", "file.txt"},
        {"", R"(g_GetFileName([[http://host/path/setup.exe]]))", "setup.exe"},
        {"", R"(g_GetFileName([[file.txt]]))", "file.txt"},
        {"", R"(g_GetFileName([[C:\Dir\]]))", ""},
        {"", R"(g_GetFolder([[C:\Dir\Sub\file.txt]]))", R"(C:\Dir\Sub)"},
        {"", R"(g_GetFolder([[file.txt]]))", ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(lua.Run(c.setUp, "=setup"), "");
        EXPECT_EQ(lua.Eval(c.expression), c.value);
    }
}

TEST(ShippedDataFiles, AreWindowsTextWithCrLfLinesAndNoDeclaration)
{
    std::vector<std::string> files = {kConstants, kGlobals, kCodeTemplates, kGlobalFunctions};
    for (const auto& entry : std::filesystem::directory_iterator(kActions))
        files.push_back(entry.path().string());
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const std::string bytes = ReadBytes(path);
        // Guards the next line: with fewer than two bytes the subtraction would wrap round and
        // substr would throw.
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        EXPECT_EQ(bytes.find("<?xml"), std::string::npos);
        for (size_t i = 0; i < bytes.size(); ++i) {
            // Unsigned, because a plain char can be negative and would then never equal values
            // such as 0x81.
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            // Together the two checks allow CR and LF only as a pair. "\r\r\n" fails at its first
            // byte and "\n\r" at its line feed. They are fatal, so a file with the wrong line ends
            // gives one message and not one for each line.
            ASSERT_FALSE(c == '\n' && (i == 0 || bytes[i - 1] != '\r')) << "bare line feed at " << i;
            ASSERT_FALSE(c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
                << "bare return at " << i;
            // NUL and the five bytes Windows-1252 leaves undefined.
            ASSERT_FALSE(c == 0 || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
                << "byte at " << i;
            // Elements are not indented.
            if (path.ends_with(".xml") && (i == 0 || bytes[i - 1] == '\n')) {
                // The condition on the extension leaves out the Lua include, where indented lines
                // are normal.
                ASSERT_NE(c, ' ') << "indented line at " << i;
            }
        }
    }
}
