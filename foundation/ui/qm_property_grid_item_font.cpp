/*
 * Shows a bound font description as a row's text and edits it with the font dialog. The
 * description is the real value: it is updated first, and the text is then formatted from it.
 */
#include "foundation/ui/qm_property_grid_item_font.h"

#include "foundation/qm_font.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/property_item_values.h"
#include "foundation/ui/qm_font_dialog.h"

#include <wx/dcscreen.h>
#include <wx/propgrid/propgrid.h>

// The font is read at once and its pointer kept, so it must not be null and must outlive the row.
CQMPropertyGridItemFont::CQMPropertyGridItemFont(const wxString& caption, CQMFont* font)
    : wxStringProperty(caption, caption, FormatValue(*font)), m_pFont(font)
{
    // Stops typing in the text field, while the button still works.
    SetFlag(wxPG_PROP_NOEDITOR);
}

wxString CQMPropertyGridItemFont::FormatValue(const CQMFont& font)
{
    return AnsiToWx(CPropertyItemValues::FontValueText(font, wxScreenDC().GetPPI().y));
}

void CQMPropertyGridItemFont::ApplyFont(const CQMFont& font)
{
    // The row's own angle is kept, whatever angle the given font has.
    const int32_t angle = m_pFont->m_nAngle;
    *m_pFont = font;
    m_pFont->m_nAngle = angle;
    if (wxPropertyGrid* grid = GetGrid())
        grid->ChangePropertyValue(this, FormatValue(*m_pFont));
    else
        SetValue(FormatValue(*m_pFont));
}

const wxPGEditor* CQMPropertyGridItemFont::DoGetEditorClass() const
{
    return wxPGEditor_TextCtrlAndButton;
}

bool CQMPropertyGridItemFont::OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event)
{
    if (event.GetEventType() != wxEVT_BUTTON)
        return wxStringProperty::OnEvent(grid, primary, event);
    CQMFontDialog dialog(grid, *m_pFont);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    const int32_t angle = m_pFont->m_nAngle;
    *m_pFont = dialog.GetFont();
    m_pFont->m_nAngle = angle;
    SetValueInEvent(FormatValue(*m_pFont));
    return true;
}
