#pragma once
// The Script menu's dialogs as the document asks for them: New Script, Rename Script and Organize
// Scripts over the open project, each in front of the main window.
#include "project/script_dialogs.h"

#include <functional>

class CDesignDoc;
class wxWindow;

class CWxScriptDialogs final : public IScriptDialogs {
public:
    // document: the open project (null: the dialogs answer Cancel); parent: their owner window.
    CWxScriptDialogs(std::function<CDesignDoc*()> document, std::function<wxWindow*()> parent);

    bool AskNewScriptName(const std::string& proposal, std::string& name) override;
    bool AskRenameScript(const std::string& current, std::string& name) override;
    bool OrganizeScripts(std::vector<std::unique_ptr<CQMEvent>>& scripts) override;

private:
    std::vector<std::string> TakenNames(const CDesignDoc& doc) const;

    std::function<CDesignDoc*()> m_Document;
    std::function<wxWindow*()> m_Parent;
};
