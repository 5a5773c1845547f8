#pragma once
// An owner-drawn button that draws its face with the visual style (part 1 of "BUTTON") while the
// binding is set and the application themed, and tracks the mouse whether flat or not.
#include "screens/ui/owner_draw_button.h"

class CUxThemeColors;

class CThemedButton : public COwnerDrawButton {
public:
    CThemedButton(wxWindow* parent, int id, const wxRect& rect, const wxString& caption);

    // Null draws the classic way for good; without a theme the flat edge is drawn.
    void SetThemeLibrary(CUxThemeColors* binding);
    // The push-button state: 1 normal, then each overriding the ones before: 5 default, 2 hot,
    // 3 pressed, 4 disabled, 5 focused while the mouse is elsewhere.
    int ThemeState() const;

protected:
    bool IsThemed() const;
    void DrawBackground(wxDC& dc, wxRect& rect) override;
    void DrawBorder(wxDC& dc, const wxRect& rect) override;
    bool TracksHover() const override { return true; }

    CUxThemeColors* m_pBinding = nullptr; // not owned
};
