#pragma once
// The boxes of check boxes and check lists and the rings of radio buttons drawn with plain DC
// primitives: in the style's custom colours, or as the classic frame control.
#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;
class wxWindow;

struct CCheckGlyphColors {
    wxColour fill;   // inside of the box or ring
    wxColour mark;   // check mark, dot, and the box's outer frame
    wxColour highlight, shadow, darkShadow, light; // the radio button's ring
};

class CCheckGlyphPainter {
public:
    // The box and ring are this many pixels square.
    static constexpr int kGlyphSize = 13;
    // The gap between glyph and label.
    static constexpr int kLabelGap = 4;

    // nCheck: 0 unchecked, 1 checked, 2 indeterminate (a grey mark).
    static void DrawCheckBox(wxDC& dc, const wxRect& glyph, int nCheck,
                             const CCheckGlyphColors& colors);
    static void DrawRadio(wxDC& dc, const wxRect& glyph, bool bChecked,
                          const CCheckGlyphColors& colors);
    // The classic look in the system's colours (used where the style is neither themed nor
    // custom, and for disabled glyphs with custom colours).
    static void DrawClassic(wxWindow* window, wxDC& dc, const wxRect& glyph, bool bRadio,
                            int nCheck, bool bDisabled, bool bPressed);
    // The square glyph rectangle centred vertically at the left of the area.
    static wxRect GlyphRect(const wxRect& area);
    // The width of a check box or radio button whose label ends labelRight pixels from its left
    // edge: the label's, bounded by the screen's control area (areaWidth, 0 for none) and a width
    // limit; a radio button always shows its whole label.
    static int FittedWidth(int labelRight, int areaWidth, bool bLimited, int limit, bool bRadio);
};
