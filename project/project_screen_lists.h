#pragma once
// The project's screen lists: the client data's, then the server data's, searched in that order.
// Names compare exactly (letter case counts). Every change to which lists there are and which
// screens they hold goes through here. Removing a screen by name tells the owner through the mark
// it is given, so the panes that show the lists can be refilled.
#include "project/screen_list_values.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CClientData;
class CScreenListData;
class CServerFileData;
class CVYXScreenBase;

class CProjectScreenLists {
public:
    using RemovedMark = std::function<void()>;
    enum class ESide { kClient, kServer };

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

    // ---- changes made by whoever shows them itself ----
    // A screens pane shows its own changes and keeps them in its undo; the document and the
    // importer fill or empty lists and reload the panes themselves afterwards: these leave the
    // removal mark alone, which would reload both panes and start their undo again. Indexes are
    // within range (an insert's up to the size); list and screen are held by the side or list
    // named.
    const CScreenListVector& Lists(ESide side) const;
    CScreenListData* InsertList(ESide side, size_t index, std::unique_ptr<CScreenListData> list);
    CScreenListData* AppendList(ESide side, std::unique_ptr<CScreenListData> list);
    void EraseList(ESide side, const CScreenListData* list);
    void SwapLists(ESide side, size_t first, size_t second);
    void ClearLists(ESide side);
    CVYXScreenBase* InsertScreen(CScreenListData& list, size_t index, std::unique_ptr<CVYXScreenBase> screen);
    std::unique_ptr<CVYXScreenBase> TakeScreen(CScreenListData& list, const CVYXScreenBase* screen);
    void SwapScreens(CScreenListData& list, size_t first, size_t second);
    // The side's lists in their binary form; reading adds the lists read.
    void WriteLists(ESide side, CArchive& ar) const;
    void ReadLists(ESide side, CArchive& ar);
    // Every list of both sides is left empty and its screens' memory given back (a build's copy
    // that no longer needs them); the lists stay.
    void FreeEveryScreen();

private:
    CScreenListVector& MutableLists(ESide side) const;

    CClientData& m_client;
    CServerFileData& m_server;
    RemovedMark m_screenRemoved;
};
