#pragma once
// The three script dialogs of the Script menu ("New Script", "Rename Script", "Organize
// Scripts"). The script editing subsystem installs the real ones; until then every dialog answers
// Cancel, so the operations behind them change nothing.
#include "foundation/scoped_service.h"

#include <memory>
#include <string>
#include <vector>

class CQMEvent;

class IScriptDialogs {
public:
    virtual ~IScriptDialogs() = default;

    // Shows the proposed name; true with the typed name on OK.
    virtual bool AskNewScriptName(const std::string& proposal, std::string& name) = 0;
    // Shows the current name; true with the new one on OK.
    virtual bool AskRenameScript(const std::string& current, std::string& name) = 0;
    // Reorders the server-side scripts in place; true when it ended with OK and changed them.
    virtual bool OrganizeScripts(std::vector<std::unique_ptr<CQMEvent>>& scripts) = 0;
};

// The dialogs in force; never null.
IScriptDialogs& ScriptDialogs();
// Installs the dialogs (nullptr restores the cancelling ones). The caller keeps ownership.
void SetScriptDialogs(IScriptDialogs* dialogs);

template <>
struct ServiceSeam<IScriptDialogs> {
    static IScriptDialogs* Installed() { return &ScriptDialogs(); }
    static void Install(IScriptDialogs* service) { SetScriptDialogs(service); }
};
