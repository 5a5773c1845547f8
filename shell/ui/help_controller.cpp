#include "shell/ui/help_controller.h"

#include "foundation/ui/book_page_room.h"

#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/treectrl.h>

CHelpController::CHelpController(wxWindow* parent) : wxHtmlHelpController(wxHF_DEFAULT_STYLE, parent)
{
}

bool CHelpController::DisplayPage(const wxString& page)
{
    // Made here rather than by Display(), which over a modal dialog returns only once the
    // frame is closed again.
    if (!GetFrame()) {
        CreateHelpWindow();
        ExpandBooks();
    }
    const bool shown = Display(page);
    if (!m_bClosedInLoop)
        return shown;
    m_bClosedInLoop = false;
    if (wxHtmlHelpFrame* frame = GetFrame())
        frame->Close(true);
    return shown;
}

wxHtmlHelpFrame* CHelpController::CreateHelpFrame(wxHtmlHelpData* data)
{
    wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
    // Bound handlers run before the frame's own, which destroys it.
    frame->Bind(wxEVT_CLOSE_WINDOW, &CHelpController::OnFrameClose, this);
    // Laid out at its size, its index and search pages included, before the toolkit shows it and
    // places their lists at the sizes they have then.
    frame->SendSizeEvent();
    CBookPageRoom::SizePagesWithin(frame);
    return frame;
}

void CHelpController::ExpandBooks()
{
    // The contents open on the books' chapters rather than on their closed entries.
    wxHtmlHelpWindow* window = GetHelpWindow();
    wxTreeCtrl* tree = window ? window->GetTreeCtrl() : nullptr;
    if (!tree)
        return;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId book = tree->GetFirstChild(tree->GetRootItem(), cookie); book.IsOk();
         book = tree->GetNextChild(tree->GetRootItem(), cookie))
        tree->Expand(book);
}

void CHelpController::OnFrameClose(wxCloseEvent& event)
{
    auto* frame = wxDynamicCast(event.GetEventObject(), wxHtmlHelpFrame);
    if (!frame || !frame->IsGrabbed()) {
        event.Skip();
        return;
    }
    frame->RemoveGrab();
    frame->Hide();
    m_bClosedInLoop = true;
}
