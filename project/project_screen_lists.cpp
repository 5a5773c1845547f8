/*
 * Finds, lists and changes the screen lists held by the client and server records; nothing is
 * stored here but references to those records and the removal mark. Lookups and walks take the
 * client's lists before the server's. Lists and screens are owned by their containers, so the
 * pointers handed out last only until the item is erased or its taken owner is dropped.
 * RemoveScreen is the one change that calls the mark; the other changing methods leave it to the
 * caller to refresh what is shown.
 */
#include "project/project_screen_lists.h"

#include "foundation/archive.h"
#include "foundation/owned_list.h"
#include "project/client_data.h"
#include "project/screen_list_data.h"
#include "project/server_file_data.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>
#include <utility>

namespace {

void AppendScreenNames(std::vector<std::string>& names, const CScreenListData& list)
{
    for (const auto& screen : list.m_aScreens)
        names.push_back(screen->m_strName);
}

CScreenListData* FindListIn(const CScreenListVector& lists, const std::string& name)
{
    for (const auto& list : lists) {
        if (list->m_strName == name)
            return list.get();
    }
    return nullptr;
}

CVYXScreenBase* FindScreenIn(const CScreenListData& list, const std::string& name)
{
    for (const auto& screen : list.m_aScreens) {
        if (screen->m_strName == name)
            return screen.get();
    }
    return nullptr;
}

} // namespace

// screenRemoved must hold a callable, because RemoveScreen calls it without testing it.
CProjectScreenLists::CProjectScreenLists(CClientData& client, CServerFileData& server,
                                         RemovedMark screenRemoved)
    : m_client(client), m_server(server), m_screenRemoved(std::move(screenRemoved))
{
}

// The walk runs over the records' own containers, so the visitor must not add or remove lists
// while it lasts.
void CProjectScreenLists::ForEachList(const std::function<void(CScreenListData&)>& visit) const
{
    for (const auto& list : m_client.m_aScreenLists)
        visit(*list);
    for (const auto& list : m_server.m_aScreenLists)
        visit(*list);
}

// Built on ForEachList, so the order is the same: the client's screens list by list, then the
// server's. The visitor must not add screens to the list being walked or take them from it.
void CProjectScreenLists::ForEachScreen(const std::function<void(CVYXScreenBase&)>& visit) const
{
    ForEachList([&visit](CScreenListData& list) {
        for (const auto& screen : list.m_aScreens)
            visit(*screen);
    });
}

void CProjectScreenLists::GetScreenListNames(std::vector<std::string>& names) const
{
    ForEachList([&names](CScreenListData& list) { names.push_back(list.m_strName); });
}

void CProjectScreenLists::GetScreenNames(std::vector<std::string>& names,
                                         const CScreenListData* list) const
{
    if (list) {
        AppendScreenNames(names, *list);
        return;
    }
    ForEachList([&names](CScreenListData& each) { AppendScreenNames(names, each); });
}

void CProjectScreenLists::GetScreenNamesOfList(std::vector<std::string>& names,
                                               const std::string& listName) const
{
    // An unknown name gives null, which GetScreenNames reads as a request for every list.
    GetScreenNames(names, FindScreenList(listName));
}

CScreenListData* CProjectScreenLists::FindScreenList(const std::string& name) const
{
    // A list whose own name is empty can therefore not be reached by name.
    if (name.empty())
        return nullptr;
    // When both sides have a list of the same name, the client's is found and the server's stays
    // hidden.
    if (CScreenListData* list = FindListIn(m_client.m_aScreenLists, name))
        return list;
    return FindListIn(m_server.m_aScreenLists, name);
}

CVYXScreenBase* CProjectScreenLists::FindScreenInList(const std::string& name,
                                                      const CScreenListData* list) const
{
    if (list)
        return FindScreenIn(*list, name);
    // The first match wins, so of two client lists that hold a screen of this name, the earlier
    // one supplies it.
    for (const auto& clientList : m_client.m_aScreenLists) {
        if (CVYXScreenBase* screen = FindScreenIn(*clientList, name))
            return screen;
    }
    return nullptr;
}

CVYXScreenBase* CProjectScreenLists::FindScreen(const std::string& screenName,
                                                const std::string& listName) const
{
    CScreenListData* list = FindScreenList(listName);
    // The test is needed because FindScreenInList takes a null list as all the client's lists and
    // could return a screen from a different list.
    return list ? FindScreenInList(screenName, list) : nullptr;
}

bool CProjectScreenLists::RemoveScreen(const std::string& listName, const std::string& screenName)
{
    CScreenListData* list = FindScreenList(listName);
    CVYXScreenBase* screen = list ? FindScreenInList(screenName, list) : nullptr;
    if (!screen)
        return false;
    // The returned owner is dropped at once, which destroys the screen before the mark runs, so
    // panes refilled by the mark no longer meet it.
    TakeScreen(*list, screen);
    m_screenRemoved();
    return true;
}

// Can be const and still give out a changeable container, because the records are held by
// reference; Lists wraps it for readers who must not change anything.
CScreenListVector& CProjectScreenLists::MutableLists(ESide side) const
{
    return side == ESide::kClient ? m_client.m_aScreenLists : m_server.m_aScreenLists;
}

const CScreenListVector& CProjectScreenLists::Lists(ESide side) const { return MutableLists(side); }

// An index equal to the size appends: with three lists, index 3 puts the new one last. The
// returned pointer stays good when later inserts move the entries, since only their owners move.
CScreenListData* CProjectScreenLists::InsertList(ESide side, size_t index, std::unique_ptr<CScreenListData> list)
{
    CScreenListVector& lists = MutableLists(side);
    return lists.insert(lists.begin() + static_cast<std::ptrdiff_t>(index), std::move(list))->get();
}

CScreenListData* CProjectScreenLists::AppendList(ESide side, std::unique_ptr<CScreenListData> list)
{
    return InsertList(side, Lists(side).size(), std::move(list));
}

// Destroys the list with its screens, so the pointer passed in is dead afterwards. The list must
// be on the given side, or there is no entry to erase.
void CProjectScreenLists::EraseList(ESide side, const CScreenListData* list)
{
    CScreenListVector& lists = MutableLists(side);
    lists.erase(FindOwned(lists, list));
}

// Only the owners change places; pointers to the two lists stay valid.
void CProjectScreenLists::SwapLists(ESide side, size_t first, size_t second)
{
    CScreenListVector& lists = MutableLists(side);
    std::swap(lists[first], lists[second]);
}

void CProjectScreenLists::ClearLists(ESide side) { MutableLists(side).clear(); }

CVYXScreenBase* CProjectScreenLists::InsertScreen(CScreenListData& list, size_t index,
                                                  std::unique_ptr<CVYXScreenBase> screen)
{
    auto& screens = list.m_aScreens;
    return screens.insert(screens.begin() + static_cast<std::ptrdiff_t>(index), std::move(screen))->get();
}

// Takes the screen out without destroying it and hands its ownership to the caller, for instance
// to keep it for an undo.
std::unique_ptr<CVYXScreenBase> CProjectScreenLists::TakeScreen(CScreenListData& list, const CVYXScreenBase* screen)
{
    return list.m_aScreens.Release(FindOwned(list.m_aScreens, screen));
}

void CProjectScreenLists::SwapScreens(CScreenListData& list, size_t first, size_t second)
{
    auto& screens = list.m_aScreens;
    screens.Exchange(screens.begin() + static_cast<std::ptrdiff_t>(first),
                     screens.begin() + static_cast<std::ptrdiff_t>(second));
}

void CProjectScreenLists::FreeEveryScreen()
{
    for (CScreenListVector* lists : {&m_client.m_aScreenLists, &m_server.m_aScreenLists}) {
        for (const auto& list : *lists) {
            // Swapping with a temporary gives the container's storage back as well as the screens,
            // which clearing alone need not do.
            if (list)
                CScreenList().swap(list->m_aScreens);
        }
    }
}

void CProjectScreenLists::WriteLists(ESide side, CArchive& ar) const { ar.WriteObjectList(Lists(side)); }

// Lists already present stay in front of the ones read, so ClearLists has to come first where the
// archive is to replace them.
void CProjectScreenLists::ReadLists(ESide side, CArchive& ar) { ar.ReadObjectList(MutableLists(side)); }
