#pragma once
// What a screens pane shows and does, without its window: the client's or the server's screen
// lists of the open project as a tree of lists and screens, the selection in the order it was
// made, and every operation of the pane: adding gallery screens and lists, removing, moving,
// renaming, properties, selecting, the clipboard (root "VYX7_CB_SCREENS") and undo and redo by
// snapshots of the pane's screen lists.
//
// The pane works on the project document it is given; with none every operation does nothing. The window fills the hooks: it rebuilds its tree from the model after each change,
// shows screens in the preview, runs the properties sheet and edits labels.
#include "designer/changed_screens.h"
#include "foundation/snapshot_undo.h"
#include "project/project_screen_lists.h"

#include <compare>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDesignDoc;
class CScreenListData;
class CSerialObject;
class CVYXScreenBase;
class CXmlDocument;

// One item of the tree: a list, or a screen of a list.
struct CScreenPanelItem {
    CScreenListData* m_pList = nullptr;
    CVYXScreenBase* m_pScreen = nullptr; // null for the list's own item

    bool IsValid() const { return m_pList != nullptr; }
    bool IsScreen() const { return m_pScreen != nullptr; }
    bool operator==(const CScreenPanelItem&) const = default;
    // By list, then screen: a key of sets and maps of items.
    auto operator<=>(const CScreenPanelItem&) const = default;
};

class CScreenPanelModel : public CSnapshotUndo {
public:
    static constexpr int kClientPane = 0;
    static constexpr int kServerPane = 1;
    static constexpr const char* kClipboardRoot = "VYX7_CB_SCREENS";

    struct SHooks {
        // The tree shows the collection, the Expanded flags and the selection anew.
        std::function<void()> m_Rebuild;
        // The same after an undo or redo, which kept most screens as they were. With replaced,
        // the lists and every other screen are as they were: only the rows of the screens
        // replaced change, selected or not. Without it, every list and screen may be a new
        // object, one perhaps where a freed one was. Without the hook, m_Rebuild.
        std::function<void(const std::vector<SReplacedScreen>* replaced)> m_ShowRestored;
        // The preview shows the screen, or nothing for null.
        std::function<void(CVYXScreenBase*)> m_ShowInPreview;
        // The preview forgets its pictures (when it is shown).
        std::function<void()> m_ClearPreviewCache;
        // The refresh timer starts (once, 500 ms).
        std::function<void()> m_StartRefreshTimer;
        std::function<void()> m_FocusTree;
        // Label editing starts on the item.
        std::function<void(const CScreenPanelItem&)> m_EditLabel;
        // The screen's property sheet, given every screen name of the project; true after OK.
        std::function<bool(CVYXScreenBase&, const std::vector<std::string>& screenNames)> m_RunProperties;
        // Add to Gallery, Export Language (the index of the screen's table) and Import Language
        // on the screen; without them the commands are off. Import answers true once the
        // screen's texts changed.
        std::function<void(CVYXScreenBase&)> m_AddToGallery;
        std::function<void(CVYXScreenBase&, size_t)> m_ExportLanguage;
        std::function<bool(CVYXScreenBase&)> m_ImportLanguage;
    };

    enum class ERename {
        kAccepted,
        kRefused,      // the label stays
        kEditAgain,    // a message was shown; the label stays and editing starts again
    };

    // serverFlag: kClientPane or kServerPane; any other value shows no lists. doc may be null.
    CScreenPanelModel(CDesignDoc* doc, int serverFlag);
    // Waits for its undo base being written on a worker, which reads the model.
    ~CScreenPanelModel() override;

    void SetHooks(SHooks hooks) { m_Hooks = std::move(hooks); }
    int GetServerFlag() const { return m_nServerFlag; }
    CDesignDoc* GetDocument() const { return m_pDoc; }
    // The document's client or server screen lists, or null; they change through the document's
    // screen lists part.
    const CScreenListVector* GetCollection() const;
    // Every item in tree order: each list followed by its screens.
    std::vector<CScreenPanelItem> GetItems() const;
    // How many items GetItems would give.
    size_t CountItems() const;
    // Whether the item's list and screen are still in the collection.
    bool Contains(const CScreenPanelItem& item) const;

    // ---- selection ----
    const std::vector<CScreenPanelItem>& GetSelection() const { return m_aSelection; }
    CScreenPanelItem GetFirstSelected() const;
    const CScreenPanelItem& GetCaret() const { return m_Caret; }
    // The selection as the tree now has it (a person's choice): items kept in the order they
    // were selected, new ones after them; the caret is the tree's focused item.
    void SetSelection(const std::vector<CScreenPanelItem>& items, const CScreenPanelItem& caret);
    // A selection change: the preview shows the newly selected item's screen (the first
    // selected one when none is given; the caret with several selected), nothing for a list.
    void OnSelectionChanged(const CScreenPanelItem* newlySelected);
    void SelectAll();
    void DeselectAll();
    // Forgets every screen (while the document is being replaced): no selection, no preview.
    void Detach();

    // ---- loading ----
    void Reload();
    void SelectFirstScreen();
    // Shows the first selected screen in the preview again.
    void SelectScreen();
    void OnRefreshTimer();
    // Clears the preview's pictures, then shows the first selected screen.
    void RefreshPreview();

    // ---- operations ----
    // Adds the screen files in order: after the selected screen (so they end up in reverse
    // order), else at the end of the selected item's list or the last list. The count added.
    int Add(const std::vector<std::string>& files);
    void AddList();
    void Remove();
    bool CanMove(bool up) const;
    void Move(bool up);
    // A screen's new name keeps to the Screen Properties rules: not empty, at most
    // CScreenAttributesExchange::kMaxScreenIDLength, no other screen's exact name.
    ERename Rename(const CScreenPanelItem& item, const std::string& text);
    void Properties();
    void SetExpanded(const CScreenPanelItem& item, bool expanded);

    // ---- clipboard ----
    bool CanCopy() const { return !m_aSelection.empty(); }
    bool Copy();
    void Cut();
    bool CanPaste() const;
    void Paste();
    // The paste of a clipboard text; false when nothing was pasted. Out of memory part way, it is
    // all taken back with a message ("Out of memory while pasting; nothing was changed.").
    bool PasteText(const std::string& text);

    // ---- undo ----
    // The screens changed other than through the pane (a settings sheet restyled or re-languaged
    // them): undo and redo start again from the screens as they are, so that neither brings back
    // screens older than that change.
    void RestartUndo();
    bool CanUndo() const { return GetUndoCount() >= 2; }
    bool CanRedo() const { return GetRedoCount() >= 1; }
    void UndoChange();
    void RedoChange();

    // ---- Export Language (one item per table of the selected screen) ----
    bool CanExportLanguage() const;
    void ExportLanguage(size_t tableIndex);

    // ---- commands (the main frame's ids) ----
    // Add is only asked about here: its files come from the window's gallery, then Add(files).
    bool CanRun(int command) const;
    void Run(int command);

    // ---- CSnapshotUndo ----
    void Serialize(CArchive& ar) override;
    void ResetBeforeLoad() override;

protected:
    // Screens the change left alone are kept as they are; only the others are read anew.
    bool RestoreChanged(const CUndoSnapshot* from, const CUndoSnapshot& to, std::string* error) override;

private:
    CProjectScreenLists::ESide Side() const;
    // Where a screen goes to follow screen in the list: the end when screen is null or not in it.
    static size_t IndexAfter(const CScreenListData& list, const CVYXScreenBase* screen);
    int IndexOfList(const CScreenListData* list) const;
    void StepHistory(bool bUndo);
    void ShowInPreview(CVYXScreenBase* screen) const;
    void Rebuild() const;
    // Before the pane's screens change: the base its reload deferred is written first.
    void BeforeChange();
    // An undo snapshot and the document marked modified.
    void RecordChange();
    // The same after a change that left every screen as it was but those in changed (screens
    // added, removed or moved need no naming): the snapshot writes only those again.
    void RecordChangeOf(const std::vector<const CSerialObject*>& changed);
    void AfterUndoOrRedo(bool bRestored, const std::string& error);
    // After an undo or redo that replaced screens in place: the selection and the caret name the
    // new ones, and the preview shows the new one in place of the old.
    void ShowReplacedSelection();
    bool IsSelected(const CScreenPanelItem& item) const;
    bool OneScreenSelected() const;
    void SetOnlySelection(const CScreenPanelItem& item);
    // Takes the items and their screens out of the collection (nothing of it is allocated).
    void EraseItems(const std::vector<CScreenPanelItem>& items);
    // The paste proper; pasted holds each item as soon as it is in the collection.
    bool PasteRecords(const std::string& text, std::vector<CScreenPanelItem>& pasted);
    // After a paste given up: the pasted items go and the selection is put back.
    void TakeBackPaste(const std::vector<CScreenPanelItem>& pasted, std::vector<CScreenPanelItem> selection,
                       const CScreenPanelItem& caret);
    void PasteList(CXmlDocument& doc, std::vector<std::string>& listNames,
                   std::vector<std::string>& screenNames, CScreenListData* listAnchor,
                   CScreenListData*& target, CVYXScreenBase*& screenAnchor,
                   std::vector<CScreenPanelItem>& pasted);
    void PasteScreen(CXmlDocument& doc, std::vector<std::string>& screenNames,
                     CScreenListData* target, CVYXScreenBase* screenAnchor,
                     std::vector<CScreenPanelItem>& pasted);

    CDesignDoc* m_pDoc;
    int m_nServerFlag;
    SHooks m_Hooks;
    std::vector<CScreenPanelItem> m_aSelection; // in the order selected
    CScreenPanelItem m_Caret;
    // The screens the undo or redo under way put in place (m_bInPlace), else read the lists anew.
    CChangedScreens m_Changed;
    bool m_bInPlace = false;
};
