#include "shell/ui/screens_notebook.h"

#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/main_frame_pane_factory.h"

#include <wx/aui/aui.h>
#include <wx/aui/auibook.h>
#include <wx/tokenzr.h>

namespace {

struct STab {
    int m_nPane;
    const char* m_pszName;    // as saved
    const char* m_pszCaption; // the tab's title
};

constexpr STab kTabs[2] = {
    {MainFramePane::kClientScreens, "ClientScreens", "Client Screens"},
    {MainFramePane::kServerScreens, "ServerScreens", "Server Screens"},
};

} // namespace

CScreensNotebook::CScreensNotebook(wxAuiManager& manager, wxWindow* frame, const CMainFramePaneFactory::SContext& context)
    : m_Manager(manager)
{
    // Tabs below the lists, as docked panes show theirs; the pane's caption closes the pair and
    // the View menu each one.
    m_pNotebook = new wxAuiNotebook(frame, wxID_ANY, wxDefaultPosition, wxSize(260, 300),
                                    wxAUI_NB_BOTTOM | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS);
    m_pNotebook->SetName("Screens");
    // Plain text on the front tab too, so that both titles fit the pane's width.
    m_pNotebook->SetSelectedFont(m_pNotebook->GetFont());
    m_pNotebook->SetMeasuringFont(m_pNotebook->GetFont());
    for (int tab : {kClient, kServer}) {
        m_pTabs[tab] = CMainFramePaneFactory::Create(kTabs[tab].m_nPane, m_pNotebook, context, kTabs[tab].m_pszCaption);
        m_pTabs[tab]->SetName(kTabs[tab].m_pszCaption);
        m_pNotebook->AddPage(m_pTabs[tab], kTabs[tab].m_pszCaption, tab == kClient);
    }
    m_Manager.AddPane(m_pNotebook, wxAuiPaneInfo()
                                       .Name(kPaneName)
                                       .Caption(kTabs[kClient].m_pszCaption)
                                       .Right().Layer(1).Row(0).Position(0)
                                       .BestSize(260, 300).MinSize(120, 80));
    m_pNotebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent& event) {
        UpdateCaption();
        event.Skip();
    });
}

bool CScreensNotebook::IsShown(int tab) const
{
    const wxAuiPaneInfo& pane = m_Manager.GetPane(m_pNotebook);
    return pane.IsOk() && pane.IsShown() && m_pNotebook->GetPageIndex(m_pTabs[tab]) != wxNOT_FOUND;
}

void CScreensNotebook::Show(int tab, bool show)
{
    wxAuiPaneInfo& pane = m_Manager.GetPane(m_pNotebook);
    const int index = m_pNotebook->GetPageIndex(m_pTabs[tab]);
    if (show) {
        if (index == wxNOT_FOUND) {
            // The client tab stays the first.
            const size_t at = tab == kClient ? 0 : m_pNotebook->GetPageCount();
            m_pNotebook->InsertPage(at, m_pTabs[tab], kTabs[tab].m_pszCaption);
        }
        m_pNotebook->SetSelection(m_pNotebook->GetPageIndex(m_pTabs[tab]));
        pane.Show();
    } else if (index != wxNOT_FOUND) {
        m_pNotebook->RemovePage(index);
        m_pTabs[tab]->Hide();
        if (m_pNotebook->GetPageCount() == 0)
            pane.Hide();
    }
    UpdateCaption();
}

void CScreensNotebook::UpdateCaption()
{
    const int selection = m_pNotebook->GetSelection();
    wxAuiPaneInfo& pane = m_Manager.GetPane(m_pNotebook);
    if (selection == wxNOT_FOUND || pane.caption == m_pNotebook->GetPageText(selection))
        return;
    pane.Caption(m_pNotebook->GetPageText(selection));
    // The manager draws the captions on the frame.
    if (wxWindow* frame = m_Manager.GetManagedWindow())
        frame->Refresh();
}

std::string CScreensNotebook::SaveTabs() const
{
    std::string saved;
    for (size_t i = 0; i < m_pNotebook->GetPageCount(); ++i) {
        for (int tab : {kClient, kServer}) {
            if (m_pNotebook->GetPage(i) == m_pTabs[tab])
                saved += std::string(saved.empty() ? "" : ",") + kTabs[tab].m_pszName;
        }
    }
    return saved;
}

void CScreensNotebook::LoadTabs(const std::string& saved)
{
    for (int tab : {kClient, kServer}) {
        const bool open = wxStringTokenize(wxString::FromUTF8(saved), ",").Index(kTabs[tab].m_pszName) != wxNOT_FOUND;
        const bool shown = m_pNotebook->GetPageIndex(m_pTabs[tab]) != wxNOT_FOUND;
        if (open != shown) {
            const bool paneShown = m_Manager.GetPane(m_pNotebook).IsShown();
            Show(tab, open);
            // The tabs come back as they were; whether the pane shows is the saved layout's.
            if (m_pNotebook->GetPageCount() > 0)
                m_Manager.GetPane(m_pNotebook).Show(paneShown);
        }
    }
    // The saved layout brings back the caption of the tab that was in front then.
    UpdateCaption();
}
