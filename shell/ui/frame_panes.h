#pragma once
// The main frame's five docking panes on its wxAuiManager: "Client Screens" and "Server Screens"
// (tabs of one pane, right), "Screen Preview" (below them), "Output" (bottom) and "Help" (left), the
// last two closed on a first start and built when first needed (shown, written to or asked for).
// Their layout persists in "AppData.ini".
#include <memory>
#include <optional>
#include <string>
#include <wx/string.h>

class CDesignDoc;
class CHHCtrl;
class CLogEdit;
class CMainFrameCommandTable;
class IFrameServices;
class CScreensNotebook;
class wxAuiManager;
class wxAuiPaneInfo;
class wxFrame;
class wxWindow;

class CFramePanes {
public:
    CFramePanes(wxFrame& frame, wxAuiManager& aui, CDesignDoc& doc);
    ~CFramePanes();
    CFramePanes(const CFramePanes&) = delete;
    CFramePanes& operator=(const CFramePanes&) = delete;

    // Adds the panes to the manager, the Output and Help panes as stand-ins; the panes' windows are
    // handed the frame's services.
    void Create(IFrameServices& frameServices);
    // The View menu's pane toggles.
    void InstallToggles(CMainFrameCommandTable& commands);
    // Whether the command is a pane toggle, and then whether its pane is shown.
    std::optional<bool> IsToggleChecked(int command) const;

    // The pane's window, built now when it was not yet.
    wxWindow* GetPaneWindow(int paneId);
    bool IsPaneShown(int paneId) const;
    void ShowPane(int paneId, bool show);
    // The pane toggles of the View menu: closes a shown pane, otherwise shows it with the focus.
    void TogglePane(int paneId);
    // The panes that show the document, on or off while a build owns it.
    void SetScreenPanesEnabled(bool enable);

    // One line at the end of the Output pane's log.
    void AppendOutputLine(const wxString& line);
    wxString GetOutputText() const;
    CHHCtrl& HelpPane();
    // Shows the page of a built-in action in the Help pane while the pane is open.
    void ShowActionHelpInPane(const std::string& action);

    // The saved layout and open screens tabs; the panes it shows (or floats) are built.
    void LoadLayout();
    // After the toolbars are made: the Help pane shows its home page when the layout shows it.
    void FinishLayout();
    void SaveLayout() const;

    // An empty window, never shown, that keeps a pane's place (and its part of saved layouts)
    // until the pane's own window is built.
    static wxWindow* NewStandIn(wxWindow* parent);
    // The built window takes the stand-in's place in the pane and in the tab order; it stays
    // hidden while the pane is.
    static void ReplaceStandIn(wxAuiPaneInfo& pane, wxWindow* window);

private:
    CLogEdit& OutputPane();
    void BuildPane(int paneId);
    void PutInPane(int paneId, wxWindow* window);

    wxFrame& m_Frame;
    wxAuiManager& m_Aui;
    CDesignDoc& m_Doc;
    CLogEdit* m_pOutput = nullptr;
    CHHCtrl* m_pHelp = nullptr;
    // The help book's folder, found at start; nothing when it is missing.
    std::optional<std::string> m_HelpBookFolder;
    std::unique_ptr<CScreensNotebook> m_pScreens;
};
