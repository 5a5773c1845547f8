#pragma once
// A colour row: a swatch and "#RRGGBB", typed or picked with the colour dialog from its button.
// A typed text that is not a hexadecimal colour is refused while the editor is open, saying what
// is wrong; the editor stays with the typed text. The bound COLORREF (0x00BBGGRR) follows every
// change.
#include <cstdint>
#include <wx/propgrid/props.h>

class CQMPropertyGridItemColor : public wxStringProperty {
public:
    CQMPropertyGridItemColor(const wxString& caption, uint32_t color);

    void SetColor(uint32_t color);
    uint32_t GetColor() const { return m_nColor; }
    // Writes the colour into *bound now and on every change.
    void BindToColor(uint32_t* bound);
    // What a pick in the colour dialog does.
    void ApplyPickedColor(const wxColour& colour);

    const wxPGEditor* DoGetEditorClass() const override;
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;
    bool ValidateValue(wxVariant& value, wxPGValidationInfo& info) const override;
    void OnSetValue() override;
    wxSize OnMeasureImage(int item) const override;
    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData) override;

private:
    uint32_t m_nColor;
    uint32_t* m_pBound = nullptr;
};
