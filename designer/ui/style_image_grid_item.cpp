/*
 * A string property whose button runs the chooser callback and hands the answer to the grid as a
 * pending value, while typed text goes to the shared cell-text validator.
 */
#include "designer/ui/style_image_grid_item.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/storable_cell_text.h"

#include <wx/propgrid/propgrid.h>

CStyleImageGridItem::CStyleImageGridItem(const wxString& caption, const wxString& value, Chooser choose)
    : wxStringProperty(caption, caption, value), m_Choose(std::move(choose))
{
}

const wxPGEditor* CStyleImageGridItem::DoGetEditorClass() const
{
    return wxPGEditor_TextCtrlAndButton;
}

bool CStyleImageGridItem::OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event)
{
    if (event.GetEventType() != wxEVT_BUTTON || !m_Choose)
        return wxStringProperty::OnEvent(grid, primary, event);
    const std::string chosen = m_Choose();
    if (chosen.empty())
        return false;
    // The value is only queued here; the grid validates and applies it once this handler returns
    // true.
    SetValueInEvent(AnsiToWx(chosen));
    return true;
}

bool CStyleImageGridItem::ValidateValue(wxVariant& value, wxPGValidationInfo& info) const
{
    return CStorableCellText::Validate(value, info);
}
