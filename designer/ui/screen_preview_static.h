#pragma once
// The preview control of dialogs and pages (the screen gallery, the style and theme pages): the
// same still, cached picture of a screen as the "Screen Preview" pane shows, as a control of the
// dialog's layout.
#include "designer/screen_finder.h"
#include "designer/ui/screen_preview_view.h"

#include <wx/control.h>

class CScreenPreviewStatic : public wxControl {
public:
    CScreenPreviewStatic(wxWindow* parent, wxWindowID id, const wxSize& size = wxDefaultSize);

    // Shows the screen later (null: nothing), found then through its owner.
    void PostShowScreen(CVYXScreenBase* screen, ScreenFinder owner)
    {
        m_View.PostShowScreen(screen, std::move(owner));
    }
    void ClearCache() { m_View.ClearCache(); }
    CScreenPreviewView& GetView() { return m_View; }

    // A picture takes no keyboard focus.
    bool AcceptsFocus() const override { return false; }

private:
    CScreenPreviewView m_View;
};
