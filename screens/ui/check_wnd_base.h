#pragma once
// What the check-box and radio-button windows share: the glyph at the left and the label beside
// it, drawn with the visual style (its box through a part cache), in the style's custom colours
// or the classic way; hover and focus; a width that follows the label within the screen's
// control area and the control's width limit; clicks (a double click is a second click) and the
// space bar in the preview.
#include "screens/ui/paintable_window.h"
#include "screens/ui/press_tracking.h"
#include "screens/screen_geometry.h"
#include "screens/ui/check_glyph_painter.h"
#include "screens/ui/ctrl_window_link.h"
#include "screens/ui/theme_part_cache.h"

#include <optional>
#include <wx/window.h>

class CCheckWndBase : public wxWindow, public IPaintableWindow {
public:
    // The gap between glyph and label.
    static constexpr int kGap = CCheckGlyphPainter::kLabelGap;

    CCheckWndBase(wxWindow* parent, CVYXCtrlBase* control, int32_t nCtrlID, const CRect& rect,
                  const wxString& label, const CCtrlWindowContext& context, bool bRadio);

    CCtrlWindowLink& Link() { return m_Link; }
    void Paint(wxDC& dc, const wxRect& rect) override;

    int GetCheck() const { return m_nCheck; }
    void SetCheck(int nCheck);
    // The label, with the width fitted to it again.
    void SetCaption(const wxString& label);
    // Custom colours: the glyph in these, the label in crLabel (crDisabledLabel while disabled).
    void SetCustomColors(const CCheckGlyphColors& colors, const wxColour& crLabel,
                         const wxColour& crDisabledLabel);
    // The screen's control area and the control's width limit bound the window's width.
    void SetWidthBounds(const CRect& rcArea, bool bLimited, int nLimit);
    // Clicks as the user would.
    void Click();
    // The visual-style state of the glyph: 1-4 unchecked, 5-8 checked (normal, hot, pressed,
    // disabled).
    int ThemeState() const;
    bool AcceptsFocus() const override { return true; }
    bool Enable(bool bEnable = true) override;

protected:
    // The click has been taken (state changed as the kind does it).
    virtual void OnClick() = 0;
    virtual void OnArrowKey(int) {}

    CCtrlWindowLink m_Link;

private:
    void FitWidth();
    wxRect LabelRect(const wxRect& client) const;
    void DrawGlyph(wxDC& dc, const wxRect& client, const wxRect& glyph);
    void DrawLabelText(wxDC& dc, const wxRect& label);
    bool IsThemed() const;
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnEnterLeave(wxMouseEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    bool m_bRadio;
    int m_nCheck = 0;
    bool m_bHover = false;
    CPressTracking m_Press;
    std::optional<CCheckGlyphColors> m_CustomColors;
    wxColour m_crLabel, m_crDisabledLabel;
    CRect m_rcArea;
    bool m_bWidthLimited = false;
    int m_nWidthLimit = 0;
    CThemePartCache m_PartCache;

    wxDECLARE_EVENT_TABLE();
};
