// The project document's scripts: names and lookups, the script tabs of the view, and the data
// side of the Script menu.
#include "project/design_doc.h"

#include "platform/ansi_text.h"
#include "foundation/unique_name_generator.h"
#include "project/design_view.h"
#include "project/script_dialogs.h"
#include "screens/qm_event.h"

#include <algorithm>

namespace {

constexpr const char* kFirstScriptName = "Script 01";

} // namespace

// Tells only that the name is neither of the two reserved ones, ignoring case. It does not say
// that such a script exists, and an empty name is not ruled out here.
bool CDesignDoc::IsUserScriptName(const std::string& name)
{
    return !AnsiEqualNoCase(name, CClientData::kClientScriptName) &&
           !AnsiEqualNoCase(name, CServerFileData::kServerScriptName);
}

// Appends to the caller's list without clearing it, client scripts first and then server scripts.
void CDesignDoc::GetScriptNames(std::vector<std::string>& names) const
{
    for (const auto& script : m_ClientData.m_aScripts)
        names.push_back(script->m_strName);
    for (const auto& script : m_ServerData.m_aScripts)
        names.push_back(script->m_strName);
}

// Client scripts are searched first, so a client script hides a server script of the same name.
CQMEvent* CDesignDoc::FindScript(const std::string& name) const
{
    if (CQMEvent* script = m_ClientData.FindScript(name))
        return script;
    return m_ServerData.FindScript(name);
}

// Names from both the client and the server list count as taken, so the result does not clash
// across the two.
std::string CDesignDoc::MakeUniqueScriptName(const std::string& name) const
{
    std::vector<std::string> taken;
    GetScriptNames(taken);
    return CUniqueNameGenerator(" ", "", 2).MakeUniqueName(name, taken);
}

// ---- script tabs ----

std::string CDesignDoc::GetActiveScriptName() const
{
    IDesignView* view = GetDesignView();
    return view ? view->GetScriptTabCaption(view->GetSelectedScriptTab()) : std::string();
}

// Gives -1 when there is no view, which callers treat like a view with no tab selected.
int CDesignDoc::GetActiveScriptIndex() const
{
    IDesignView* view = GetDesignView();
    return view ? view->GetSelectedScriptTab() : -1;
}

std::string CDesignDoc::GetScriptTabName(int index) const
{
    IDesignView* view = GetDesignView();
    if (!view || index < 0 || index >= view->GetScriptTabCount())
        return {};
    return view->GetScriptTabCaption(index);
}

int CDesignDoc::GetScriptTabIndex(const std::string& name) const
{
    IDesignView* view = GetDesignView();
    if (!view)
        return -1;
    for (int i = 0; i < view->GetScriptTabCount(); ++i) {
        if (AnsiEqualNoCase(view->GetScriptTabCaption(i), name))
            return i;
    }
    return -1;
}

// Selects the first tab whose caption matches, ignoring case, and records the name as the caller
// spelled it. With no match it returns -1 and leaves the selection and the recorded name alone.
int CDesignDoc::SelectScriptTab(const std::string& name)
{
    int index = GetScriptTabIndex(name);
    if (index < 0)
        return -1;
    // An index of 0 or more can only come from an existing view, so the view needs no check here.
    GetDesignView()->SelectScriptTab(index);
    m_ProjectData.m_strCurrentScript = name;
    return index;
}

bool CDesignDoc::SelectScript(const std::string& name) { return SelectScriptTab(name) >= 0; }

// Records the tab's caption as the current script and returns it. An index out of range changes
// nothing and gives an empty string.
std::string CDesignDoc::SelectScriptByIndex(int index)
{
    IDesignView* view = GetDesignView();
    if (!view || index < 0 || index >= view->GetScriptTabCount())
        return {};
    view->SelectScriptTab(index);
    m_ProjectData.m_strCurrentScript = view->GetScriptTabCaption(index);
    return m_ProjectData.m_strCurrentScript;
}

bool CDesignDoc::HasNextScript() const
{
    IDesignView* view = GetDesignView();
    // The first test keeps "none selected" from counting as before the first tab: -1 + 1 = 0 would
    // pass the second. With three tabs and tab 2 selected, 2 + 1 < 3 fails, so there is no next
    // one.
    return view && view->GetSelectedScriptTab() >= 0 &&
           view->GetSelectedScriptTab() + 1 < view->GetScriptTabCount();
}

bool CDesignDoc::HasPreviousScript() const
{
    IDesignView* view = GetDesignView();
    return view && view->GetSelectedScriptTab() > 0;
}

// Moves the selection as well as returning the name; at the last tab it does neither and returns
// an empty string.
std::string CDesignDoc::GetNextScriptName()
{
    if (!HasNextScript())
        return {};
    return SelectScriptByIndex(GetActiveScriptIndex() + 1);
}

std::string CDesignDoc::GetPreviousScriptName()
{
    if (!HasPreviousScript())
        return {};
    return SelectScriptByIndex(GetActiveScriptIndex() - 1);
}

// ---- Script menu ----

bool CDesignDoc::NewScript()
{
    std::string name;
    if (!ScriptDialogs().AskNewScriptName(MakeUniqueScriptName(kFirstScriptName), name))
        return false;
    IDesignView* view = GetDesignView();
    if (!view)
        return false;
    auto script = std::make_unique<CQMEvent>();
    script->m_strName = name;
    // The list takes over the script in the next step and leaves the local pointer null, so the
    // view is given this plain pointer. The script is on the heap and stays put when the list
    // grows.
    CQMEvent* added = script.get();
    m_ServerData.m_aScripts.push_back(std::move(script));
    SetModifiedFlag();
    view->OpenScriptTab(added, view->GetScriptTabCount());
    SelectScriptTab(name);
    return true;
}

bool CDesignDoc::DuplicateScript()
{
    IDesignView* view = GetDesignView();
    std::string source = GetActiveScriptName();
    if (!view || view->GetSelectedScriptTab() < 0)
        return false;
    auto script = std::make_unique<CQMEvent>();
    script->m_strName = MakeUniqueScriptName(source);
    // The text comes from the tab, not from the stored script, so the copy has what the editor
    // shows. The copy joins the server scripts even when the source is the client script.
    script->m_strScript = view->GetScriptTabText(source);
    std::string name = script->m_strName;
    CQMEvent* added = script.get();
    m_ServerData.m_aScripts.push_back(std::move(script));
    SetModifiedFlag();
    view->OpenScriptTab(added, view->GetScriptTabCount());
    SelectScriptTab(name);
    return true;
}

std::string CDesignDoc::RenameScript()
{
    std::string current = GetActiveScriptName();
    if (GetActiveScriptIndex() < 0)
        return {};
    std::string name;
    if (!ScriptDialogs().AskRenameScript(current, name))
        return {};
    return DoRenameScript(current, name);
}

// Returns the name in force afterwards: the new one on success, the old one when the rename is
// refused. Only server scripts can be renamed, and the change is made even when there is no view.
std::string CDesignDoc::DoRenameScript(const std::string& oldName, const std::string& newName)
{
    if (oldName == newName)
        return newName;
    // The two reserved scripts keep their names, and no user script may take one of them.
    if (!IsUserScriptName(oldName) || !IsUserScriptName(newName) || newName.empty())
        return oldName;
    CQMEvent* script = m_ServerData.FindScript(oldName);
    if (!script)
        return oldName;
    CQMEvent* other = m_ServerData.FindScript(newName);
    // Finding the same script under the new name is no clash, which lets a change of letter case
    // alone through if the lookup ignores case.
    if (other && other != script)
        return oldName;
    script->m_strName = newName;
    SetModifiedFlag();
    if (IDesignView* view = GetDesignView()) {
        view->RenameScriptTab(script);
        SelectScriptTab(newName);
    }
    return newName;
}

bool CDesignDoc::RemoveScript(const std::string& name)
{
    if (!IsUserScriptName(name))
        return false;
    int position = m_ServerData.FindScriptPos(name);
    if (position < 0)
        return false;
    // The tab's position is read while the tab is still open, as it decides below which tab is
    // selected next.
    int tab = GetScriptTabIndex(name);
    auto& scripts = m_ServerData.m_aScripts;
    // Moved out of the list rather than erased in place, so the script lives until this function
    // returns and the view can still find its tab by pointer.
    std::unique_ptr<CQMEvent> script = std::move(scripts[static_cast<size_t>(position)]);
    scripts.erase(scripts.begin() + position);
    SetModifiedFlag();

    IDesignView* view = GetDesignView();
    if (!view)
        return false;
    // The tab goes before its script, so the editor never holds a deleted script.
    view->CloseScriptTab(script.get());
    int count = view->GetScriptTabCount();
    // The tab that slides into the closed one's place is selected, or the last one if there is
    // none. Closing tab 2 of three leaves two, and min(2, 1) selects tab 1; closing tab 0 selects
    // the new tab 0.
    if (count > 0)
        SelectScriptByIndex(std::min(tab, count - 1));
    return true;
}

void CDesignDoc::OrganizeScripts()
{
    // The dialog works directly on the server script list. False ends the call without marking the
    // project modified or refreshing the view.
    if (!ScriptDialogs().OrganizeScripts(m_ServerData.m_aScripts))
        return;
    SetModifiedFlag();
    if (IDesignView* view = GetDesignView())
        view->OnDocumentUpdated();
}
