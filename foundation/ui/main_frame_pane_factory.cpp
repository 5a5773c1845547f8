/*
 * Keeps a table from pane id to maker and builds a pane's window from it, or a captioned
 * placeholder when the id has no entry.
 */
#include "foundation/ui/main_frame_pane_factory.h"

#include "foundation/ui/focus_ring.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

std::map<int, CMainFramePaneFactory::Maker>& CMainFramePaneFactory::Makers()
{
    // Built on the first call, so Register works even during static initialisation.
    static std::map<int, Maker> makers;
    return makers;
}

void CMainFramePaneFactory::Register(int paneId, Maker maker)
{
    // A later maker replaces an earlier one. An empty one is never stored, since calling it in
    // Create would throw.
    if (maker)
        Makers()[paneId] = std::move(maker);
    else
        Makers().erase(paneId);
}

wxWindow* CMainFramePaneFactory::Create(int paneId, wxWindow* parent, const SContext& context, const wxString& caption)
{
    auto found = Makers().find(paneId);
    if (found != Makers().end())
        return found->second(parent, context);
    auto* panel = new wxPanel(parent, wxID_ANY);
    panel->SetName(caption);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxStaticText(panel, wxID_ANY, caption + ": not available in this version yet.");
    text->Wrap(180);
    sizer->Add(text, 0, wxALL, 8);
    panel->SetSizer(sizer);
    // The panel is a Tab stop with nothing that shows the focus.
    CFocusRing::Attach(panel, panel);
    return panel;
}
