/*
 * Compiles scripts one at a time and reports to the build log. The list checks go down from
 * screens to events to single scripts, and a result other than 0 travels back up unchanged and
 * ends each loop on its way. Names the project defines must be added before the scripts that use
 * them are checked, or calls through them are reported as unknown.
 */
#include "builder/script_syntax_checker.h"

#include "builder/build_log.h"
#include "screens/qm_event.h"
#include "scripting/lua_syntax_check.h"

std::string CScriptSyntaxChecker::MakeLocation(const std::string& locationName,
                                               const std::string& eventName)
{
    return "[Location=\"" + locationName + "\", Event \"" + eventName + "\"";
}

int32_t CScriptSyntaxChecker::CheckScriptSyntax(const std::string& script,
                                                const std::string& location, bool warnIfEmpty)
{
    // The warning does not end the check: the empty script still goes through the compiler.
    if (warnIfEmpty && script.empty()) {
        m_log.AddWarning(kWarningScriptEmpty,
                         "Script Warning: " + location + "] Warning Detail: [Script is empty]");
    }
    const SLuaSyntaxResult checked = CLuaSyntaxCheck::Check(script, location);
    if (checked.m_bOk) {
        // Reached only once the script compiles. These warnings leave the result at 0, so they do
        // not stop the build.
        WarnUnknownActions(script, location);
        return 0;
    }
    // The location arrives with its bracket open, so the line number can be put inside it before
    // the "]".
    m_log.AddError(kScriptError, "Script Error: " + location + ", Line=" +
                                     std::to_string(checked.m_nLine) + "] Error Detail: [" +
                                     checked.m_strMessage + "] in [" + checked.m_strLineText +
                                     "]");
    return kScriptError;
}

void CScriptSyntaxChecker::WarnUnknownActions(const std::string& script, const std::string& location)
{
    // Without a catalogue there is no call checker, and scripts are checked for syntax alone.
    if (!m_pCalls)
        return;
    for (const SActionCallUse& call : m_pCalls->FindUnknownActions(script)) {
        m_log.AddWarning(kWarningUnknownAction, "Script Warning: " + location + ", Line=" + std::to_string(call.m_nLine) +
                                                    "] Warning Detail: [" + CActionCallCheck::UnknownActionText(call) +
                                                    "] in [" + CLuaSyntaxCheck::LineText(script, call.m_nLine) + "]");
    }
}

void CScriptSyntaxChecker::AddDefinedNames(const CScriptsAndScreens& scripts)
{
    if (m_pCalls)
        m_pCalls->AddDefinedNames(scripts);
}

void CScriptSyntaxChecker::AddDefinedNames(const std::string& script)
{
    if (m_pCalls)
        m_pCalls->AddDefinedNames(script);
}

// Pumping comes first, so that a click on cancel waiting in the queue can be seen by the test
// after it. A result that is already an error is returned as it is: a script error is not replaced
// by the cancel, and a cancel found among the events is not logged again at screen level.
int32_t CScriptSyntaxChecker::TestCancel(int32_t result)
{
    m_log.PumpMessages();
    if (result == 0 && m_log.IsCancelled()) {
        m_log.AddError(IBuildLog::kCancelled, "Build cancelled by user");
        return IBuildLog::kCancelled;
    }
    return result;
}

int32_t CScriptSyntaxChecker::CheckEventScripts(const CEventList* events,
                                                const std::string& locationName, bool warnIfEmpty)
{
    if (!events)
        return 0;
    int32_t result = 0;
    // The result is part of the loop condition, so the first script error or cancel ends the list
    // and becomes the return value.
    for (size_t i = 0; i < events->size() && result == 0; ++i) {
        const CQMEvent* event = (*events)[i].get();
        if (!event)
            continue;
        result = CheckScriptSyntax(event->m_strScript, MakeLocation(locationName, event->m_strName),
                                   warnIfEmpty);
        result = TestCancel(result);
    }
    return result;
}

int32_t CScriptSyntaxChecker::CheckScreenListScripts(const CScreenList* screens,
                                                     const std::string& listName)
{
    if (!screens)
        return 0;
    int32_t result = 0;
    for (size_t i = 0; i < screens->size() && result == 0; ++i) {
        const CVYXScreenBase* screen = (*screens)[i].get();
        if (!screen)
            continue;
        // Empty event scripts on screens pass without a warning.
        result = CheckEventScripts(&screen->m_aEvents, listName + ": " + screen->m_strName, false);
        // Also gives the build a chance to react to a cancel after a screen without events, where
        // the event loop never tested for one.
        result = TestCancel(result);
    }
    return result;
}
