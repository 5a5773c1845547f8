#pragma once
// Registers the pages of the Project Settings (but its Theme page), Resources and Languages
// sheets, one line each in tab order, with what each page is given of the project and what its OK
// writes back.
#include "settings/ui/gen_design_session_variables_pg.h"

#include <functional>
#include <string>

class wxWindow;

// The dialogs the pages ask through, which other windows libraries own.
struct SSettingsPagesDialogs {
    // Session Variables: a new variable's name and value, a variable's new name.
    SSessionVariableDialogs m_SessionVariables;
    // Options: a new encryption key (it starts as given); true on OK.
    std::function<bool(wxWindow* parent, std::string& key)> m_AskKey;
};

void RegisterSettingsPages(const SSettingsPagesDialogs& dialogs);
