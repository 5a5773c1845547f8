#pragma once
// The Lua syntax check of a build: every client, server and screen script is compiled, never run,
// before anything is built. A script that does not compile stops the build with error 3100 naming
// where the script is, its line and the text of that line.
//
// Scripts are read by the shared syntax check (scripting/lua_syntax_check.h) as the client's
// Lua 5.0 reads them.
//
// A location text opens with "[Location=" and names the script and its event, without a closing
// bracket: it is the chunk name given to Lua, and the warning and error texts close the bracket.
#include "screens/screen_loader.h"
#include "screens/vyx_screen_base.h"

#include <cstdint>
#include <string>

class IBuildLog;

class CScriptSyntaxChecker {
public:
    enum : int32_t {
        kScriptError = 3100,
        kWarningScriptEmpty = 7100,
    };

    // Reports to log (not owned), which must outlive the checker.
    explicit CScriptSyntaxChecker(IBuildLog& log) : m_log(log) {}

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

    IBuildLog& m_log;
};
