#pragma once
// Where the main window goes: the default placement in the desktop's work area, a saved
// placement checked against the displays that exist now, and the placement's text in the
// profile ("Settings"/"Window Position": "x,y,width,height,maximized").
#include <optional>
#include <string>
#include <vector>

struct CPlacementRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const CPlacementRect&) const = default;
    bool Intersects(const CPlacementRect& other) const;
};

struct CWindowPlacement {
    CPlacementRect m_Rect;
    bool m_bMaximized = false;

    bool operator==(const CWindowPlacement&) const = default;
};

class CWindowPlacementRule {
public:
    static constexpr int kDefaultWidth = 800;
    static constexpr int kDefaultHeight = 600;

    // 800 x 600 centred in the work area (its origin counted: a work area that starts right of or
    // below another display's edge keeps the window on its own display); a work area narrower or
    // lower than that gives the work area's width or height from its edge.
    static CPlacementRect DefaultPlacement(const CPlacementRect& workArea);

    // The saved placement when it overlaps one of the displays' work areas by at least a grip's
    // worth, else the default placement on the first work area (the primary display): a window
    // saved on a display that is gone is pulled back where the user can reach it.
    static CWindowPlacement PullBackOnScreen(const CWindowPlacement& saved,
                                             const std::vector<CPlacementRect>& workAreas);

    static std::string Format(const CWindowPlacement& placement);
    // Nothing for a text that is not five integers with a positive width and height.
    static std::optional<CWindowPlacement> Parse(const std::string& text);
};
