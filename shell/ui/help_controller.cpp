#include "shell/ui/help_controller.h"

#include "foundation/ui/book_page_room.h"
#include "foundation/ui/help_window_placement.h"

#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/treectrl.h>

CHelpController::CHelpController(wxWindow* parent) : wxHtmlHelpController(wxHF_DEFAULT_STYLE, parent)
{
}

bool CHelpController::DisplayPage(const wxString& page)
{
    // Not through Display(), which over a modal dialog gives the window a grab and a modal loop.
    const bool made = !GetFrame();
    CreateHelpWindow();
    if (made)
        ExpandBooks();
    wxHtmlHelpWindow* window = GetHelpWindow();
    if (!window)
        return false;
    if (wxHtmlHelpFrame* frame = GetFrame())
        CHelpWindowPlacement::Place(*frame);
    return window->Display(page);
}

wxHtmlHelpFrame* CHelpController::CreateHelpFrame(wxHtmlHelpData* data)
{
    wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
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
