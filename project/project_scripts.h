#pragma once
// The project's scripts: the client-side scripts of the client data and the server-side ones of
// the server data, their names and lookups, the script view's tabs and selection, and the data
// side of the Script menu (New, Duplicate, Rename, Remove, Organize). The two reserved scripts
// ("Client Script", "Server Script") are never renamed or removed; new scripts are server-side.
//
// It is handed the records it works on and two seams of its owner: the script view (null while
// there is none: every tab operation then takes its "no view" path) and the mark that the project
// changed. The dialogs are the installed script dialogs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CClientData;
class CQMEvent;
class CProjectData;
class CServerFileData;
class IScriptView;

class CProjectScripts {
public:
    using ViewSource = std::function<IScriptView*()>;
    using ModifiedMark = std::function<void()>;

    // The records must outlive the part; project keeps the name of the selected script.
    CProjectScripts(CClientData& client, CServerFileData& server, CProjectData& project,
                    ViewSource view, ModifiedMark markModified);
    CProjectScripts(const CProjectScripts&) = delete;
    CProjectScripts& operator=(const CProjectScripts&) = delete;

    // ---- names and lookups ----
    // False for "Client Script" and "Server Script" in any letter case.
    static bool IsUserScriptName(const std::string& name);
    // Appends the client-side script names, then the server-side ones.
    void GetScriptNames(std::vector<std::string>& names) const;
    // Client-side first, then server-side, names without regard to case; null when none.
    CQMEvent* FindScript(const std::string& name) const;
    // name made unique against every script name: a blank and a two-digit number.
    std::string MakeUniqueScriptName(const std::string& name) const;
    // Each script, client-side first; bServerSide says which side holds it.
    void ForEachScript(const std::function<void(CQMEvent& script, bool bServerSide)>& visit) const;
    // A server-side script with no text at the end of the list, named name made unique; its name.
    // For a reader filling a project: no tab opens and nothing is marked modified.
    std::string AppendServerScript(const std::string& name);

    // ---- the script view's tabs ----
    std::string GetActiveScriptName() const;
    int GetActiveScriptIndex() const;
    std::string GetScriptTabName(int index) const;
    int GetScriptTabIndex(const std::string& name) const;
    int SelectScriptTab(const std::string& name);
    bool SelectScript(const std::string& name);
    // Selects the tab of the script the project names as selected; false when no tab has it.
    bool SelectSavedScript();
    std::string SelectScriptByIndex(int index);
    bool HasNextScript() const;
    bool HasPreviousScript() const;
    // Select the tab after (before) the active one; the name it shows, empty when there is none.
    std::string SelectNextScriptTab();
    std::string SelectPreviousScriptTab();

    // ---- the Script menu ----
    bool NewScript();
    bool DuplicateScript();
    std::string RenameScript();
    // The name the script has afterwards: newName, or oldName when the rename is refused.
    std::string DoRenameScript(const std::string& oldName, const std::string& newName);
    bool RemoveScript(const std::string& name);
    void OrganizeScripts();

private:
    IScriptView* View() const { return m_view(); }
    // A new server-side script at the end of the list, in a tab of its own, selected.
    void AddServerScript(std::unique_ptr<CQMEvent> script, IScriptView& view);

    CClientData& m_client;
    CServerFileData& m_server;
    CProjectData& m_project;
    ViewSource m_view;
    ModifiedMark m_markModified;
};
