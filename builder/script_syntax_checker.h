#pragma once
// The Lua syntax check of a build: every client, server and screen script is compiled, never run,
// before anything is built. A script that does not compile stops the build with error 3100 naming
// where the script is, its line and the text of that line.
//
// Scripts are read by the shared syntax check (scripting/lua_syntax_check.h) as the client's
// Lua 5.0 reads them.
//
// With the action catalogue, a call of an action that a catalogue namespace lacks (a misspelt
// "Screen.Show"), or through a namespace that neither the catalogue nor the project's scripts
// define, adds warning 7102 naming its line: the script compiles, but the client would stop at
// that line.
//
// A location text opens with "[Location=" and names the script and its event, without a closing
// bracket: it is the chunk name given to Lua, and the warning and error texts close the bracket.
#include "screens/screen_loader.h"
#include "screens/vyx_screen_base.h"

#include "scripting/action_call_check.h"

#include <cstdint>
#include <memory>
#include <string>

class CActionTemplateList;
class IBuildLog;

class CScriptSyntaxChecker {
public:
    enum : int32_t {
        kScriptError = 3100,
        kWarningScriptEmpty = 7100,
        kWarningUnknownAction = 7102,
    };

    // Reports to log (not owned); catalogue may be null (no action calls are checked). Both
    // must outlive the checker.
    explicit CScriptSyntaxChecker(IBuildLog& log, const CActionTemplateList* catalogue = nullptr)
        : m_log(log), m_pCalls(catalogue ? std::make_unique<CActionCallCheck>(*catalogue) : nullptr)
    {
    }

    // The names the scripts of a side of the project define: calls through them are never warned
    // about.
    void AddDefinedNames(const CScriptsAndScreens& scripts);
    void AddDefinedNames(const std::string& script);

    // Compiles one script. With warnIfEmpty, an empty script adds warning 7100 (and passes).
    // 0, or kScriptError after adding the error.
    int32_t CheckScriptSyntax(const std::string& script, const std::string& location,
                              bool warnIfEmpty);
    // The scripts of the events in order, until one fails; between scripts the build pumps
    // messages and a cancel ends the check with 1000. 0 for a null list.
    int32_t CheckEventScripts(const CEventList* events, const std::string& locationName,
                              bool warnIfEmpty);
    // The event scripts of every screen in order, located as "<list name>: <screen name>", until
    // one fails; a cancel between screens ends the check with 1000. 0 for a null or empty list.
    int32_t CheckScreenListScripts(const CScreenList* screens, const std::string& listName);

    // The location text of an event: "[Location="<name>", Event "<event>"".
    static std::string MakeLocation(const std::string& locationName, const std::string& eventName);

private:
    // After a script or screen: pumps messages, and turns a cancel into error 1000.
    int32_t TestCancel(int32_t result);
    void WarnUnknownActions(const std::string& script, const std::string& location);

    IBuildLog& m_log;
    std::unique_ptr<CActionCallCheck> m_pCalls;
};
