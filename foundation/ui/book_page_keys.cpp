#include "foundation/ui/book_page_keys.h"

#include <wx/event.h>
#include <wx/notebook.h>
#include <wx/textentry.h>

namespace {

bool IsForward(int key)
{
    return key == WXK_PAGEDOWN || key == WXK_NUMPAD_PAGEDOWN;
}

// A box that shows a recorded key; Escape in an empty one is the dialog's.
bool HoldsKey(const wxWindow& window)
{
    const auto* box = dynamic_cast<const wxTextEntry*>(&window);
    return box && !box->IsEmpty();
}

} // namespace

void CBookPageKeys::Bind(wxWindow* dialog)
{
    // The hook comes before the control with the focus gets the key.
    dialog->Bind(wxEVT_CHAR_HOOK, [dialog](wxKeyEvent& event) {
        wxBookCtrlBase* book = IsTurnKey(event) ? BookAround(wxWindow::FindFocus(), dialog) : nullptr;
        if (!book || book->GetPageCount() < 2) {
            event.Skip();
            return;
        }
        // Turning asks the page on top first, as a click on a tab does.
        book->AdvanceSelection(IsForward(event.GetKeyCode()));
    });
}

void CBookPageKeys::LeaveToWindow(wxWindow* window)
{
    // The hook goes no higher than the window, and the key comes on to it as any other.
    window->Bind(wxEVT_CHAR_HOOK, [window](wxKeyEvent& event) {
        if (IsTurnKey(event) || (IsDropKey(event) && HoldsKey(*window)))
            event.StopPropagation();
        event.Skip();
    });
}

bool CBookPageKeys::IsDropKey(const wxKeyEvent& event)
{
    return event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers();
}

bool CBookPageKeys::IsTurnKey(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool page = IsForward(key) || key == WXK_PAGEUP || key == WXK_NUMPAD_PAGEUP;
    return page && event.GetModifiers() == wxMOD_CONTROL;
}

wxBookCtrlBase* CBookPageKeys::BookAround(wxWindow* window, const wxWindow* top)
{
    for (; window; window = window->GetParent()) {
        if (auto* book = dynamic_cast<wxNotebook*>(window))
            return book;
        if (window == top)
            return nullptr;
    }
    return nullptr;
}
