#pragma once
// A screens pane of the main frame: the client's screen lists (server flag 0) or the server's
// (flag 1) as a tree, with seven buttons above it (Add screen list, Add, Remove, Properties, Move
// up, Move down, Advanced). The pane that has the keyboard focus takes the frame's screens
// commands and its Edit commands. What the pane does lives in CScreenPanelModel; the window moves
// the model into its tree and a person's choices back.
#include "designer/screen_panel_model.h"
#include "foundation/scoped_service.h"
#include "scripting/edit_command_router.h"

#include <functional>
#include <string>
#include <vector>
#include <wx/panel.h>
#include <wx/timer.h>

class CDesignDoc;
class CScreenListTree;
class CVYXScreenBase;
class IScreenDocument;
class IFrameCommands;
class IFrameHelp;
class IFrameServices;
class IFramePaneAccess;
class wxBitmapButton;
class wxTreeEvent;

class CScreenManagerWnd : public wxPanel, public IEditTarget {
public:
    // Button ids.
    enum : int {
        kAddButton = 101,
        kRemoveButton = 102,
        kPropertiesButton = 103,
        kAdvancedButton = 104,
        kAddListButton = 107,
        kMoveUpButton = 1334,
        kMoveDownButton = 1335,
    };
    static constexpr int kRefreshTimerId = 1;
    static constexpr int kRefreshMilliseconds = 500;

    // What the panes use of other windows; the app fills it. Empty members do nothing (the
    // properties sheet and the preview), or fall back (the gallery: a file dialog in its folder).
    struct SServices {
        // The screen's property sheet with the pane as parent, over the pane's document, given
        // every screen name of the project and the help and commands of the pane's frame; true
        // after OK.
        std::function<bool(wxWindow* parent, IFrameHelp& help, IFrameCommands& commands, CDesignDoc& doc,
                           CVYXScreenBase& screen, const std::vector<std::string>& screenNames)>
            m_RunProperties;
        // The frame's preview pane shows the screen, or nothing for null.
        std::function<void(IFramePaneAccess& panes, CVYXScreenBase*)> m_ShowInPreview;
        // The frame's preview pane forgets its pictures.
        std::function<void(IFramePaneAccess& panes)> m_ClearPreviewCache;
        // The gallery's screen files of the pane's document chosen for Add, in order; false when
        // cancelled.
        std::function<bool(wxWindow* parent, IScreenDocument* document, std::vector<std::string>& files)>
            m_ChooseGalleryFiles;
        // Add to Gallery of the screen (its dialog, then the gallery written).
        std::function<void(wxWindow* parent, CVYXScreenBase& screen)> m_AddToGallery;
        // The file an export is saved to, given the dialog's title, start folder and proposed
        // name; false when cancelled.
        std::function<bool(wxWindow* parent, const std::string& title, const std::string& folder,
                           const std::string& proposal, std::string& path)>
            m_ChooseExportFile;
        // The file an import reads; false when cancelled.
        std::function<bool(wxWindow* parent, std::string& path)> m_ChooseImportFile;
    };
    // The services in force: those installed (tests install their own with
    // ScopedService<const CScreenManagerWnd::SServices>), else the sheet, the preview pane, the
    // gallery and the language files of this library.
    static const SServices& GetServices();
    static const SServices* InstalledServices();
    // Installs services (null: the default ones). The caller keeps ownership.
    static void InstallServices(const SServices* services);

    // The screen lists of doc (none when null); serverFlag: CScreenPanelModel::kClientPane or
    // kServerPane. frame: the frame the pane sits in (its preview pane, commands, help and
    // jobs: the pane uses every role), which outlives the pane.
    CScreenManagerWnd(wxWindow* parent, CDesignDoc* doc, int serverFlag, IFrameServices& frame);
    // The pane given the focus (the frame's pane switching, Tab from the window before) gives it
    // to its tree: the buttons above it are reached with Shift+Tab from there.
    void SetFocus() override;
    ~CScreenManagerWnd() override;

    // The panes' makers for the main frame's pane factory.
    static void RegisterPanes();
    // The live panes, and the one that holds the keyboard focus (or null).
    static const std::vector<CScreenManagerWnd*>& GetPanes();
    static CScreenManagerWnd* FindFocused();
    static CScreenManagerWnd* FindPane(int serverFlag);
    // Writes the undo bases the panes' reloads left for later (before their screens change
    // elsewhere, or once the main frame is shown).
    static void TakeDeferredUndoBases();
    // The same on workers, once the main frame is shown (see CDeferredWriteWait::WriteSoon).
    static void StartDeferredUndoBases();
    // The screens changed other than through the panes: each pane's undo and redo start again.
    static void RestartUndoOfPanes();

    CScreenPanelModel& GetModel() { return m_Model; }
    CScreenListTree* GetTree() const { return m_pTree; }
    wxBitmapButton* GetButton(int id) const;

    void Reload();
    void SelectFirstScreen();
    void SelectScreen();
    // Lets go of every screen while the document is being replaced.
    void Detach();
    // Adds the files as if chosen in the gallery.
    void AddScreens(const std::vector<std::string>& files);

    // The frame's screens commands and the Edit commands (frame ids).
    bool CanRunCommand(int command) const;
    void RunCommand(int command);

    // ---- IEditTarget ----
    bool CanRunEditCommand(int command) const override { return CanRunCommand(command); }
    void RunEditCommand(int command) override { RunCommand(command); }

private:
    void CreateButtons();
    void UpdateButtons();
    void RebuildTree();
    void OnAdd();
    bool ChooseGalleryFiles(std::vector<std::string>& files);
    void ExportLanguage(CVYXScreenBase& screen, size_t tableIndex);
    bool ImportLanguage(CVYXScreenBase& screen);
    void ShowAdvancedMenu();
    // Opens the item's label editor; with typed, holding that text in place of the item's name.
    void EditLabel(const CScreenPanelItem& item, const wxString* typed = nullptr);
    bool IsDocumentBusy() const;
    void OnSelectionChanged(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);
    void FinishRename(const CScreenPanelItem& item, const wxString& label);
    void OnRefreshTimer(wxTimerEvent& event);
    void InstallFrameCommands();

    CScreenPanelModel m_Model;
    CScreenListTree* m_pTree = nullptr;
    std::vector<wxBitmapButton*> m_aButtons;
    wxTimer m_RefreshTimer;
    // Off while the pane itself rebuilds or re-selects items: the tree's events are not a person's.
    bool m_bNotify = true;
    IFrameServices& m_Frame;
    // The frame whose command table holds the panes' commands; null when none took them.
    wxWindow* m_pCommandFrame = nullptr;
};

template <>
struct ServiceSeam<const CScreenManagerWnd::SServices> {
    static const CScreenManagerWnd::SServices* Installed() { return CScreenManagerWnd::InstalledServices(); }
    static void Install(const CScreenManagerWnd::SServices* services) { CScreenManagerWnd::InstallServices(services); }
};
