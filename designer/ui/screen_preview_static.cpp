/*
 * Builds a borderless control that leaves its painting to the m_View member.
 */
#include "designer/ui/screen_preview_static.h"

CScreenPreviewStatic::CScreenPreviewStatic(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxControl(parent, id, wxDefaultPosition, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      m_View(*this)
{
}
