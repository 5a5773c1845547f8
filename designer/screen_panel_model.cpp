/*
 * Holds the selection, the commands and the undo history of one pane of screen lists, either the
 * client's or the server's, while the lists themselves belong to the document. Run carries out a
 * command after asking CanRun. An edit calls BeforeChange first and records a checkpoint once the
 * lists have changed. The selection and the caret hold plain pointers into the lists, so code that
 * destroys or replaces screens must clear or remap them. Undo and redo remap them by new pointers
 * or by remembered places.
 */
#include "designer/screen_panel_model.h"
#include "designer/screen_panel_places.h"

#include "designer/kept_screens.h"
#include "designer/screen_attributes_exchange.h"
#include "foundation/archive.h"
#include "foundation/notifier.h"
#include "foundation/owned_list.h"
#include "foundation/unique_name_generator.h"
#include "project/design_doc.h"
#include "project/screen_list_data.h"
#include "screens/screen_loader.h"
#include "screens/vyx_screen_base.h"
#include "foundation/main_frame_command_ids.h"

#include <algorithm>
#include <set>
#include <unordered_map>

using namespace MainFrameCommand;

namespace {

constexpr const char* kNewListName = "New List 01";

// Names made unique in the project: a blank and two digits ("Welcome 01").
CUniqueNameGenerator PanelNames()
{
    return CUniqueNameGenerator(" ", "", 2);
}

template <class List, class T>
bool Owns(const List& list, const T* object)
{
    return FindOwned(list, object) != list.end();
}

} // namespace

CScreenPanelModel::CScreenPanelModel(CDesignDoc* doc, int serverFlag) : m_pDoc(doc), m_nServerFlag(serverFlag)
{
    m_nMaxLevels = 25;
}

CScreenPanelModel::~CScreenPanelModel()
{
    // Runs before the members are destroyed, so a deferred write still under way does not lose
    // them.
    WaitForDeferredWrites();
}

const CScreenListVector* CScreenPanelModel::GetCollection() const
{
    // Null stands for a pane without a document or with an unknown flag, and callers take it as
    // having nothing to do. Side() on its own would treat such a flag as the client's.
    if (!m_pDoc || (m_nServerFlag != kClientPane && m_nServerFlag != kServerPane))
        return nullptr;
    return &m_pDoc->ScreenLists().Lists(Side());
}

CProjectScreenLists::ESide CScreenPanelModel::Side() const
{
    return m_nServerFlag == kServerPane ? CProjectScreenLists::ESide::kServer : CProjectScreenLists::ESide::kClient;
}

size_t CScreenPanelModel::IndexAfter(const CScreenListData& list, const CVYXScreenBase* screen)
{
    auto at = FindOwned(list.m_aScreens, screen);
    // For the second of three screens this is 2; a screen that is not in the list gives 3, the
    // end.
    return at == list.m_aScreens.end() ? list.m_aScreens.size() : static_cast<size_t>(at - list.m_aScreens.begin()) + 1;
}

std::vector<CScreenPanelItem> CScreenPanelModel::GetItems() const
{
    std::vector<CScreenPanelItem> items;
    auto* collection = GetCollection();
    if (!collection)
        return items;
    for (const auto& list : *collection) {
        // A list's own row has a null screen and comes directly before its screens, so a list of
        // two screens gives three items.
        items.push_back({list.get(), nullptr});
        for (const auto& screen : list->m_aScreens)
            items.push_back({list.get(), screen.get()});
    }
    return items;
}

size_t CScreenPanelModel::CountItems() const
{
    auto* collection = GetCollection();
    if (!collection)
        return 0;
    size_t count = collection->size();
    for (const auto& list : *collection)
        count += list->m_aScreens.size();
    return count;
}

bool CScreenPanelModel::Contains(const CScreenPanelItem& item) const
{
    auto* collection = GetCollection();
    // The list is looked up before its m_aScreens is read, so an item whose list has been erased
    // is turned down without touching the freed list.
    if (!collection || !item.IsValid() || !Owns(*collection, item.m_pList))
        return false;
    return !item.IsScreen() || Owns(item.m_pList->m_aScreens, item.m_pScreen);
}

int CScreenPanelModel::IndexOfList(const CScreenListData* list) const
{
    auto* collection = GetCollection();
    if (!collection)
        return -1;
    auto found = FindOwned(*collection, list);
    return found == collection->end() ? -1 : static_cast<int>(found - collection->begin());
}

void CScreenPanelModel::ShowInPreview(CVYXScreenBase* screen) const
{
    if (m_Hooks.m_ShowInPreview)
        m_Hooks.m_ShowInPreview(screen);
}

void CScreenPanelModel::Rebuild() const
{
    if (m_Hooks.m_Rebuild)
        m_Hooks.m_Rebuild();
}

void CScreenPanelModel::BeforeChange()
{
    // Must run before the edit: a base still put off since RestartUndo is written here, and taken
    // later it would already hold the change.
    TakeDeferredCheckpoint();
}

void CScreenPanelModel::RecordChange()
{
    SaveCheckpoint();
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(true);
}

void CScreenPanelModel::RecordChangeOf(const std::vector<const CSerialObject*>& changed)
{
    // An empty list comes from edits that add, remove or move whole screens or lists; an edit
    // within a screen names that screen.
    SaveCheckpointOf(changed);
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(true);
}

// ---- selection ----

CScreenPanelItem CScreenPanelModel::GetFirstSelected() const
{
    return m_aSelection.empty() ? CScreenPanelItem() : m_aSelection.front();
}

bool CScreenPanelModel::IsSelected(const CScreenPanelItem& item) const
{
    return std::find(m_aSelection.begin(), m_aSelection.end(), item) != m_aSelection.end();
}

bool CScreenPanelModel::OneScreenSelected() const
{
    return m_aSelection.size() == 1 && m_aSelection.front().IsScreen();
}

void CScreenPanelModel::SetOnlySelection(const CScreenPanelItem& item)
{
    m_aSelection = {item};
    m_Caret = item;
}

void CScreenPanelModel::SetSelection(const std::vector<CScreenPanelItem>& items, const CScreenPanelItem& caret)
{
    // Items still selected keep their places, the new ones follow; sets keep a change to a
    // selection of thousands of screens from comparing each item with every other.
    const std::set<CScreenPanelItem> wanted(items.begin(), items.end());
    std::vector<CScreenPanelItem> ordered;
    std::set<CScreenPanelItem> taken;
    // With A, B, C selected and D, C, A wanted, this loop keeps A and C and the next one appends
    // D, so GetFirstSelected still gives A. The insert into taken also drops duplicates.
    for (const CScreenPanelItem& kept : m_aSelection) {
        if (wanted.count(kept) && taken.insert(kept).second)
            ordered.push_back(kept);
    }
    for (const CScreenPanelItem& item : items) {
        if (taken.insert(item).second)
            ordered.push_back(item);
    }
    m_aSelection = std::move(ordered);
    m_Caret = caret;
}

void CScreenPanelModel::OnSelectionChanged(const CScreenPanelItem* newlySelected)
{
    CScreenPanelItem shown = newlySelected ? *newlySelected : GetFirstSelected();
    // With several items selected the caret decides what is shown, provided it is among them;
    // otherwise the newly selected item or the first one does. A list item has a null screen and
    // passes null to the preview.
    if (m_aSelection.size() >= 2 && IsSelected(m_Caret))
        shown = m_Caret;
    ShowInPreview(shown.m_pScreen);
}

void CScreenPanelModel::SelectAll()
{
    m_aSelection = GetItems();
    Rebuild();
}

void CScreenPanelModel::DeselectAll()
{
    m_aSelection.clear();
    m_Caret = {};
    Rebuild();
}

void CScreenPanelModel::Detach()
{
    // Lets go of the pointers before the screens they name are destroyed or replaced. Rebuilding
    // the tree and restarting the undo history are left to the caller.
    m_aSelection.clear();
    m_Caret = {};
    ShowInPreview(nullptr);
}

// ---- loading ----

void CScreenPanelModel::Reload()
{
    // The old selection may name screens that are gone, so it is dropped before Rebuild shows the
    // lists. The undo history restarts as well, because its snapshots describe the lists from
    // before the reload.
    m_aSelection.clear();
    m_Caret = {};
    Rebuild();
    if (m_Hooks.m_ClearPreviewCache)
        m_Hooks.m_ClearPreviewCache();
    ShowInPreview(nullptr);
    if (m_Hooks.m_StartRefreshTimer)
        m_Hooks.m_StartRefreshTimer();
    RestartUndo();
}

void CScreenPanelModel::SelectFirstScreen()
{
    auto* collection = GetCollection();
    if (!collection || collection->empty())
        return;
    CScreenListData* list = collection->front().get();
    // An empty first list is selected itself, with a null screen.
    SetOnlySelection({list, list->m_aScreens.empty() ? nullptr : list->m_aScreens.front().get()});
    Rebuild();
    ShowInPreview(m_aSelection.front().m_pScreen);
    if (m_Hooks.m_StartRefreshTimer)
        m_Hooks.m_StartRefreshTimer();
}

void CScreenPanelModel::SelectScreen()
{
    ShowInPreview(GetFirstSelected().m_pScreen);
}

void CScreenPanelModel::OnRefreshTimer()
{
    ShowInPreview(GetFirstSelected().m_pScreen);
}

void CScreenPanelModel::RefreshPreview()
{
    if (m_Hooks.m_ClearPreviewCache)
        m_Hooks.m_ClearPreviewCache();
    if (!m_aSelection.empty())
        ShowInPreview(GetFirstSelected().m_pScreen);
}

// ---- operations ----

int CScreenPanelModel::Add(const std::vector<std::string>& files)
{
    auto* collection = GetCollection();
    if (!collection || collection->empty() || files.empty())
        return 0;
    BeforeChange();
    const CScreenPanelItem first = GetFirstSelected();
    CScreenListData* target = first.IsValid() ? first.m_pList : collection->back().get();
    CVYXThemeData* theme = m_pDoc->Environment().Themes().FindTheme(m_pDoc->GetProjectThemeName());
    std::vector<std::string> names;
    m_pDoc->ScreenLists().GetScreenNames(names, nullptr);
    std::vector<CScreenPanelItem> added;
    for (const std::string& file : files) {
        std::unique_ptr<CVYXScreenBase> screen = CScreenLoader(m_pDoc).LoadScreenFile(file);
        if (!screen) {
            NotifyError("Failed to add screen: " + file);
            continue;
        }
        screen->m_strName = PanelNames().MakeUniqueName(screen->m_strName, names);
        // Added at once, so two files in one call whose screens share a name still end up with
        // different ones.
        names.push_back(screen->m_strName);
        // Each one goes directly after the selected screen, so several end up in reverse order.
        const size_t at = IndexAfter(*target, first.IsScreen() ? first.m_pScreen : nullptr);
        // With the screen at index 2 selected, file A goes to 3, then B to 3 as well, which pushes
        // A to 4. With a list selected IndexAfter gives the end, so the files keep their order.
        CVYXScreenBase* made = m_pDoc->ScreenLists().InsertScreen(*target, at, std::move(screen));
        if (theme)
            m_pDoc->Environment().Themes().ApplyThemeToScreen(made, theme);
        added.push_back({target, made});
    }
    // A file that fails is reported and skipped; when none loads, the selection stays and no
    // change is recorded.
    if (added.empty())
        return 0;
    m_aSelection = added;
    m_Caret = added.back();
    Rebuild();
    ShowInPreview(added.back().m_pScreen);
    if (m_Hooks.m_FocusTree)
        m_Hooks.m_FocusTree();
    RecordChangeOf({});
    return static_cast<int>(added.size());
}

void CScreenPanelModel::AddList()
{
    auto* collection = GetCollection();
    if (!collection)
        return;
    BeforeChange();
    std::vector<std::string> names;
    m_pDoc->ScreenLists().GetScreenListNames(names);
    auto list = std::make_unique<CScreenListData>();
    list->m_strName = PanelNames().MakeUniqueName(kNewListName, names);
    const CScreenPanelItem first = GetFirstSelected();
    auto at = first.IsValid() && !first.IsScreen() ? FindOwned(*collection, first.m_pList) : collection->end();
    // A selected list gets the new one directly behind it: for the second of three, 1 + 1 = 2. A
    // selected screen or no selection leaves the iterator at the end, giving 3 + 0 = 3.
    const size_t index = static_cast<size_t>(at - collection->begin()) + (at == collection->end() ? 0 : 1);
    CScreenListData* made = m_pDoc->ScreenLists().InsertList(Side(), index, std::move(list));
    SetOnlySelection({made, nullptr});
    Rebuild();
    ShowInPreview(nullptr);
    RecordChangeOf({});
}

void CScreenPanelModel::EraseItems(const std::vector<CScreenPanelItem>& items)
{
    for (const CScreenPanelItem& item : items) {
        // A screen whose list went before it went with that list.
        if (!Contains(item))
            continue;
        // TakeScreen gives up ownership, and dropping its result here destroys the screen.
        if (item.IsScreen())
            m_pDoc->ScreenLists().TakeScreen(*item.m_pList, item.m_pScreen);
        else
            m_pDoc->ScreenLists().EraseList(Side(), item.m_pList);
    }
}

void CScreenPanelModel::Remove()
{
    auto* collection = GetCollection();
    if (!collection || m_aSelection.empty())
        return;
    BeforeChange();
    // EraseItems walks m_aSelection itself, so it may be cleared only afterwards; then it must be,
    // since its pointers name erased objects.
    EraseItems(m_aSelection);
    m_aSelection.clear();
    m_Caret = {};
    Rebuild();
    ShowInPreview(nullptr);
    RecordChangeOf({});
}

bool CScreenPanelModel::CanMove(bool up) const
{
    auto* collection = GetCollection();
    if (!collection || m_aSelection.size() != 1)
        return false;
    const CScreenPanelItem item = m_aSelection.front();
    const int list = IndexOfList(item.m_pList);
    if (list < 0)
        return false;
    const int lastList = static_cast<int>(collection->size()) - 1;
    if (!item.IsScreen())
        return up ? list > 0 : list < lastList;
    const auto& screens = item.m_pList->m_aScreens;
    // front() and back() need a list that is not empty, which holds as long as the selected screen
    // is in it.
    const bool atEnd = up ? screens.front().get() == item.m_pScreen : screens.back().get() == item.m_pScreen;
    // A screen at the edge of its list can still move when a neighbouring list exists: the first
    // screen of the second list may go up, that of the first list may not.
    return !atEnd || (up ? list > 0 : list < lastList);
}

void CScreenPanelModel::Move(bool up)
{
    if (!CanMove(up))
        return;
    BeforeChange();
    CProjectScreenLists& lists = m_pDoc->ScreenLists();
    const CScreenListVector& collection = *GetCollection();
    const CScreenPanelItem item = m_aSelection.front();
    const size_t list = static_cast<size_t>(IndexOfList(item.m_pList));
    // For a screen inside the first list going up this can wrap round, but next is then not used.
    // It is read just for a list or for a screen at the edge, where CanMove has checked that the
    // neighbour exists.
    const size_t next = up ? list - 1 : list + 1;
    if (!item.IsScreen()) {
        lists.SwapLists(Side(), list, next);
        SetOnlySelection(item);
    } else {
        const auto& screens = item.m_pList->m_aScreens;
        const size_t at = static_cast<size_t>(FindOwned(screens, item.m_pScreen) - screens.begin());
        const bool atEnd = up ? at == 0 : at + 1 == screens.size();
        if (!atEnd) {
            lists.SwapScreens(*item.m_pList, at, up ? at - 1 : at + 1);
            SetOnlySelection(item);
        } else {
            // Over the list's edge: to the end of the previous list or the start of the next one,
            // which opens.
            CScreenListData* nextList = collection[next].get();
            // The screen changes lists as the same object, so item.m_pScreen stays valid for the
            // new selection while the list pointer has to be replaced.
            std::unique_ptr<CVYXScreenBase> moved = lists.TakeScreen(*item.m_pList, item.m_pScreen);
            lists.InsertScreen(*nextList, up ? nextList->m_aScreens.size() : 0, std::move(moved));
            nextList->m_bExpanded = 1;
            SetOnlySelection({nextList, item.m_pScreen});
        }
    }
    Rebuild();
    RecordChangeOf({});
}

CScreenPanelModel::ERename CScreenPanelModel::Rename(const CScreenPanelItem& item, const std::string& text)
{
    // kRefused comes without a message; kEditAgain follows a notice and asks for another try.
    if (!Contains(item))
        return ERename::kRefused;
    if (text.empty()) {
        if (!item.IsScreen())
            return ERename::kRefused;
        Notifier().Show("Notice", "Please enter a Screen ID.");
        return ERename::kEditAgain;
    }
    // The rules of the Screen ID box that edits the name afterwards: no more than it holds, and
    // another screen's exact name only when it is the screen's own.
    if (item.IsScreen() && text.size() > CScreenAttributesExchange::kMaxScreenIDLength)
        return ERename::kRefused;
    // This refers to the item's own string, so the assignment further down renames it;
    // BeforeChange has to come before that for the base to hold the old name.
    std::string& name = item.IsScreen() ? item.m_pScreen->m_strName : item.m_pList->m_strName;
    if (text != name) {
        std::vector<std::string> names;
        if (item.IsScreen())
            m_pDoc->ScreenLists().GetScreenNames(names, nullptr);
        else
            m_pDoc->ScreenLists().GetScreenListNames(names);
        if (std::find(names.begin(), names.end(), text) != names.end()) {
            if (item.IsScreen())
                Notifier().Show("Duplicate Screen ID", "That Screen ID is already in use.");
            else
                Notifier().Show("Duplicate Screen List ID", "That Screen List ID is already in use.");
            return ERename::kEditAgain;
        }
    }
    // Unchanged text is accepted without a checkpoint, so it adds no undo step and does not mark
    // the document as modified.
    if (text == name)
        return ERename::kAccepted;
    BeforeChange();
    name = text;
    RecordChangeOf({item.m_pScreen});
    return ERename::kAccepted;
}

void CScreenPanelModel::Properties()
{
    const CScreenPanelItem first = GetFirstSelected();
    if (!Contains(first))
        return;
    if (!first.IsScreen()) {
        if (m_Hooks.m_EditLabel)
            m_Hooks.m_EditLabel(first);
        return;
    }
    // The sheet works on the screen itself, so the base has to be taken before it opens.
    BeforeChange();
    std::vector<std::string> names;
    m_pDoc->ScreenLists().GetScreenNames(names, nullptr);
    if (!m_Hooks.m_RunProperties)
        return;
    // No undo step is recorded for a cancelled sheet, but the records held may no longer match the
    // screen; forgetting them makes the next checkpoint write every screen again.
    if (!m_Hooks.m_RunProperties(*first.m_pScreen, names)) {
        // A cancelled sheet still keeps the page it showed last.
        ForgetRecords();
        return;
    }
    RecordChange();
    RefreshPreview();
    Rebuild();
    if (m_Hooks.m_FocusTree)
        m_Hooks.m_FocusTree();
}

void CScreenPanelModel::SetExpanded(const CScreenPanelItem& item, bool expanded)
{
    // The tree reports the lists it opens as it fills; only a change takes the base.
    const uint32_t flag = expanded ? 1 : 0;
    if (!Contains(item) || item.IsScreen() || item.m_pList->m_bExpanded == flag)
        return;
    BeforeChange();
    item.m_pList->m_bExpanded = flag;
    // Without a snapshot of its own: an undo reads the lists back whole, flag included.
    NoteStateChanged();
}

// ---- undo ----

void CScreenPanelModel::RestartUndo()
{
    ClearUndo();
    ClearRedo();
    // The base is written when first needed (see BeforeChange), so a start does not write every
    // screen before the window is shown.
    DeferCheckpoint();
}

void CScreenPanelModel::UndoChange()
{
    if (CanUndo())
        StepHistory(true);
}

void CScreenPanelModel::RedoChange()
{
    if (CanRedo())
        StepHistory(false);
}

// Undo and redo either put the changed screens in place, where the selection follows them, or
// read the lists anew as new objects: the selection and the caret then keep their places.
void CScreenPanelModel::StepHistory(bool bUndo)
{
    CScreenPanelPlaces places;
    // The places have to be taken while the old objects still exist; RestoreChanged may call
    // Detach, which clears the selection and the caret.
    if (const CScreenListVector* collection = GetCollection())
        places.Take(*collection, m_aSelection, m_Caret);
    std::string error;
    const bool bRestored = bUndo ? Undo(&error) : Redo(&error);
    const CScreenListVector* collection = GetCollection();
    // After a restore in place the pointers are mapped one by one in ShowReplacedSelection
    // instead; after a failure AfterUndoOrRedo clears them.
    if (bRestored && !m_bInPlace && collection) {
        m_aSelection = places.Items(*collection);
        m_Caret = places.Caret(*collection);
    }
    AfterUndoOrRedo(bRestored, error);
}

// An undo given up (out of memory) read every screen anew from the state it left: nothing may
// point at the old ones, and the tree shows them again.
void CScreenPanelModel::AfterUndoOrRedo(bool bRestored, const std::string& error)
{
    if (!bRestored) {
        Detach();
        m_bInPlace = false;
    }
    // Points into m_Changed, so Forget comes after the hook and ShowReplacedSelection are done
    // with it. Null means that no screens were replaced in place and the view has to be filled
    // anew.
    const std::vector<SReplacedScreen>* replaced = m_bInPlace ? &m_Changed.GetReplaced() : nullptr;
    if (m_Hooks.m_ShowRestored)
        m_Hooks.m_ShowRestored(replaced);
    else
        Rebuild();
    if (replaced)
        ShowReplacedSelection();
    else if (!m_aSelection.empty())
        OnSelectionChanged(nullptr);
    m_Changed.Forget();
    m_bInPlace = false;
    if (!bRestored) {
        Notifier().Show("Error", error);
        return;
    }
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(true);
}

void CScreenPanelModel::ShowReplacedSelection()
{
    // The selection and the caret keep their rows; those on a screen put in place name the new one.
    std::unordered_map<const CVYXScreenBase*, CVYXScreenBase*> made;
    for (const SReplacedScreen& each : m_Changed.GetReplaced())
        made.emplace(each.m_pOld, each.m_pNew);
    // Rows that name an unchanged screen stay as they are; the preview is told just when a
    // selected row or the caret got a new screen.
    bool bShown = false;
    auto follow = [&made, &bShown](CScreenPanelItem& item) {
        const auto found = made.find(item.m_pScreen);
        if (found == made.end())
            return;
        item.m_pScreen = found->second;
        bShown = true;
    };
    for (CScreenPanelItem& item : m_aSelection)
        follow(item);
    follow(m_Caret);
    if (bShown)
        OnSelectionChanged(nullptr);
}

void CScreenPanelModel::Serialize(CArchive& ar)
{
    auto* collection = GetCollection();
    if (!collection)
        return;
    if (ar.IsStoring()) {
        m_pDoc->ScreenLists().WriteLists(Side(), ar);
        return;
    }
    // New screen objects come out of ReadLists, so the document adopts them afterwards;
    // RestoreChanged does the same after it has put screens in place.
    m_pDoc->ScreenLists().ReadLists(Side(), ar);
    m_pDoc->AdoptScreens();
}

bool CScreenPanelModel::RestoreChanged(const CUndoSnapshot* from, const CUndoSnapshot& to, std::string* error)
{
    // Tries up to three ways in turn: replace the changed screens in place, restore the bytes that
    // CKeptScreens plans from the current screens, or leave the whole snapshot to CSnapshotUndo.
    // When from is null or the state has moved on from the head, just the last one remains.
    auto* collection = GetCollection();
    // The screens are paired with the head's records only while nothing changed them since; equal
    // bytes read as equal screens only where the classes they name by index are the same.
    const bool bPaired = collection && from && IsStateAsHead() && from->GetClasses() == to.GetClasses();
    if (bPaired && m_Changed.Restore(*collection, *from, to)) {
        m_pDoc->AdoptScreens();
        // The records held name screens replaced: the next checkpoint writes every one again.
        ForgetRecords();
        m_bInPlace = true;
        return true;
    }
    // Screens read anew are new objects: nothing may point at the old ones.
    Detach();
    if (!bPaired)
        return CSnapshotUndo::RestoreChanged(from, to, error);
    CKeptScreens kept;
    if (!kept.Keep(*collection, *from))
        return CSnapshotUndo::RestoreChanged(from, to, error);
    const std::string bytes = kept.Plan(to);
    return RestoreSnapshot(bytes, error, &kept);
}

void CScreenPanelModel::ResetBeforeLoad()
{
    if (GetCollection())
        m_pDoc->ScreenLists().ClearLists(Side());
}

// ---- Export Language ----

bool CScreenPanelModel::CanExportLanguage() const
{
    return OneScreenSelected() && m_Hooks.m_ExportLanguage;
}

void CScreenPanelModel::ExportLanguage(size_t tableIndex)
{
    // The check also ensures that the hook is set and that the one selected item is a screen, so
    // neither needs testing before the call.
    if (CanExportLanguage())
        m_Hooks.m_ExportLanguage(*GetFirstSelected().m_pScreen, tableIndex);
}

// ---- commands ----

bool CScreenPanelModel::CanRun(int command) const
{
    auto* collection = GetCollection();
    if (!collection)
        return false;
    const size_t selected = m_aSelection.size();
    switch (command) {
    case kScreensAdd: return !collection->empty();
    case kScreensRemove: case kEditDelete: case kEditCut: case kEditCopy: case kScreensDeselectAll:
        return selected > 0;
    case kScreensRename: case kScreensProperties: return selected == 1;
    case kScreensAddToGallery: return OneScreenSelected() && m_Hooks.m_AddToGallery;
    case kScreensImportLanguage: return OneScreenSelected() && m_Hooks.m_ImportLanguage;
    case kListMoveUp: return CanMove(true);
    case kListMoveDown: return CanMove(false);
    case kEditPaste: return CanPaste();
    // Stays available until as many items are selected as there are rows, list rows included: two
    // lists with three screens in all make five.
    case kEditSelectAll: return selected < CountItems();
    case kEditUndo: return CanUndo();
    case kEditRedo: return CanRedo();
    default: return false;
    }
}

void CScreenPanelModel::Run(int command)
{
    // The cases rely on this check: those that dereference the selected screen need exactly one
    // screen selected and their hook set.
    if (!CanRun(command))
        return;
    switch (command) {
    case kScreensRemove: case kEditDelete: Remove(); break;
    case kEditCut: Cut(); break;
    case kEditCopy: Copy(); break;
    case kEditPaste: Paste(); break;
    case kEditSelectAll: SelectAll(); break;
    case kScreensDeselectAll: DeselectAll(); break;
    case kEditUndo: UndoChange(); break;
    case kEditRedo: RedoChange(); break;
    case kListMoveUp: Move(true); break;
    case kListMoveDown: Move(false); break;
    case kScreensProperties: Properties(); break;
    case kScreensRename:
        if (m_Hooks.m_EditLabel)
            m_Hooks.m_EditLabel(GetFirstSelected());
        break;
    case kScreensAddToGallery: m_Hooks.m_AddToGallery(*GetFirstSelected().m_pScreen); break;
    case kScreensImportLanguage:
        // The base is taken before the hook, which may change the texts in the screen directly.
        // When it returns false no undo step is recorded.
        BeforeChange();
        if (m_Hooks.m_ImportLanguage(*GetFirstSelected().m_pScreen)) {
            RecordChangeOf({GetFirstSelected().m_pScreen});
            RefreshPreview();
        }
        break;
    default: break;
    }
}
