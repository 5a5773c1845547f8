#include "shell/ui/help_controller.h"

#include "foundation/ui/book_page_room.h"

#include <wx/html/helpfrm.h>

CHelpController::CHelpController(wxWindow* parent) : wxHtmlHelpController(wxHF_DEFAULT_STYLE, parent)
{
}

bool CHelpController::DisplayPage(const wxString& page)
{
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
