#include "foundation/ui/paint_beside_children.h"

#include <wx/window.h>

CPaintBesideChildren::CPaintBesideChildren(wxWindow& window) : m_Window(window)
{
    Bind(wxEVT_PAINT, &CPaintBesideChildren::OnPaint, this);
    // The manager draws its background as it paints and takes the erase as done: the toolkit
    // need not make a drawing context for an erase at each repaint.
    window.SetBackgroundStyle(wxBG_STYLE_PAINT);
    window.PushEventHandler(this);
}

CPaintBesideChildren::~CPaintBesideChildren()
{
    m_Window.RemoveEventHandler(this);
}

void CPaintBesideChildren::OnPaint(wxPaintEvent& event)
{
    if (!WithinOneChild(m_Window.GetUpdateRegion().GetBox()))
        event.Skip();
}

bool CPaintBesideChildren::WithinOneChild(const wxRect& spot) const
{
    for (const wxWindow* child : m_Window.GetChildren()) {
        if (child->IsShown() && !child->IsTopLevel() && child->GetRect().Contains(spot))
            return true;
    }
    return false;
}
