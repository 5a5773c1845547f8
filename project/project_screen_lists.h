#pragma once
// The project's screen lists: the client data's, then the server data's, searched in that order.
// Names compare exactly (letter case counts). Removing a screen tells the owner through the mark
// it is given, so the panes that show the lists can be refilled.
#include <functional>
#include <string>
#include <vector>

class CClientData;
class CScreenListData;
class CServerFileData;
class CVYXScreenBase;

class CProjectScreenLists {
public:
    using RemovedMark = std::function<void()>;

    // The records must outlive the part.
    CProjectScreenLists(CClientData& client, CServerFileData& server, RemovedMark screenRemoved);
    CProjectScreenLists(const CProjectScreenLists&) = delete;
    CProjectScreenLists& operator=(const CProjectScreenLists&) = delete;

    void ForEachList(const std::function<void(CScreenListData&)>& visit) const;
    void ForEachScreen(const std::function<void(CVYXScreenBase&)>& visit) const;

    void GetScreenListNames(std::vector<std::string>& names) const;
    // Appends the names of the list's screens; with no list, those of every list.
    void GetScreenNames(std::vector<std::string>& names, const CScreenListData* list) const;
    // The screens of the list of that name; of every list when there is none.
    void GetScreenNamesOfList(std::vector<std::string>& names, const std::string& listName) const;
    // Null for an empty or unknown name.
    CScreenListData* FindScreenList(const std::string& name) const;
    // In the list; with no list, in the client data's lists only.
    CVYXScreenBase* FindScreenInList(const std::string& name, const CScreenListData* list) const;
    CVYXScreenBase* FindScreen(const std::string& screenName, const std::string& listName) const;
    // False when the list has no such screen.
    bool RemoveScreen(const std::string& listName, const std::string& screenName);

private:
    CClientData& m_client;
    CServerFileData& m_server;
    RemovedMark m_screenRemoved;
};
