#pragma once
// The tree of a screens pane: one item per screen list and, below it, one per screen, several
// selectable, labels editable. It shows what the pane's model holds; its context menu ("SCR_MGR")
// offers the pane's commands with their shortcuts, and F1 shows the help of the selected
// screen's kind, else the pane's own topic.
#include "designer/screen_panel_model.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>
#include <wx/treectrl.h>

class IFrameCommands;
class IFrameHelp;
class wxMenu;

class CScreenListTree : public wxTreeCtrl {
public:
    static constexpr int kId = 2299;
    // The context menu's Export Language items: one per language of the screen, from this id.
    static constexpr int kExportLanguageFirst = 8800;
    static constexpr int kExportLanguageLast = 9000;
    static constexpr int kExportLanguage = 33081;

    struct SCommands {
        std::function<bool(int command)> m_CanRun;
        std::function<void(int command)> m_Run;
        // Export Language of the table at the index.
        std::function<void(size_t tableIndex)> m_ExportLanguage;
    };

    // frameCommands, frameHelp: the keys its menu shows and the help F1 shows, of the frame the
    // tree sits in.
    CScreenListTree(wxWindow* parent, const CScreenPanelModel& model, SCommands commands, IFrameCommands& frameCommands,
                    IFrameHelp& frameHelp);

    // Shows the model's lists, screens, open lists and selection anew.
    void Fill();
    // The same after the model's screens were restored by an undo or redo: with the lists and
    // screens in the same places, the rows stay and only labels that are no longer their item's
    // name change; with replaced (see CScreenPanelModel::SHooks), only the rows of those screens,
    // found without a walk of the rows.
    void ShowRestored(const std::vector<SReplacedScreen>* replaced);
    // Any row going makes the rows of the screens unknown until the tree is filled again.
    void Delete(const wxTreeItemId& item) override;
    void DeleteAllItems() override;
    // The item's list and screen; an invalid item for the hidden root or an unknown id.
    CScreenPanelItem ItemOf(const wxTreeItemId& id) const;
    wxTreeItemId IdOf(const CScreenPanelItem& item) const;
    // The selected items in tree order.
    std::vector<CScreenPanelItem> GetSelectedItems() const;

    // The pane's context menu ("SCR_MGR"), made for the current selection.
    wxMenu* MakeContextMenu() const;
    // The "Advanced" popup: Add to Gallery, Export Language, Import Language.
    wxMenu* MakeAdvancedMenu() const;
    // The topic F1 shows: the selected screen's kind, else the pane's.
    std::string GetHelpTopic() const;

private:
    using IdLookup = std::function<wxTreeItemId(const CScreenPanelItem&)>;
    // The open lists, the selection and the caret as the model has them; thaws the tree.
    void ShowStateAndThaw(const IdLookup& idOf);
    // Every row in tree order: each list's row followed by its screens' rows.
    std::vector<wxTreeItemId> Rows() const;
    bool HasShapeOf(const std::vector<wxTreeItemId>& rows, const std::vector<CScreenPanelItem>& items) const;
    // False, with nothing changed, when a screen's row is not known.
    bool ShowReplaced(const std::vector<SReplacedScreen>& replaced);
    void AppendCommand(wxMenu& menu, int command, const char* text) const;
    void AppendExportLanguage(wxMenu& menu) const;
    void OnCharHook(wxKeyEvent& event);
    void MovePage(bool bDown);
    void ScrollToCaretLater();
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMenu(wxCommandEvent& event);

    const CScreenPanelModel& m_Model;
    SCommands m_Commands;
    IFrameCommands& m_FrameCommands;
    IFrameHelp& m_FrameHelp;
    // The row of each screen, from the last fill on; empty once a row went.
    std::unordered_map<const CVYXScreenBase*, wxTreeItemId> m_rowOfScreen;
};
