/*
 * Keeps one pointer to the dialogs in force, which starts at a built-in object that answers Cancel
 * and returns to it on null, so the reference handed out stays bound to an object.
 */
#include "project/script_dialogs.h"

namespace {

class CCancellingScriptDialogs final : public IScriptDialogs {
public:
    bool AskNewScriptName(const std::string&, std::string&) override { return false; }
    bool AskRenameScript(const std::string&, std::string&) override { return false; }
    bool OrganizeScripts(std::vector<std::unique_ptr<CQMEvent>>&) override { return false; }
};

CCancellingScriptDialogs g_cancelling;
IScriptDialogs* g_dialogs = &g_cancelling;

} // namespace

IScriptDialogs& ScriptDialogs() { return *g_dialogs; }

void SetScriptDialogs(IScriptDialogs* dialogs) { g_dialogs = dialogs ? dialogs : &g_cancelling; }
