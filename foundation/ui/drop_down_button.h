#pragma once
// A push button with an image, a text and a small black arrow at its right edge, telling that
// it opens a menu. The button only draws: its owner opens the menu on wxEVT_BUTTON.
#include <vector>
#include <wx/bitmap.h>
#include <wx/control.h>

class CDropDownButton : public wxControl {
public:
    enum ArrowStyle : int { kArrowRight = 0, kArrowDown = 1 };

    CDropDownButton(wxWindow* parent, wxWindowID id, const wxString& label,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    void SetBitmap(const wxBitmap& bitmap);
    void SetArrowStyle(int style);
    void SetArrowWidth(int width);

    // The one-pixel-high rows of the arrow drawn in the button's rectangle.
    static std::vector<wxRect> ArrowRows(int style, int arrowWidth, const wxRect& button, bool pressed);

protected:
    wxSize DoGetBestClientSize() const override;
    bool AcceptsFocus() const override { return true; }

private:
    void OnPaint(wxPaintEvent& event);
    void Click();

    wxBitmap m_bitmap;
    int m_nArrowStyle = kArrowRight;
    int m_nArrowWidth = 15;
    bool m_bPressed = false;
};
