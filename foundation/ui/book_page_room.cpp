/*
 * Works out the space a book leaves its pages and gives it to them, for one book or a whole window
 * tree.
 */
#include "foundation/ui/book_page_room.h"

#include <wx/bookctrl.h>
#include <wx/window.h>

void CBookPageRoom::SizePages(wxBookCtrlBase* book)
{
    if (!book)
        return;
    // The size computed for an empty page is what the book itself takes up.
    const wxSize room = book->GetSize() - book->CalcSizeFromPage(wxSize(0, 0));
    if (room.x <= 0 || room.y <= 0)
        return;
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        book->GetPage(i)->SetSize(room);
}

void CBookPageRoom::SizePagesWithin(wxWindow* window)
{
    if (!window)
        return;
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(window))
        SizePages(book);
    for (wxWindow* child : window->GetChildren())
        SizePagesWithin(child);
}
