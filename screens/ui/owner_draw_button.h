#pragma once
// A push button that draws itself completely: face and caption in colours chosen by its state
// (hovered or pressed, focused, normal), a flat look that shows its edge only while the mouse is
// over it, the default-button look, an optional check mode, and a disabled caption drawn
// embossed. Paint draws on any DC, a window's or a memory bitmap's.
#include "screens/ui/paintable_window.h"
#include "screens/ui/press_tracking.h"
#include <wx/colour.h>
#include <wx/window.h>

class COwnerDrawButton : public wxWindow, public IPaintableWindow {
public:
    // State colours, by index.
    enum {
        kFaceActive = 0, // hovered or pressed
        kTextActive = 1,
        kFaceNormal = 2,
        kTextNormal = 3,
        kFaceFocused = 4,
        kTextFocused = 5,
        kStateColorCount = 6,
    };

    COwnerDrawButton(wxWindow* parent, int id, const wxRect& rect, const wxString& caption);

    void Paint(wxDC& dc, const wxRect& rect) override;

    void SetFlatLook(bool bFlat, bool bRedraw = true);
    void SetFocusOnFlat(bool bFocusOnFlat, bool bRedraw = true);
    // 0, or 3 for an index of 6 or more (nothing changes).
    int SetStateColor(int nIndex, const wxColour& colour, bool bRedraw = true);
    // Every face to the button face, every caption to the button text.
    void ResetColors(bool bRedraw = true);
    // Check mode: each click flips the check state.
    void SetCheckMode(bool bCheckMode) { m_bCheckMode = bCheckMode; }
    void SetCheckState(bool bChecked, bool bRedraw = true);
    int GetCheckState() const { return m_nCheckState; }
    bool IsDefault() const { return m_bDefault; }
    void SetDefault(bool bDefault);
    bool IsHovered() const { return m_bHover; }
    bool IsPressed() const;
    // Clicks the button as the mouse would.
    void Click();

    bool Enable(bool bEnable = true) override;
    bool AcceptsFocus() const override { return true; }

protected:
    virtual void DrawBackground(wxDC& dc, wxRect& rect);
    virtual void DrawBorder(wxDC& dc, const wxRect& rect);
    virtual void DrawCaption(wxDC& dc, const wxRect& rect);
    // After the click has been taken: check mode flips the state.
    virtual void OnClicked();
    // Whether the mouse over the button is tracked (flat buttons only, unless overridden).
    virtual bool TracksHover() const { return m_bFlat; }
    // False while the window only shows itself (the control's design mode).
    virtual bool AcceptsUserInput() const { return true; }

    void ClearHover();
    bool HasFocusNow() const;

    bool m_bFlat = true;
    bool m_bHover = false;
    bool m_bFlatBorder = true;
    bool m_bFocusOnFlat = false;
    bool m_bDefault = false;
    bool m_bCheckMode = false;
    int m_nCheckState = 0;
    wxColour m_aStateColors[kStateColorCount];
    // The edge: the system's colours unless a window sets its own.
    wxColour m_crHighlight, m_crShadow, m_crDarkShadow, m_crLight;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    CPressTracking m_Press;

    wxDECLARE_EVENT_TABLE();
};
