#include "project/project_screen_lists.h"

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

CProjectScreenLists::CProjectScreenLists(CClientData& client, CServerFileData& server,
                                         RemovedMark screenRemoved)
    : m_client(client), m_server(server), m_screenRemoved(std::move(screenRemoved))
{
}

void CProjectScreenLists::ForEachList(const std::function<void(CScreenListData&)>& visit) const
{
    for (const auto& list : m_client.m_aScreenLists)
        visit(*list);
    for (const auto& list : m_server.m_aScreenLists)
        visit(*list);
}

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
    GetScreenNames(names, FindScreenList(listName));
}

CScreenListData* CProjectScreenLists::FindScreenList(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    if (CScreenListData* list = FindListIn(m_client.m_aScreenLists, name))
        return list;
    return FindListIn(m_server.m_aScreenLists, name);
}

CVYXScreenBase* CProjectScreenLists::FindScreenInList(const std::string& name,
                                                      const CScreenListData* list) const
{
    if (list)
        return FindScreenIn(*list, name);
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
    return list ? FindScreenInList(screenName, list) : nullptr;
}

bool CProjectScreenLists::RemoveScreen(const std::string& listName, const std::string& screenName)
{
    CScreenListData* list = FindScreenList(listName);
    CVYXScreenBase* screen = list ? FindScreenInList(screenName, list) : nullptr;
    if (!screen)
        return false;
    auto& screens = list->m_aScreens;
    screens.erase(std::find_if(screens.begin(), screens.end(),
                               [screen](const auto& each) { return each.get() == screen; }));
    m_screenRemoved();
    return true;
}
