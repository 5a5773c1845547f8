#pragma once
// The control painter of screens shown without control windows (thumbnails, a canvas whose
// factory makes no windows): each kind drawn from its record in the client's classic look,
// with the style's colours when it has custom colours and the system colours otherwise. Buttons
// are raised, fields and lists sunken and white, check boxes and radio buttons show their state.
#include "screens/ui/screen_paint.h"

class CVYXCtrlButton;
class CVYXCtrlCheckBox;
class CVYXCtrlComboBox;
class CVYXCtrlEditField;
class CVYXCtrlGroupBox;
class CVYXCtrlListBox;
class CVYXCtrlProgressBar;
class CVYXCtrlRadioButton;
class CVYXCtrlScrollingText;
class CStyleData;

class CScreenPaintControls : public IScreenCtrlPainter {
public:
    void PaintControl(wxDC& dc, CVYXCtrlBase& control, CPoint offset) override;

private:
    void PaintButton(wxDC& dc, CVYXCtrlButton& button, const CRect& rect);
    void PaintCheckBox(wxDC& dc, CVYXCtrlCheckBox& box, const CRect& rect);
    void PaintRadioButton(wxDC& dc, CVYXCtrlRadioButton& radio, const CRect& rect);
    void PaintEditField(wxDC& dc, CVYXCtrlEditField& field, const CRect& rect);
    void PaintComboBox(wxDC& dc, CVYXCtrlComboBox& combo, const CRect& rect);
    void PaintListBox(wxDC& dc, CVYXCtrlListBox& list, const CRect& rect);
    void PaintProgressBar(wxDC& dc, CVYXCtrlProgressBar& bar, const CRect& rect);
    void PaintScrollingText(wxDC& dc, CVYXCtrlScrollingText& text, const CRect& rect);
    void PaintGroupBox(wxDC& dc, CVYXCtrlGroupBox& group, const CRect& rect);

    CRect SunkenField(wxDC& dc, const CRect& rect, uint32_t fill) const;
    // The style's colour when it has custom colours, else the system colour.
    uint32_t Color(int styleIndex, int systemIndex) const;

    const CStyleData* m_pStyle = nullptr; // of the control being painted
    bool m_bEnabled = true;
};
