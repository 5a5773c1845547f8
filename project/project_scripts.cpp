/*
 * Manages the scripts of the client and server records and keeps the editor's script tabs in step
 * with them. New and duplicated scripts go into the server record, the document is marked
 * modified, and then a tab is opened and selected. Selecting a tab also stores its name in the
 * project data, from which SelectSavedScript can restore it. The view is fetched anew in each
 * method that needs it and may be null; the tab queries then answer with an empty text, false or
 * -1.
 */
#include "project/project_scripts.h"

#include "platform/ansi_text.h"
#include "foundation/unique_name_generator.h"
#include "project/client_data.h"
#include "project/script_view.h"
#include "project/project_data.h"
#include "project/script_dialogs.h"
#include "project/server_file_data.h"
#include "screens/qm_event.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr const char* kFirstScriptName = "Script 01";

} // namespace

CProjectScripts::CProjectScripts(CClientData& client, CServerFileData& server,
                                 CProjectData& project, ViewSource view, ModifiedMark markModified)
    : m_client(client), m_server(server), m_project(project), m_view(std::move(view)),
      m_markModified(std::move(markModified))
{
}

// Letter case is ignored, so a reserved name in other capitals is still reserved.
bool CProjectScripts::IsUserScriptName(const std::string& name)
{
    return !AnsiEqualNoCase(name, CClientData::kClientScriptName) &&
           !AnsiEqualNoCase(name, CServerFileData::kServerScriptName);
}

void CProjectScripts::GetScriptNames(std::vector<std::string>& names) const
{
    for (const auto& script : m_client.m_aScripts)
        names.push_back(script->m_strName);
    for (const auto& script : m_server.m_aScripts)
        names.push_back(script->m_strName);
}

// The client's scripts are searched first, so one of them hides a server script of the same name.
CQMEvent* CProjectScripts::FindScript(const std::string& name) const
{
    if (CQMEvent* script = m_client.FindScript(name))
        return script;
    return m_server.FindScript(name);
}

std::string CProjectScripts::MakeUniqueScriptName(const std::string& name) const
{
    // Names from both records count as taken, because their scripts share one row of tabs and tabs
    // are found by caption.
    std::vector<std::string> taken;
    GetScriptNames(taken);
    return CUniqueNameGenerator(" ", "", 2).MakeUniqueName(name, taken);
}

// The flag passed to visit is false for a client script and true for a server script.
void CProjectScripts::ForEachScript(const std::function<void(CQMEvent&, bool)>& visit) const
{
    for (const auto& script : m_client.m_aScripts)
        visit(*script, false);
    for (const auto& script : m_server.m_aScripts)
        visit(*script, true);
}

// Returns the name really given, which differs from the one asked for when that was taken. It
// opens no tab and does not mark the document modified, so both are left to the caller.
std::string CProjectScripts::AppendServerScript(const std::string& name)
{
    auto script = std::make_unique<CQMEvent>();
    script->m_strName = MakeUniqueScriptName(name);
    m_server.m_aScripts.push_back(std::move(script));
    return m_server.m_aScripts.back()->m_strName;
}

// ---- script tabs ----

std::string CProjectScripts::GetActiveScriptName() const
{
    IScriptView* view = View();
    return view ? view->GetScriptTabCaption(view->GetSelectedScriptTab()) : std::string();
}

int CProjectScripts::GetActiveScriptIndex() const
{
    IScriptView* view = View();
    return view ? view->GetSelectedScriptTab() : -1;
}

std::string CProjectScripts::GetScriptTabName(int index) const
{
    IScriptView* view = View();
    if (!view || index < 0 || index >= view->GetScriptTabCount())
        return {};
    return view->GetScriptTabCaption(index);
}

int CProjectScripts::GetScriptTabIndex(const std::string& name) const
{
    IScriptView* view = View();
    if (!view)
        return -1;
    for (int i = 0; i < view->GetScriptTabCount(); ++i) {
        // Captions compare without letter case, and the leftmost match wins.
        if (AnsiEqualNoCase(view->GetScriptTabCaption(i), name))
            return i;
    }
    return -1;
}

int CProjectScripts::SelectScriptTab(const std::string& name)
{
    int index = GetScriptTabIndex(name);
    // An unknown name leaves both the selected tab and the stored name alone.
    if (index < 0)
        return -1;
    View()->SelectScriptTab(index);
    // From SelectSavedScript, name is this same string; assigning a string to itself leaves it
    // unchanged.
    m_project.m_strCurrentScript = name;
    return index;
}

bool CProjectScripts::SelectScript(const std::string& name) { return SelectScriptTab(name) >= 0; }

bool CProjectScripts::SelectSavedScript()
{
    return SelectScript(m_project.m_strCurrentScript);
}

std::string CProjectScripts::SelectScriptByIndex(int index)
{
    IScriptView* view = View();
    if (!view || index < 0 || index >= view->GetScriptTabCount())
        return {};
    view->SelectScriptTab(index);
    // Stores the caption read back from the view, so the saved name matches the tab in letter case
    // too.
    m_project.m_strCurrentScript = view->GetScriptTabCaption(index);
    return m_project.m_strCurrentScript;
}

bool CProjectScripts::HasNextScript() const
{
    IScriptView* view = View();
    // With three tabs and index 2 selected, 2 + 1 is not below 3, so there is no next one. Without
    // the first test, a selection of -1 would count tab 0 as next.
    return view && view->GetSelectedScriptTab() >= 0 &&
           view->GetSelectedScriptTab() + 1 < view->GetScriptTabCount();
}

bool CProjectScripts::HasPreviousScript() const
{
    IScriptView* view = View();
    return view && view->GetSelectedScriptTab() > 0;
}

std::string CProjectScripts::SelectNextScriptTab()
{
    if (!HasNextScript())
        return {};
    return SelectScriptByIndex(GetActiveScriptIndex() + 1);
}

std::string CProjectScripts::SelectPreviousScriptTab()
{
    if (!HasPreviousScript())
        return {};
    return SelectScriptByIndex(GetActiveScriptIndex() - 1);
}

// ---- Script menu ----

bool CProjectScripts::NewScript()
{
    std::string name;
    if (!ScriptDialogs().AskNewScriptName(MakeUniqueScriptName(kFirstScriptName), name))
        return false;
    // The view is needed to open the tab, so without one no script is added, even though a name
    // was entered.
    IScriptView* view = View();
    if (!view)
        return false;
    auto script = std::make_unique<CQMEvent>();
    script->m_strName = name;
    AddServerScript(std::move(script), *view);
    return true;
}

bool CProjectScripts::DuplicateScript()
{
    IScriptView* view = View();
    std::string source = GetActiveScriptName();
    // With no tab selected there is no source to copy, so nothing is created.
    if (!view || view->GetSelectedScriptTab() < 0)
        return false;
    auto script = std::make_unique<CQMEvent>();
    script->m_strName = MakeUniqueScriptName(source);
    // The text comes from the editor's tab and not from the stored script, so the copy matches
    // what the editor holds.
    script->m_strScript = view->GetScriptTabText(source);
    AddServerScript(std::move(script), *view);
    return true;
}

void CProjectScripts::AddServerScript(std::unique_ptr<CQMEvent> script, IScriptView& view)
{
    // The name is copied and the raw pointer taken before the move below, which leaves script
    // empty.
    const std::string name = script->m_strName;
    CQMEvent* added = script.get();
    m_server.m_aScripts.push_back(std::move(script));
    m_markModified();
    // Tabs count from 0, so the tab count is the position after the last: with four tabs, 0 to 3,
    // the new one opens at 4.
    view.OpenScriptTab(added, view.GetScriptTabCount());
    SelectScriptTab(name);
}

std::string CProjectScripts::RenameScript()
{
    std::string current = GetActiveScriptName();
    // Without a selected tab there is nothing to rename, so the user is not asked.
    if (GetActiveScriptIndex() < 0)
        return {};
    std::string name;
    if (!ScriptDialogs().AskRenameScript(current, name))
        return {};
    return DoRenameScript(current, name);
}

// Returns the name the script has in the end: newName when the rename went through or changes
// nothing, oldName when it was refused. A caller can tell a refusal by comparing the result with
// what it asked for.
std::string CProjectScripts::DoRenameScript(const std::string& oldName, const std::string& newName)
{
    if (oldName == newName)
        return newName;
    // The two reserved scripts keep their names, and no user script may take one of them.
    if (!IsUserScriptName(oldName) || !IsUserScriptName(newName) || newName.empty())
        return oldName;
    // Only the server record is searched, so a script held by the client record is refused as
    // well.
    CQMEvent* script = m_server.FindScript(oldName);
    if (!script)
        return oldName;
    CQMEvent* other = m_server.FindScript(newName);
    // Finding the script itself under the new name is no clash.
    if (other && other != script)
        return oldName;
    script->m_strName = newName;
    m_markModified();
    if (IScriptView* view = View()) {
        // The tab gets its new caption first, since SelectScriptTab looks it up by that caption.
        // The selection then replaces the old name in the project data.
        view->RenameScriptTab(script);
        SelectScriptTab(newName);
    }
    return newName;
}

bool CProjectScripts::RemoveScript(const std::string& name)
{
    if (!IsUserScriptName(name))
        return false;
    int position = m_server.FindScriptPos(name);
    if (position < 0)
        return false;
    // Looked up while the tab is still open, because its caption is gone once it is closed.
    int tab = GetScriptTabIndex(name);
    auto& scripts = m_server.m_aScripts;
    // The local owner keeps the script alive until the method ends, although its place in the list
    // is erased next.
    std::unique_ptr<CQMEvent> script = std::move(scripts[static_cast<size_t>(position)]);
    scripts.erase(scripts.begin() + position);
    m_markModified();

    IScriptView* view = View();
    if (!view)
        return false;
    // The tab goes before its script, so the editor never holds a deleted script.
    view->CloseScriptTab(script.get());
    int count = view->GetScriptTabCount();
    // Selects the tab that moved into the gap, or the new last one: closing index 4 of five tabs
    // leaves four, and min(4, 3) selects 3. If the script had no tab, the index is -1 and the
    // selection stays as the view left it.
    if (count > 0)
        SelectScriptByIndex(std::min(tab, count - 1));
    return true;
}

void CProjectScripts::OrganizeScripts()
{
    // The dialog works on the server's list itself; a false result is taken as no change, so the
    // document is not marked.
    if (!ScriptDialogs().OrganizeScripts(m_server.m_aScripts))
        return;
    m_markModified();
    // Names, order and number of scripts may all differ now, so the view is told to update as a
    // whole instead of tab by tab.
    if (IScriptView* view = View())
        view->OnDocumentUpdated();
}
