#include "shell/ui/help_controller.h"

#include "foundation/ui/book_page_room.h"
#include "foundation/ui/dialog_placement.h"
#include "foundation/ui/help_window_placement.h"

#include <wx/dialog.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/treectrl.h>

CHelpController::CHelpController(wxWindow* parent) : wxHtmlHelpController(wxHF_DEFAULT_STYLE, parent)
{
}

bool CHelpController::DisplayPage(const wxString& page)
{
    // Looked up before the help window is raised and takes the focus.
    wxWindow* opener = CDialogPlacement::FrontWindow(GetParentWindow());
    const bool newlyOpened = !GetFrame();
    CreateHelpWindow();
    wxHtmlHelpWindow* window = GetHelpWindow();
    wxHtmlHelpFrame* frame = GetFrame();
    if (!window || !frame)
        return false;
    if (newlyOpened) {
        ExpandBooks();
        m_pDialog = nullptr;
        // Presented at once, as the toolkit's own Display() does: a frame opened again without
        // it had its tool bar laid out before the frame had its size.
        frame->Raise();
    }
    const bool shown = window->Display(page);
    FollowDialog(*frame, opener, newlyOpened);
    return shown;
}

wxHtmlHelpFrame* CHelpController::CreateHelpFrame(wxHtmlHelpData* data)
{
    wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
    CHelpWindowPlacement::FreeInput(*frame);
    CHelpWindowPlacement::MoveBeside(*frame, CDialogPlacement::FrontWindow(GetParentWindow()));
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

void CHelpController::FollowDialog(wxHtmlHelpFrame& frame, wxWindow* opener, bool newlyOpened)
{
    auto* dialog = wxDynamicCast(opener ? wxGetTopLevelParent(opener) : nullptr, wxDialog);
    if (!dialog || !dialog->IsModal()) {
        CHelpWindowPlacement::StayAboveOwnerOf(frame, nullptr);
        return;
    }
    // A help window already open elsewhere comes over to the dialog; a new one was placed
    // beside it as it was made.
    if (!newlyOpened && dialog != m_pDialog)
        CHelpWindowPlacement::MoveBeside(frame, dialog);
    m_pDialog = dialog;
    CHelpWindowPlacement::StayAboveOwnerOf(frame, dialog);
    // The person goes on typing in the dialog; a click on the help window gives it the keys.
    // Where the help window has to cover part of the dialog, it stays above it.
    dialog->Raise();
    CHelpWindowPlacement::RaiseOnly(frame);
}
