#pragma once
// Pre-rendered images of themed parts, so that a window that repaints often renders each part
// and state once per size and afterwards only copies it. Images are kept by part and state for
// the last target rectangle and background; another rectangle or background empties the cache.
// A rendering that fails is not kept, so the next paint tries again.
#include "screens/ui/offscreen_dc.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <wx/colour.h>
#include <wx/gdicmn.h>

class CUxThemeColors;
class wxDC;
class wxWindow;

class CThemePartCache {
public:
    CThemePartCache(std::string className, CUxThemeColors& binding);

    // Draws the part in the state into the DC at rcPart (within the target rectangle, the
    // window's client area), rendering it first on the background colour when it is not
    // cached. False when the part cannot be rendered; the caller then draws the classic way.
    bool DrawPart(wxWindow* window, const wxRect& rcTarget, const wxRect& rcPart, wxDC& dc,
                  int nPart, int nState, const wxColour& background);
    void FreeAll();

private:
    std::unique_ptr<COffscreenDC> Render(wxWindow* window, const wxRect& rcPart, int nPart,
                                         int nState);

    std::string m_strClassName;
    CUxThemeColors& m_Binding;
    wxRect m_rcLast;
    wxColour m_Background;
    std::map<std::pair<int, int>, std::unique_ptr<COffscreenDC>> m_Images;
};
