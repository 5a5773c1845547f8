/*
 * Shows and edits a colour as text in a property grid row with a painted swatch. Typed text,
 * dialog picks and SetColor all become the row's text, and OnSetValue turns that text into
 * m_nColor and the bound variable. ValidateValue stops typed text that ParseColor cannot read
 * before it gets that far.
 */
#include "foundation/ui/qm_property_grid_item_color.h"

#include "foundation/property_item_values.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"

#include <wx/colordlg.h>
#include <wx/dc.h>
#include <wx/propgrid/propgrid.h>

namespace {

// Red sits in the lowest byte: 0x00332211 gives red 0x11, green 0x22 and blue 0x33.
wxColour ToColour(uint32_t color)
{
    return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace

CQMPropertyGridItemColor::CQMPropertyGridItemColor(const wxString& caption, uint32_t color)
    : wxStringProperty(caption, caption, CPropertyItemValues::FormatColor(color)), m_nColor(color)
{
    // Without this flag the grid would not ask for the swatch through OnMeasureImage and
    // OnCustomPaint.
    SetFlag(wxPG_PROP_CUSTOMIMAGE);
}

void CQMPropertyGridItemColor::SetColor(uint32_t color)
{
    const wxString text = CPropertyItemValues::FormatColor(color);
    // In a grid the change runs as if the user had made it, with validation and events; before the
    // row is added, the value is set directly.
    if (wxPropertyGrid* grid = GetGrid())
        grid->ChangePropertyValue(this, text);
    else
        SetValue(text);
}

// The pointer is kept and written on later changes, so *bound must outlive the row or be released
// by binding null.
void CQMPropertyGridItemColor::BindToColor(uint32_t* bound)
{
    m_pBound = bound;
    if (m_pBound)
        *m_pBound = m_nColor;
}

void CQMPropertyGridItemColor::ApplyPickedColor(const wxColour& colour)
{
    SetColor(CPropertyItemValues::MakeColorRef(colour.Red(), colour.Green(), colour.Blue()));
}

const wxPGEditor* CQMPropertyGridItemColor::DoGetEditorClass() const
{
    return wxPGEditor_TextCtrlAndButton;
}

bool CQMPropertyGridItemColor::OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event)
{
    if (event.GetEventType() != wxEVT_BUTTON)
        return wxStringProperty::OnEvent(grid, primary, event);
    wxColourData data;
    data.SetColour(ToColour(m_nColor));
    wxColourDialog dialog(grid, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const wxColour picked = dialog.GetColourData().GetColour();
    // SetValueInEvent together with returning true makes the grid take the value over after the
    // event; a cancelled dialog returns false and changes nothing.
    SetValueInEvent(CPropertyItemValues::FormatColor(
        CPropertyItemValues::MakeColorRef(picked.Red(), picked.Green(), picked.Blue())));
    return true;
}

bool CQMPropertyGridItemColor::ValidateValue(wxVariant& value, wxPGValidationInfo& info) const
{
    const wxString typed = value.GetString();
    if (CPropertyItemValues::ParseColor(WxToAnsiForReading(typed)))
        return true;
    NotifyError("\"" + WxToAnsiForReading(typed) +
                "\" is not a colour. Please type it as #RRGGBB: up to six hexadecimal digits (0-9, A-F).");
    info.SetFailureBehavior(wxPG_VFB_STAY_IN_PROPERTY);
    return false;
}

void CQMPropertyGridItemColor::OnSetValue()
{
    wxStringProperty::OnSetValue();
    // Text that does not parse leaves m_nColor alone, and the line below puts that colour's text
    // back.
    if (const std::optional<uint32_t> parsed = CPropertyItemValues::ParseColor(m_value.GetString().ToStdString()))
        m_nColor = *parsed;
    // Assigned directly, because SetValue would call OnSetValue again.
    m_value = wxString(CPropertyItemValues::FormatColor(m_nColor));
    if (m_pBound)
        *m_pBound = m_nColor;
}

wxSize CQMPropertyGridItemColor::OnMeasureImage(int) const
{
    return wxPG_DEFAULT_IMAGE_SIZE;
}

void CQMPropertyGridItemColor::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData&)
{
    dc.SetPen(wxPen(dc.GetTextForeground()));
    dc.SetBrush(wxBrush(ToColour(m_nColor)));
    dc.DrawRectangle(rect);
}
