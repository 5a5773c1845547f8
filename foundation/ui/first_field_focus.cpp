#include "foundation/ui/first_field_focus.h"

#include "foundation/ui/tab_order.h"

#include <wx/anybutton.h>
#include <wx/button.h>
#include <wx/toplevel.h>

namespace {

bool TakesKeyboard(const wxWindow* window)
{
    // Not CanAcceptFocusFromKeyboard: that needs the window on screen, and a page is looked at
    // while it is being shown.
    return window->IsShown() && window->IsEnabled() && window->AcceptsFocusFromKeyboard();
}

// Walks the children in Tab order, depth first; the first field, with the first control that
// takes the keyboard noted on the way. A window with children of its own (a group box, a panel)
// is no field even where it takes the keyboard: it hands the keyboard to its first child, which
// may be a button.
wxWindow* FindField(wxWindow* root, wxWindow*& firstControl)
{
    for (wxWindow* child : root->GetChildren()) {
        if (!child->IsShown() || !child->IsEnabled() || child->IsTopLevel())
            continue;
        if (!child->GetChildren().empty()) {
            if (wxWindow* inner = FindField(child, firstControl))
                return inner;
            continue;
        }
        if (!TakesKeyboard(child))
            continue;
        if (!firstControl)
            firstControl = child;
        if (!dynamic_cast<wxAnyButton*>(child))
            return child;
    }
    return nullptr;
}

} // namespace

wxWindow* CFirstFieldFocus::Find(wxWindow* root)
{
    if (!root)
        return nullptr;
    wxWindow* firstControl = nullptr;
    wxWindow* field = FindField(root, firstControl);
    return field ? field : firstControl;
}

bool CFirstFieldFocus::Give(wxWindow* root)
{
    wxWindow* target = Find(root);
    if (!target)
        return false;
    target->SetFocus();
    return true;
}

void CFirstFieldFocus::SetDefault(wxButton* button)
{
    if (!button)
        return;
    button->SetDefault();
    if (auto* top = wxDynamicCast(wxGetTopLevelParent(button), wxTopLevelWindow))
        top->SetDefaultItem(button);
}

void CFirstFieldFocus::OnPageShown(wxWindow* dialog, wxWindow* page, int defaultId)
{
    SetDefault(wxDynamicCast(dialog->FindWindow(defaultId), wxButton));
    // The page may be gone (or hidden behind the next) when the call comes.
    dialog->CallAfter([dialog, page] {
        CTabOrder::FollowLayout(dialog);
        if (dialog->GetChildren().Find(page) && page->IsShown())
            Give(page);
    });
}
