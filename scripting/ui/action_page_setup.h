#pragma once
// What the code editor hands the action wizard's pages and the Edit Action page: the catalogue,
// the wizard picture, the link callback (shows an action's help page), the controls of the
// screen being scripted and the project's screen lists and servers.
#include "scripting/action_argument_rows.h"

#include <functional>
#include <string>

class CActionTemplateList;

using ActionLinkCallback = std::function<void(const std::string& action)>;

struct SActionPageSetup {
    const CActionTemplateList* m_pCatalogue = nullptr;
    std::string m_strImagePath;
    ActionLinkCallback m_Link;
    const CScriptControlList* m_pControls = nullptr;
    const IArgumentGridSource* m_pSource = nullptr;
    // The dialog actions' categories are offered.
    bool m_bDialogActions = false;
    // The category chosen last, kept while the program runs (null: not kept).
    std::string* m_pLastChoice = nullptr;
};
