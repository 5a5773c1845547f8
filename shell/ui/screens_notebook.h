#pragma once
// The one docking pane that holds "Client Screens" and "Server Screens" as tabs: each can be shown
// or closed on its own (a closed one leaves the tabs; the pane goes when both are closed), and
// which tabs are open is kept beside the saved layout.
#include "foundation/ui/main_frame_pane_factory.h"

#include <string>
#include <wx/string.h>

class wxAuiManager;
class wxAuiNotebook;
class wxWindow;

class CScreensNotebook {
public:
    static constexpr const char* kPaneName = "Screens";

    static constexpr int kClient = 0;
    static constexpr int kServer = 1;

    // Makes the notebook as a pane docked at the right with both tabs, the client one in front;
    // the tabs' windows come from the pane factory, handed context.
    CScreensNotebook(wxAuiManager& manager, wxWindow* frame, const CMainFramePaneFactory::SContext& context);

    wxWindow* GetWindow(int tab) const { return m_pTabs[tab]; }
    bool IsShown(int tab) const;
    // Opens the tab in front (and the pane), or closes it; the caller updates the manager.
    void Show(int tab, bool show);
    wxAuiNotebook* GetNotebook() const { return m_pNotebook; }

    // The open tabs as saved ("ClientScreens,ServerScreens"), and back.
    std::string SaveTabs() const;
    void LoadTabs(const std::string& saved);

private:
    void UpdateCaption();

    wxAuiManager& m_Manager;
    wxAuiNotebook* m_pNotebook = nullptr;
    wxWindow* m_pTabs[2] = {nullptr, nullptr};
};
