#include "tests/support/client_script_runner.h"

#include "project/action_template_list.h"
#include "project/design_doc.h"
#include "project/screen_list_data.h"
#include "screens/qm_event.h"
#include "screens/vyx_screen_base.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <regex>
#include <sstream>

namespace {

// The error text Application.Exit raises to unwind every script that is running.
constexpr const char* kExitMark = "<<the client exited>>";
constexpr const char* kStateKey = "client_script_runner_state";
constexpr int kListComplete = 2; // SR_LISTCOMPLETE
// Screens one Screen.Show may show before the run is taken for a loop.
constexpr int kMostScreens = 100;

// What the scripts of the current screen last asked for; a later request replaces an earlier one,
// and kNone means none was made.
enum class ENavigation { kNone, kNext, kBack, kReturn };

// Lives in Run's frame while the Lua registry holds a bare pointer to it, so it must stay in place
// until the Lua state is closed.
struct SRunState {
    const CDesignDoc& doc;
    const SClientRunScenario& scenario;
    SClientRun& run;
    int lastError = 0;
    ENavigation navigation = ENavigation::kNone;
    int returnCode = 0;
};

SRunState& State(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kStateKey);
    auto* state = static_cast<SRunState*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *state;
}

// Runs the text as a chunk; false with the error on the stack's top.
bool RunChunk(lua_State* L, const std::string& text, const std::string& name)
{
    // A syntax error and a runtime error come out alike: either call leaves its message on the
    // stack, and no results are kept on success.
    return luaL_loadbuffer(L, text.data(), text.size(), name.c_str()) == 0 && lua_pcall(L, 0, 0, 0) == 0;
}

// Pushes the error text; the stand-in then raises it.
int Fail(lua_State* L, const std::string& text)
{
    // Raising here would jump over the callers' std::string objects without destroying them, so
    // only the marker -1 is returned.
    lua_pushstring(L, text.c_str());
    return -1;
}

std::string ArgText(lua_State* L, int index)
{
    // Lua gives null for a missing argument, nil, a boolean or a table; these become the empty
    // text, while a number becomes its digits.
    const char* text = lua_tostring(L, index);
    return text ? text : "";
}

// -1, 0 or 1 as the dotted version a is older, the same as or newer than b.
int CompareVersions(const std::string& a, const std::string& b)
{
    std::istringstream left(a), right(b);
    std::string x, y;
    while (true) {
        const bool moreLeft = static_cast<bool>(std::getline(left, x, '.'));
        const bool moreRight = static_cast<bool>(std::getline(right, y, '.'));
        if (!moreLeft && !moreRight)
            return 0;
        // A version that runs out of parts counts as 0 from there, so 1.2 equals 1.2.0. Parts
        // compare as numbers, not text: 1.10 against 1.9 compares 10 with 9 and gives 1.
        const long nx = moreLeft ? std::strtol(x.c_str(), nullptr, 10) : 0;
        const long ny = moreRight ? std::strtol(y.c_str(), nullptr, 10) : 0;
        if (nx != ny)
            return nx < ny ? -1 : 1;
    }
}

void PushTableOf(lua_State* L, std::initializer_list<const char*> fields, const std::string& value)
{
    lua_newtable(L);
    for (const char* field : fields) {
        lua_pushstring(L, value.c_str());
        lua_setfield(L, -2, field);
    }
}

// Fires the event's script when the screen has one; false with the error on the stack's top.
bool FireEvent(lua_State* L, const CVYXScreenBase& screen, const char* event, const std::string& where)
{
    const CQMEvent* found = screen.FindEvent(event);
    if (!found)
        return true;
    const std::string& script = found->m_strScript;
    return script.empty() || RunChunk(L, script, where + "/" + event);
}

// Fires the screen's events as the client does with a user who always presses Next.
bool FireScreen(lua_State* L, const CVYXScreenBase& screen, const std::string& where)
{
    SRunState& state = State(L);
    state.navigation = ENavigation::kNone;
    if (!FireEvent(L, screen, "On Preload", where))
        return false;
    // An On Preload that already navigated settles the screen, so its other events are not fired.
    if (state.navigation != ENavigation::kNone)
        return true;
    // On Start alone decides the branch. A missing On Finish counts as success, and navigation
    // asked for in On Start stands unless On Finish asks again.
    if (screen.FindEvent("On Start"))
        return FireEvent(L, screen, "On Start", where) && FireEvent(L, screen, "On Finish", where);
    return FireEvent(L, screen, "On Next", where);
}

int ShowList(lua_State* L, SRunState& state)
{
    const std::string name = ArgText(L, 1);
    const std::string start = ArgText(L, 2);
    const CScreenListData* list = state.doc.ScreenLists().FindScreenList(name);
    if (!list)
        return Fail(L, "Screen.Show: no screen list \"" + name + "\"");
    const auto& screens = list->m_aScreens;
    auto first = std::find_if(screens.begin(), screens.end(), [&start](const auto& screen) {
        return start.empty() || screen->m_strName == start;
    });
    // An empty list shown without a start name is no error: the loop below is skipped and the list
    // counts as complete.
    if (first == screens.end() && !start.empty())
        return Fail(L, "Screen.Show: no screen \"" + start + "\" in \"" + name + "\"");
    size_t index = static_cast<size_t>(first - screens.begin());
    for (int shown = 0; index < screens.size(); ++shown) {
        // Counts showings, not different screens: two screens that send the user back and forth
        // reach 100 and the next showing fails.
        if (shown == kMostScreens)
            return Fail(L, "Screen.Show: \"" + name + "\" never ends");
        const CVYXScreenBase& screen = *screens[index];
        const std::string where = name + "/" + screen.m_strName;
        // Recorded before its scripts run, so a screen whose script fails still appears in the
        // run.
        state.run.m_aScreens.push_back(where);
        if (!FireScreen(L, screen, where))
            return -1;
        const ENavigation navigation = state.navigation;
        state.navigation = ENavigation::kNone;
        if (navigation == ENavigation::kReturn) {
            lua_pushinteger(L, state.returnCode);
            return 1;
        }
        if (navigation == ENavigation::kNone)
            return Fail(L, "the screen \"" + where + "\" waits with no way on");
        // From index 2, Next gives 3 and Back gives 1. Back on the first screen shows it again, as
        // the unsigned index must not drop below 0; Next on the last leaves the loop.
        index = navigation == ENavigation::kNext ? index + 1 : (index > 0 ? index - 1 : 0);
    }
    lua_pushinteger(L, kListComplete);
    return 1;
}

int RunScript(lua_State* L, SRunState& state)
{
    const std::string name = ArgText(L, 1);
    const CQMEvent* script = state.doc.Scripts().FindScript(name);
    if (!script)
        return Fail(L, "Ravolin.RunScript: no script \"" + name + "\"");
    // The called script shares the run state, so a Screen.Next inside it moves the screen whose
    // event called it. Its error is already on the stack, and -1 passes it on.
    return RunChunk(L, script->m_strScript, name) ? 0 : -1;
}

int UpdateServerList(lua_State* L, SRunState& state)
{
    lua_newtable(L);
    int index = 1;
    for (const auto& server : state.doc.ClientData().m_aServerFileLocations) {
        lua_pushstring(L, server->m_strTitle.c_str());
        lua_rawseti(L, -2, index++);
    }
    return 1;
}

// The answers of the actions that read the installed version.
int VersionRead(lua_State* L, const std::string& action, const std::string& installed)
{
    // One installed text serves every kind of read, shaped as the action returns it: both fields
    // of a table hold the same text, and a CRC is its numeric value, 0 when it does not start with
    // a number.
    if (action == "File.GetVersionInfo")
        PushTableOf(L, {"FileVersion", "ProductVersion"}, installed);
    else if (action == "File.GetAttributes")
        PushTableOf(L, {"CreationDateISO", "WriteDateISO"}, installed);
    else if (action == "File.GetCRC")
        lua_pushnumber(L, std::strtod(installed.c_str(), nullptr));
    else
        lua_pushstring(L, installed.c_str());
    return 1;
}

bool IsVersionRead(const std::string& action)
{
    return action == "Registry.GetValue" || action == "INIFile.GetValue" || action == "File.GetVersionInfo" ||
           action == "File.GetAttributes" || action == "File.GetCRC";
}

bool IsPatchDownload(const std::string& action)
{
    return action == "HTTP.Download" || action == "FTP.Download" || action == "File.Copy";
}

// The stand-in's answer after recording the call: the number of results, -1 with an error on
// the stack's top. Every action but Application.GetLastError sets the last error anew.
int Answer(lua_State* L, SRunState& state, const std::string& action)
{
    const SClientRunScenario& scenario = state.scenario;
    if (action == "Application.GetLastError") {
        lua_pushinteger(L, state.lastError);
        return 1;
    }
    const bool fails = (IsPatchDownload(action) && !scenario.m_bDownloadSucceeds) ||
                       (action == "File.Run" && !scenario.m_bPatchStarts);
    // Set before the action is carried out, so scripts run by Screen.Show or Ravolin.RunScript
    // overwrite it, and a later Application.GetLastError reports the last call made inside them.
    state.lastError = fails ? 1 : 0;
    if (action == "Screen.Show") {
        const int results = ShowList(L, state);
        // Requests made inside the shown list end with it, whether it succeeded or failed. A
        // screen that shows another list must therefore ask for its own navigation after this
        // call.
        state.navigation = ENavigation::kNone;
        return results;
    }
    if (action == "Screen.Next" || action == "Screen.Back" || action == "Screen.Return") {
        state.navigation = action == "Screen.Next"   ? ENavigation::kNext
                           : action == "Screen.Back" ? ENavigation::kBack
                                                     : ENavigation::kReturn;
        // Stored for all three actions, but ShowList reads it only for Screen.Return; a missing
        // argument gives 0.
        state.returnCode = static_cast<int>(lua_tointeger(L, 1));
        return 0;
    }
    if (action == "Ravolin.RunScript")
        return RunScript(L, state);
    if (action == "Ravolin.GetUpdateServerList")
        return UpdateServerList(L, state);
    if (action == "Ravolin.GetServerFile") {
        lua_pushboolean(L, scenario.m_bServersAnswer);
        return 1;
    }
    if (action == "Application.Exit") {
        // Run tells an exit from a failure by this flag, not by the error text, so it must be set
        // before the error unwinds the nested chunks.
        state.run.m_bExited = true;
        return Fail(L, kExitMark);
    }
    if (IsVersionRead(action))
        return VersionRead(L, action, scenario.m_strInstalledValue);
    if (action == "String.CompareFileVersions") {
        lua_pushinteger(L, CompareVersions(ArgText(L, 1), ArgText(L, 2)));
        return 1;
    }
    if (action == "SessionVar.Expand") {
        lua_pushvalue(L, 1);
        return 1;
    }
    // The return code is handed over even when the scenario says the patch does not start; that
    // case shows only in the last error.
    if (action == "File.Run") {
        lua_pushinteger(L, scenario.m_nPatchReturnCode);
        return 1;
    }
    if (action == "Dialog.Message") {
        state.run.m_aMessages.push_back(ArgText(L, 2));
        lua_pushinteger(L, 1); // IDOK
        return 1;
    }
    // Every other action, downloads included, is only recorded and returns nothing; a download's
    // outcome is read through Application.GetLastError.
    return 0;
}

// Holds the strings that StandIn must not own: they are destroyed on return, before lua_error
// jumps out. The upvalue is the full action name bound by InstallStandIns.
int Record(lua_State* L)
{
    SRunState& state = State(L);
    const std::string action = lua_tostring(L, lua_upvalueindex(1));
    state.run.m_aCalls.push_back(action);
    return Answer(L, state, action);
}

// The closure of every catalogue action; no C++ object lives in this frame when it raises.
int StandIn(lua_State* L)
{
    const int results = Record(L);
    return results < 0 ? lua_error(L) : results;
}

// Each catalogue action as a field of its namespace's global table.
void InstallStandIns(lua_State* L, const CActionTemplateList& catalogue)
{
    for (const auto& action : catalogue.GetTemplates()) {
        const std::string& name = action->m_strName;
        const size_t dot = name.find('.');
        // Only names with exactly one dot are installed: Screen.Show becomes field Show of global
        // Screen, while a name with no dot or two is skipped.
        if (dot == std::string::npos || name.find('.', dot + 1) != std::string::npos)
            continue;
        const std::string space = name.substr(0, dot);
        lua_getglobal(L, space.c_str());
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
            // lua_setglobal pops what it stores, so a copy is pushed to keep the table on the
            // stack for the new field.
            lua_pushvalue(L, -1);
            lua_setglobal(L, space.c_str());
        }
        lua_pushstring(L, name.c_str());
        lua_pushcclosure(L, StandIn, 1);
        lua_setfield(L, -2, name.substr(dot + 1).c_str());
        lua_pop(L, 1);
    }
}

// The program's constants as globals: numbers where the value is one, else strings.
void InstallConstants(lua_State* L, const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const std::regex constant(R"(<Name>([^<]+)</Name>\s*<Value>([^<]*)</Value>)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), constant); it != std::sregex_iterator(); ++it) {
        const std::string value = (*it)[2];
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        // The whole text must be consumed: 12 becomes a number, 12px stops at p and stays a
        // string. Empty text needs its own test, since there the end is reached without any
        // number.
        if (!value.empty() && *end == '\0')
            lua_pushnumber(L, number);
        else
            lua_pushstring(L, value.c_str());
        lua_setglobal(L, (*it)[1].str().c_str());
    }
}

} // namespace

bool SClientRun::Called(const std::string& action) const { return FirstCall(action) >= 0; }

int SClientRun::FirstCall(const std::string& action) const
{
    // The zero-based position lets a test compare two actions to check which was first called
    // earlier.
    auto it = std::find(m_aCalls.begin(), m_aCalls.end(), action);
    return it == m_aCalls.end() ? -1 : static_cast<int>(it - m_aCalls.begin());
}

bool SClientRun::Showed(const std::string& screen) const
{
    // Matches the list and screen name joined by a slash, as ShowList records them.
    return std::find(m_aScreens.begin(), m_aScreens.end(), screen) != m_aScreens.end();
}

CClientScriptRunner::CClientScriptRunner(const CDesignDoc& doc, const CActionTemplateList& catalogue,
                                         std::string constantsFile)
    : m_doc(doc), m_catalogue(catalogue), m_strConstantsFile(std::move(constantsFile))
{
}

SClientRun CClientScriptRunner::Run(const SClientRunScenario& scenario) const
{
    SClientRun run;
    SRunState state{m_doc, scenario, run};
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    lua_pushlightuserdata(L, &state);
    lua_setfield(L, LUA_REGISTRYINDEX, kStateKey);
    InstallConstants(L, m_strConstantsFile);
    InstallStandIns(L, m_catalogue);
    const CQMEvent* client = m_doc.Scripts().FindScript("Client Script");
    bool ok = client != nullptr;
    // The first include that fails or exits stops the rest and the Client Script too. Chunk names
    // count from 1.
    for (size_t i = 0; ok && i < m_aIncludes.size(); ++i)
        ok = RunChunk(L, m_aIncludes[i], "include " + std::to_string(i + 1));
    ok = ok && RunChunk(L, client->m_strScript, "Client Script");
    // Checked first because without a client script no chunk ran and the stack holds no error
    // text. Otherwise the text is copied before lua_close frees it.
    if (!client)
        run.m_strError = "the project has no Client Script";
    else if (!ok && !run.m_bExited)
        run.m_strError = ArgText(L, -1);
    lua_close(L);
    return run;
}
