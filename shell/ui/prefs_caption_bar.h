#pragma once
// The bar above the Preferences dialog's page: the page's name on a background that fades from
// the dialog's face colour at the right edge to black at the left, with an optional constant text
// at the right drawn embossed. The background is painted once per size and kept.
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/window.h>

class CPrefsCaptionBar : public wxWindow {
public:
    CPrefsCaptionBar(wxWindow* parent, wxWindowID id = wxID_ANY);

    // The page's name; repaints the bar.
    void SetCaption(const wxString& text);
    const wxString& GetCaption() const { return m_strCaption; }
    void SetConstantText(const wxString& text);
    void SetFontFace(const wxString& face) { m_strFace = face; m_Font = wxNullFont; }
    void SetFontHeight(int height) { m_nHeight = height; m_Font = wxNullFont; }
    void SetFontWeight(int weight) { m_nWeight = weight; m_Font = wxNullFont; }
    void SetTextColour(const wxColour& colour) { m_TextColour = colour; }
    // A label: Tab passes it by.
    bool AcceptsFocus() const override { return false; }

    // The colour of the background column at x of a bar width wide: the face colour at the right
    // edge, falling off with the square of the distance to black at the left edge.
    static wxColour FadeColour(const wxColour& face, int x, int width);

private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    const wxBitmap& GetBackground();
    const wxFont& GetCaptionFont();

    wxString m_strCaption;
    wxString m_strConstant;
    wxString m_strFace;
    int m_nHeight = 12;
    int m_nWeight = 400;
    wxColour m_TextColour;
    wxFont m_Font;
    wxBitmap m_Background;
};
