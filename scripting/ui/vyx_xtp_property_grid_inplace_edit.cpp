/*
 * Extends the edit box of a property grid row with clipboard keys, path insertion and a write-back
 * of replaced text to the row.
 */
#include "scripting/ui/vyx_xtp_property_grid_inplace_edit.h"

#include "foundation/ui/ansi_wx_text.h"
#include "scripting/property_item_values.h"

#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

CVYXXTPPropertyGridInplaceEdit::CVYXXTPPropertyGridInplaceEdit(wxPGProperty* row, bool escapePaths)
    : m_bEscapePaths(escapePaths), m_pRow(row)
{
}

bool CVYXXTPPropertyGridInplaceEdit::Attach(wxWindow* box)
{
    if (!CQMEdit::Attach(box))
        return false;
    box->Bind(wxEVT_KEY_DOWN, &CVYXXTPPropertyGridInplaceEdit::OnClipboardKey, this);
    return true;
}

void CVYXXTPPropertyGridInplaceEdit::OnClipboardKey(wxKeyEvent& event)
{
    // Ctrl with Alt is left alone because AltGr arrives that way on many keyboards and types
    // characters.
    if (!event.ControlDown() || event.AltDown() || !m_pEntry) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
    // Returning without Skip ends the key here, so the clipboard step does not run twice.
    case 'C': m_pEntry->Copy(); return;
    case 'V': m_pEntry->Paste(); return;
    case 'X': m_pEntry->Cut(); return;
    default: event.Skip();
    }
}

wxString CVYXXTPPropertyGridInplaceEdit::PrepareInsertedPath(const wxString& path) const
{
    return PathToWx(CPropertyItemValues::InsertedPath(WxToPath(path), m_bEscapePaths));
}

void CVYXXTPPropertyGridInplaceEdit::OnTextReplaced()
{
    wxPropertyGrid* grid = m_pRow->GetGrid();
    if (!grid || !m_pEntry)
        return;
    // Unlike a plain value set, this runs the grid's validation and sends its change event.
    grid->ChangePropertyValue(m_pRow, m_pEntry->GetValue());
}
