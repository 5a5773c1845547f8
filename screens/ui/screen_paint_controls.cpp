/*
 * Draws the controls of a screen without their windows, in the classic raised and sunken look.
 * PaintControl is the entry: it notes the control's style and enabled state in members, finds the
 * control's kind and calls the painter for it. Those painters take their colours through Color,
 * which reads the noted style, so they rely on PaintControl having run first for the same control.
 * Edit fields, combo boxes, lists and scrolling texts share SunkenField, which draws the frame and
 * returns the room left inside it.
 */
#include "screens/ui/screen_paint_controls.h"

#include "platform/sys_color.h"
#include "screens/list_box_item.h"
#include "screens/progress_window.h"
#include "screens/style_data.h"
#include "screens/text_measurer.h"
#include "screens/ui/check_glyph_painter.h"
#include "screens/ui/screen_paint_color.h"
#include "screens/ui/screen_paint_text.h"
#include "screens/vyx_ctrl_button.h"
#include "screens/vyx_ctrl_check_box.h"
#include "screens/vyx_ctrl_combo_box.h"
#include "screens/vyx_ctrl_edit_field.h"
#include "screens/vyx_ctrl_group_box.h"
#include "screens/vyx_ctrl_list_box.h"
#include "screens/vyx_ctrl_progress_bar.h"
#include "screens/vyx_ctrl_radio_button.h"
#include "screens/vyx_ctrl_scrolling_text.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t kGlyphSize = CCheckGlyphPainter::kGlyphSize; // check box and radio glyphs
constexpr int32_t kGlyphGap = CCheckGlyphPainter::kLabelGap;   // between glyph and label
// Equals the two nested one-pixel Edge calls that make up a border; a third line would need a
// larger value here.
constexpr int32_t kEdgeWidth = 2;   // a sunken or raised edge
constexpr int32_t kTextInset = 2;   // text inside a field
constexpr uint32_t kBlack = 0x000000;

// A one-pixel line along the top and left edges in one colour and the bottom and right edges
// in another, inside the rectangle.
void Edge(wxDC& dc, const CRect& r, uint32_t topLeft, uint32_t bottomRight)
{
    // A rectangle under two pixels either way has no separate opposite sides, and a negative size
    // from Deflate ends here too.
    if (r.Width() < 2 || r.Height() < 2)
        return;
    dc.SetPen(wxPen(ColorRefToWx(topLeft)));
    // DrawLine leaves out its end point. For a rectangle from (0, 0) to (10, 10) this covers rows
    // 9 down to 1 of column 0, and the next line starts in the corner at row 0.
    dc.DrawLine(r.left, r.bottom - 1, r.left, r.top);
    dc.DrawLine(r.left, r.top, r.right - 1, r.top);
    dc.SetPen(wxPen(ColorRefToWx(bottomRight)));
    dc.DrawLine(r.right - 1, r.top, r.right - 1, r.bottom - 1);
    // Runs to one pixel left of the rectangle so that column r.left is still drawn. The bottom
    // left corner, first drawn in the top-left colour, thus ends in the bottom-right one.
    dc.DrawLine(r.right - 1, r.bottom - 1, r.left - 1, r.bottom - 1);
}

// Does not check the size: a rectangle 3 wide deflated by 2 comes out with a width of -1.
CRect Deflate(const CRect& r, int32_t by)
{
    return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The glyph's box at the left of the control, centred vertically.
CRect GlyphRect(const CRect& rect)
{
    // In a control lower than the glyph the difference is negative, so the glyph sticks out above
    // and below instead of being cut.
    const int32_t top = rect.top + (rect.Height() - kGlyphSize) / 2;
    return {rect.left, top, rect.left + kGlyphSize, top + kGlyphSize};
}

CRect LabelRect(const CRect& rect)
{
    return {rect.left + kGlyphSize + kGlyphGap, rect.top, rect.right, rect.bottom};
}

// The label's rectangle as the control's window shows it: the window fits its width to the
// label, so a label longer than the control runs on (a radio label always shows whole).
template <class Control>
CRect FittedLabelRect(wxDC& dc, Control& control, const CRect& rect, bool bRadio)
{
    const CVYXScreenBase* screen = control.GetScreen();
    // The largest possible width is given so that the label is measured at its full length, not at
    // the control's.
    const CSize text = CScreenPaintText::Extent(dc, control.GetFont(screen), control.GetText(),
                                                kDrawTextSingleLine,
                                                std::numeric_limits<int32_t>::max());
    const int width = CCheckGlyphPainter::FittedWidth(
        kGlyphSize + kGlyphGap + text.cx, screen ? screen->GetControlArea().Width() : 0,
        control.IsWidthLimited(), control.GetWidthLimit(), bRadio);
    CRect label = LabelRect(rect);
    // The fitted width already counts the glyph and the gap, so it is added to the control's left
    // edge and not to the label's.
    label.right = rect.left + width;
    return label;
}

} // namespace

// The two indexes must stand for the same role, one in the style's table and one in the system's.
// A control without a screen has no style and gets the system colour, as does a style without
// custom colours.
uint32_t CScreenPaintControls::Color(int styleIndex, int systemIndex) const
{
    if (m_pStyle && m_pStyle->m_bCustomColors)
        return m_pStyle->m_aColors[styleIndex];
    return GetSysColor(systemIndex);
}

void CScreenPaintControls::PaintControl(wxDC& dc, CVYXCtrlBase& control, CPoint offset)
{
    const CVYXScreenBase* screen = control.GetScreen();
    // Noted anew for each control, since one painter serves many. The pointer leads into the
    // control's screen and is not owned, so the helpers that read it belong inside this call.
    m_pStyle = screen ? &screen->m_Style : nullptr;
    m_bEnabled = control.IsEnabled();
    const CRect rect = control.GetOffsetRect(offset);
    if (rect.IsEmpty())
        return;
    const wxPen previousPen = dc.GetPen();
    const wxBrush previousBrush = dc.GetBrush();
    // The first cast that succeeds decides, so a class derived from another one in this chain must
    // be tested before its base. A control of none of these kinds draws nothing.
    if (auto* button = dynamic_cast<CVYXCtrlButton*>(&control))
        PaintButton(dc, *button, rect);
    else if (auto* box = dynamic_cast<CVYXCtrlCheckBox*>(&control))
        PaintCheckBox(dc, *box, rect);
    else if (auto* radio = dynamic_cast<CVYXCtrlRadioButton*>(&control))
        PaintRadioButton(dc, *radio, rect);
    else if (auto* field = dynamic_cast<CVYXCtrlEditField*>(&control))
        PaintEditField(dc, *field, rect);
    else if (auto* combo = dynamic_cast<CVYXCtrlComboBox*>(&control))
        PaintComboBox(dc, *combo, rect);
    else if (auto* list = dynamic_cast<CVYXCtrlListBox*>(&control))
        PaintListBox(dc, *list, rect);
    else if (auto* bar = dynamic_cast<CVYXCtrlProgressBar*>(&control))
        PaintProgressBar(dc, *bar, rect);
    else if (auto* text = dynamic_cast<CVYXCtrlScrollingText*>(&control))
        PaintScrollingText(dc, *text, rect);
    else if (auto* group = dynamic_cast<CVYXCtrlGroupBox*>(&control))
        PaintGroupBox(dc, *group, rect);
    dc.SetPen(previousPen);
    dc.SetBrush(previousBrush);
}

void CScreenPaintControls::PaintButton(wxDC& dc, CVYXCtrlButton& button, const CRect& rect)
{
    FillColorRect(dc, rect, Color(kStyle3DFace, COLOR_BTNFACE));
    // Light above and left, dark below and right, makes the face look raised. The second Edge, one
    // pixel further in, uses the two softer colours.
    Edge(dc, rect, Color(kStyle3DHighlight, COLOR_BTNHIGHLIGHT),
         Color(kStyle3DDarkShadow, COLOR_3DDKSHADOW));
    Edge(dc, Deflate(rect, 1), Color(kStyle3DLight, COLOR_3DLIGHT),
         Color(kStyle3DShadow, COLOR_BTNSHADOW));
    const uint32_t text = m_bEnabled ? Color(kStyleButtonText, COLOR_BTNTEXT)
                                     : Color(kStyleDisabledText, COLOR_GRAYTEXT);
    CScreenPaintText::Draw(dc, button.GetFont(button.GetScreen()), Deflate(rect, kEdgeWidth),
                           button.GetText(),
                           kDrawTextCenter | kDrawTextVCenter | kDrawTextSingleLine, text);
}

void CScreenPaintControls::PaintCheckBox(wxDC& dc, CVYXCtrlCheckBox& box, const CRect& rect)
{
    const CRect glyph = GlyphRect(rect);
    FillColorRect(dc, glyph, m_bEnabled ? Color(kStyleControlBg, COLOR_WINDOW)
                               : Color(kStyle3DFace, COLOR_BTNFACE));
    // The light and dark sides are the other way round than on the button, so the box looks
    // sunken.
    Edge(dc, glyph, Color(kStyle3DShadow, COLOR_BTNSHADOW),
         Color(kStyle3DHighlight, COLOR_BTNHIGHLIGHT));
    Edge(dc, Deflate(glyph, 1), Color(kStyle3DDarkShadow, COLOR_3DDKSHADOW),
         Color(kStyle3DLight, COLOR_3DLIGHT));
    if (box.GetChecked()) {
        // The tick: two strokes three pixels thick, as the classic glyph draws it.
        dc.SetPen(wxPen(ColorRefToWx(Color(kStyleControlText, COLOR_WINDOWTEXT))));
        // With d at 0 the strokes cover (3, 5), (4, 6) and then (5, 7) up to (9, 3), as end points
        // are left out. Two more passes, each a row lower, make every one of the seven columns
        // three pixels high.
        for (int32_t d = 0; d < 3; ++d) {
            dc.DrawLine(glyph.left + 3, glyph.top + 5 + d, glyph.left + 5, glyph.top + 7 + d);
            dc.DrawLine(glyph.left + 5, glyph.top + 7 + d, glyph.left + 10, glyph.top + 2 + d);
        }
    }
    const uint32_t label = m_bEnabled ? Color(kStyleBodyText, COLOR_WINDOWTEXT)
                                      : Color(kStyleDisabledText, COLOR_GRAYTEXT);
    CScreenPaintText::Draw(dc, box.GetFont(box.GetScreen()), FittedLabelRect(dc, box, rect, false),
                           box.GetText(), kDrawTextVCenter | kDrawTextSingleLine, label);
}

void CScreenPaintControls::PaintRadioButton(wxDC& dc, CVYXCtrlRadioButton& radio,
                                            const CRect& rect)
{
    const CRect glyph = GlyphRect(rect);
    dc.SetPen(wxPen(ColorRefToWx(Color(kStyle3DShadow, COLOR_BTNSHADOW))));
    dc.SetBrush(wxBrush(ColorRefToWx(m_bEnabled ? Color(kStyleControlBg, COLOR_WINDOW)
                                                : Color(kStyle3DFace, COLOR_BTNFACE))));
    // Ring and inside come from a single call, the ring from the pen and the inside from the brush
    // set just above.
    dc.DrawEllipse(glyph.left, glyph.top, kGlyphSize - 1, kGlyphSize - 1);
    // In design mode the window shows unchecked whatever the state.
    if (!radio.IsDesignMode() && radio.GetChecked()) {
        // Without a pen the dot keeps to its 4 by 4 box and gets no outline in the ring's colour.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(ColorRefToWx(Color(kStyleControlText, COLOR_WINDOWTEXT))));
        dc.DrawEllipse(glyph.left + 4, glyph.top + 4, 4, 4);
    }
    const uint32_t label = m_bEnabled ? Color(kStyleBodyText, COLOR_WINDOWTEXT)
                                      : Color(kStyleDisabledText, COLOR_GRAYTEXT);
    CScreenPaintText::Draw(dc, radio.GetFont(radio.GetScreen()),
                           FittedLabelRect(dc, radio, rect, true), radio.GetText(),
                           kDrawTextVCenter | kDrawTextSingleLine, label);
}

// A sunken field, the frame of edits, combo boxes, lists and scrolling texts; the inside.
CRect CScreenPaintControls::SunkenField(wxDC& dc, const CRect& rect, uint32_t fill) const
{
    // The fill covers the whole rectangle, so it has to come before the edges, which are drawn on
    // top of it.
    FillColorRect(dc, rect, fill);
    Edge(dc, rect, Color(kStyle3DShadow, COLOR_BTNSHADOW),
         Color(kStyle3DHighlight, COLOR_BTNHIGHLIGHT));
    Edge(dc, Deflate(rect, 1), Color(kStyle3DDarkShadow, COLOR_3DDKSHADOW),
         Color(kStyle3DLight, COLOR_3DLIGHT));
    // Callers place their content in this rectangle, which leaves out both edge lines: a field 100
    // wide gives 96 inside.
    return Deflate(rect, kEdgeWidth);
}

void CScreenPaintControls::PaintEditField(wxDC& dc, CVYXCtrlEditField& field, const CRect& rect)
{
    const uint32_t fill = m_bEnabled ? Color(kStyleControlBg, COLOR_WINDOW)
                                     : Color(kStyle3DFace, COLOR_BTNFACE);
    const CRect inside = SunkenField(dc, rect, fill);
    std::string text = field.GetText();
    // Only the local copy is masked, with one asterisk for each byte of the text, so "abc" is
    // drawn as "***".
    if (field.m_nMode == kEditPassword)
        text.assign(text.size(), '*');
    uint32_t flags = kDrawTextNoPrefix | kDrawTextExpandTabs;
    // The conditional binds more loosely than the bars, so a single-line field gets both flags of
    // the second branch. Multi-line text wraps and starts at the top.
    flags |= field.m_nStyle == kEditMultiLine ? kDrawTextWordBreak
                                              : kDrawTextSingleLine | kDrawTextVCenter;
    // Left alignment needs no flag; it is what remains when neither test matches.
    if (field.m_nTextAlign == kEditAlignCenter)
        flags |= kDrawTextCenter;
    else if (field.m_nTextAlign == kEditAlignRight)
        flags |= kDrawTextRight;
    const uint32_t color = m_bEnabled ? Color(kStyleControlText, COLOR_WINDOWTEXT)
                                      : Color(kStyleDisabledText, COLOR_GRAYTEXT);
    CScreenPaintText::Draw(dc, field.GetFont(field.GetScreen()), Deflate(inside, 1), text, flags,
                           color);
}

void CScreenPaintControls::PaintComboBox(wxDC& dc, CVYXCtrlComboBox& combo, const CRect& rect)
{
    const CQMFont& font = combo.GetFont(combo.GetScreen());
    // Only the selection field shows; the list is dropped down on demand.
    const int32_t lineHeight = CScreenPaintText::LineHeight(dc, font);
    const int32_t fieldHeight = std::min(rect.Height(), std::max(lineHeight + 8, 21));
    const CRect field{rect.left, rect.top, rect.right, rect.top + fieldHeight};
    const uint32_t fill = m_bEnabled ? Color(kStyleControlBg, COLOR_WINDOW)
                                     : Color(kStyle3DFace, COLOR_BTNFACE);
    const CRect inside = SunkenField(dc, field, fill);
    // A narrow field gives all its inside to the arrow. In a combo box 100 wide starting at 0, the
    // inside runs from 2 to 98, the arrow from 81 to 98 and the text from 4 to 79.
    const int32_t arrowWidth = std::min(inside.Width(), 17);
    const CRect arrow{inside.right - arrowWidth, inside.top, inside.right, inside.bottom};
    FillColorRect(dc, arrow, Color(kStyle3DFace, COLOR_BTNFACE));
    Edge(dc, arrow, Color(kStyle3DLight, COLOR_3DLIGHT), Color(kStyle3DDarkShadow, COLOR_3DDKSHADOW));
    Edge(dc, Deflate(arrow, 1), Color(kStyle3DHighlight, COLOR_BTNHIGHLIGHT),
         Color(kStyle3DShadow, COLOR_BTNSHADOW));
    const int32_t cx = (arrow.left + arrow.right) / 2;
    const int32_t cy = (arrow.top + arrow.bottom) / 2 - 1;
    // Points down, 8 wide and 4 high. For an arrow from (81, 2) to (98, 19), cx is 89 and cy 9,
    // which gives the corners (85, 8), (93, 8) and (89, 12).
    const wxPoint triangle[] = {{cx - 4, cy - 1}, {cx + 4, cy - 1}, {cx, cy + 3}};
    const uint32_t text = m_bEnabled ? Color(kStyleControlText, COLOR_WINDOWTEXT)
                                     : Color(kStyleDisabledText, COLOR_GRAYTEXT);
    dc.SetPen(wxPen(ColorRefToWx(Color(kStyleButtonText, COLOR_BTNTEXT))));
    dc.SetBrush(wxBrush(ColorRefToWx(Color(kStyleButtonText, COLOR_BTNTEXT))));
    dc.DrawPolygon(3, triangle);
    const CRect textRect{inside.left + kTextInset, inside.top, arrow.left - kTextInset,
                         inside.bottom};
    CScreenPaintText::Draw(dc, font, textRect, combo.GetText(false),
                           kDrawTextNoPrefix | kDrawTextSingleLine | kDrawTextVCenter, text);
}

void CScreenPaintControls::PaintListBox(wxDC& dc, CVYXCtrlListBox& list, const CRect& rect)
{
    const CRect inside = SunkenField(dc, rect, Color(kStyleControlBg, COLOR_WINDOW));
    const CQMFont& font = list.GetFont(list.GetScreen());
    const int32_t lineHeight = CScreenPaintText::LineHeight(dc, font);
    // The loop below moves down by this height; with zero it would draw every item on the same
    // spot and never reach the bottom.
    if (lineHeight <= 0)
        return;
    const bool bChecks = list.m_nListType != 0;
    const uint32_t text = m_bEnabled ? Color(kStyleControlText, COLOR_WINDOWTEXT)
                                     : Color(kStyleDisabledText, COLOR_GRAYTEXT);
    // Keeps the last row, which may be cut through, and long texts off the frame; the clip ends
    // with the method.
    wxDCClipper clip(dc, wxRect(inside.left, inside.top, inside.Width(), inside.Height()));
    int32_t y = inside.top;
    for (const auto& item : list.GetItems()) {
        // Rows start at the first item. With 50 pixels inside and lines of 13, rows begin at 0,
        // 13, 26 and 39; the fourth is clipped by 2 pixels, and 52 ends the loop.
        if (y >= inside.bottom)
            break;
        CRect row{inside.left + kTextInset, y, inside.right, y + lineHeight};
        if (bChecks) {
            // Two pixels less than the line, so that boxes in neighbouring rows do not touch; for
            // a line of 13 the box is at most 11.
            const int32_t box = std::min<int32_t>(lineHeight - 2, kGlyphSize);
            const CRect glyph{row.left, y + (lineHeight - box) / 2, row.left + box,
                              y + (lineHeight - box) / 2 + box};
            FillColorRect(dc, glyph, Color(kStyleControlBg, COLOR_WINDOW));
            Edge(dc, glyph, Color(kStyle3DShadow, COLOR_BTNSHADOW),
                 Color(kStyle3DShadow, COLOR_BTNSHADOW));
            // The mark is a filled square three pixels in from the box's sides, in the text's
            // colour, so it turns grey with a disabled list.
            if (item->m_nChecked)
                FillColorRect(dc, Deflate(glyph, 3), text);
            // Moves only the text's start; the row keeps its right end, so rows with a check box
            // have less room for their text.
            row.left = glyph.right + kGlyphGap;
        }
        CScreenPaintText::Draw(dc, font, row, item->m_strText,
                               kDrawTextNoPrefix | kDrawTextSingleLine | kDrawTextVCenter, text);
        y += lineHeight;
    }
}

void CScreenPaintControls::PaintProgressBar(wxDC& dc, CVYXCtrlProgressBar& bar, const CRect& rect)
{
    // Without custom colours, background and border come from a default CProgressColors and not
    // from the system, which is why Color is not used for them.
    const CProgressColors defaults;
    const uint32_t background = m_pStyle && m_pStyle->m_bCustomColors
                                    ? m_pStyle->m_aColors[kStyleControlBg]
                                    : defaults.nBackground;
    const uint32_t frame = m_pStyle && m_pStyle->m_bCustomColors
                               ? m_pStyle->m_aColors[kStyle3DShadow]
                               : defaults.nBorder;
    dc.SetBrush(wxBrush(ColorRefToWx(background)));
    if (bar.m_bXPStyleBars) {
        dc.SetPen(wxPen(ColorRefToWx(frame)));
        dc.DrawRoundedRectangle(rect.left + 1, rect.top + 1, rect.Width() - 1, rect.Height() - 1,
                                2.5);
        dc.SetPen(wxPen(ColorRefToWx(kBlack)));
        // The black outline is drawn over the filled shape, so its own inside must stay
        // transparent or it would cover the fill and the inner frame.
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRoundedRectangle(rect.left, rect.top, rect.Width(), rect.Height(), 2.5);
    } else {
        dc.SetPen(wxPen(ColorRefToWx(kBlack)));
        dc.DrawRectangle(rect.left, rect.top, rect.Width(), rect.Height());
    }
    const uint32_t text = m_pStyle && m_pStyle->m_bCustomColors
                              ? m_pStyle->m_aColors[kStyleControlText]
                              : GetSysColor(COLOR_WINDOWTEXT);
    CScreenPaintText::Draw(dc, bar.GetFont(bar.GetScreen()), rect, bar.GetText(),
                           kDrawTextCenter | kDrawTextVCenter | kDrawTextSingleLine, text);
}

void CScreenPaintControls::PaintScrollingText(wxDC& dc, CVYXCtrlScrollingText& text,
                                              const CRect& rect)
{
    const CRect inside = SunkenField(dc, rect, Color(kStyleControlBg, COLOR_WINDOW));
    // A browser shows the page, which a painting without it cannot: the field stays empty.
    if (text.m_bIsHTML)
        return;
    uint32_t flags = kDrawTextNoPrefix | kDrawTextExpandTabs;
    // Style 1 wraps at the field's width; with any other value the text stays on one line.
    flags |= text.m_nStyle == 1 ? kDrawTextWordBreak : kDrawTextSingleLine;
    CScreenPaintText::Draw(dc, text.GetFont(text.GetScreen()), Deflate(inside, 1), text.GetText(),
                           flags, Color(kStyleControlText, COLOR_WINDOWTEXT));
}

void CScreenPaintControls::PaintGroupBox(wxDC& dc, CVYXCtrlGroupBox& group, const CRect& rect)
{
    const CQMFont& font = group.GetFont(group.GetScreen());
    const int32_t lineHeight = CScreenPaintText::LineHeight(dc, font);
    // The etched frame starts half a text line down; the caption interrupts its top line.
    const int32_t top = rect.top + lineHeight / 2;
    const CRect frame{rect.left, top, rect.right, rect.bottom};
    const uint32_t shadow = Color(kStyle3DShadow, COLOR_BTNSHADOW);
    const uint32_t highlight = Color(kStyle3DHighlight, COLOR_BTNHIGHLIGHT);
    // Two one-colour outlines a pixel apart look etched. For a 100 by 60 control and a line height
    // of 13, the shadow spans columns 0 to 98 and rows 6 to 58, the highlight 1 to 99 and 7 to 59.
    Edge(dc, {frame.left, frame.top, frame.right - 1, frame.bottom - 1}, shadow, shadow);
    Edge(dc, {frame.left + 1, frame.top + 1, frame.right, frame.bottom}, highlight, highlight);
    // Without a caption the top line stays whole.
    if (group.GetText().empty())
        return;
    const CSize extent = CScreenPaintText::Extent(dc, font, group.GetText(), kDrawTextSingleLine,
                                                  rect.Width());
    // Leaves 8 pixels of frame at each side. In a control 100 wide, a caption of 50 gets 54, while
    // one of 90 is held to 84.
    const int32_t width = std::min(extent.cx + 4, rect.Width() - 16);
    const CRect caption{rect.left + 8, rect.top, rect.left + 8 + width, rect.top + lineHeight};
    // Covers the frame's top lines behind the caption, so it has to follow both edges and come
    // before the text.
    FillColorRect(dc, caption, m_pStyle && m_pStyle->m_bCustomColors ? m_pStyle->m_aColors[kStyleBodyBg]
                                                           : GetSysColor(COLOR_BTNFACE));
    const uint32_t text = m_bEnabled ? Color(kStyleBodyText, COLOR_WINDOWTEXT)
                                     : Color(kStyleDisabledText, COLOR_GRAYTEXT);
    CScreenPaintText::Draw(dc, font, {caption.left + 2, caption.top, caption.right, caption.bottom},
                           group.GetText(), kDrawTextSingleLine, text);
}
