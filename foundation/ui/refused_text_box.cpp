/*
 * Searches a window tree depth first, parent before children, for an editable text entry whose
 * text WxToStorableAnsi refuses, and stops at the first one found. A hidden window ends the search
 * of its whole subtree.
 */
#include "foundation/ui/refused_text_box.h"

#include "foundation/ui/ansi_wx_text.h"

#include <string>
#include <wx/textentry.h>
#include <wx/window.h>

namespace {

bool HoldsRefusedText(wxWindow& window)
{
    auto* box = dynamic_cast<wxTextEntry*>(&window);
    std::string text;
    return box && box->IsEditable() && !WxToStorableAnsi(box->GetValue(), &text);
}

} // namespace

wxWindow* CRefusedTextBox::Focus(wxWindow* window)
{
    if (!window || !window->IsShown())
        return nullptr;
    if (HoldsRefusedText(*window)) {
        window->SetFocus();
        dynamic_cast<wxTextEntry*>(window)->SelectAll();
        return window;
    }
    for (wxWindow* child : window->GetChildren()) {
        // Dialogs and frames owned by this window are also listed among its children.
        if (child->IsTopLevel())
            continue;
        if (wxWindow* box = Focus(child))
            return box;
    }
    return nullptr;
}
