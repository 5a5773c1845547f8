/*
 * Draws themed parts by way of an off-screen image. DrawPart first drops images made for another
 * target or background, then looks up the part and state, has Render make a missing image and
 * copies it to the caller's DC. Render reads m_Background, so DrawPart has to store the colour
 * before calling it.
 */
#include "screens/ui/theme_part_cache.h"

#include "screens/ui/ux_theme_colors.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/settings.h>

CThemePartCache::CThemePartCache(std::string className, CUxThemeColors& binding)
    : m_strClassName(std::move(className)), m_Binding(binding)
{
}

bool CThemePartCache::DrawPart(wxWindow* window, const wxRect& rcTarget, const wxRect& rcPart,
                               wxDC& dc, int nPart, int nState, const wxColour& background)
{
    if (rcTarget != m_rcLast || background != m_Background) {
        FreeAll();
        m_rcLast = rcTarget;
        m_Background = background;
    }
    // The key holds no rectangle: while rcTarget stays the same, a part and state must come with
    // the same rcPart size, since the stored image is copied at that size.
    const auto key = std::make_pair(nPart, nState);
    auto found = m_Images.find(key);
    if (found == m_Images.end()) {
        std::unique_ptr<COffscreenDC> image = Render(window, rcPart, nPart, nState);
        if (!image)
            return false;
        found = m_Images.emplace(key, std::move(image)).first;
    }
    return found->second->BlitTo(dc, rcPart.x, rcPart.y, rcPart.width, rcPart.height);
}

void CThemePartCache::FreeAll()
{
    m_Images.clear();
}

std::unique_ptr<COffscreenDC> CThemePartCache::Render(wxWindow* window, const wxRect& rcPart,
                                                      int nPart, int nState)
{
    auto image = std::make_unique<COffscreenDC>();
    if (!image->CreateBitmap(rcPart.width, rcPart.height))
        return nullptr;
    wxMemoryDC& dc = image->GetDC();
    // The ground is filled first because a themed part may leave corners unpainted; an invalid
    // colour falls back to the button face.
    dc.SetBackground(wxBrush(m_Background.IsOk()
                                 ? m_Background
                                 : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    const wxRect rcInImage(0, 0, rcPart.width, rcPart.height);
    if (!m_Binding.DrawThemeBackground(window, dc, m_strClassName, nPart, nState, rcInImage))
        return nullptr;
    return image;
}
