/*
 * Ties the life of an edit to its text control and its row. When the control is destroyed, the
 * edit unlinks itself from the row and is then scheduled for deletion; when the row goes first,
 * m_pRow is null and the later steps pass over it.
 */
#include "foundation/ui/vyx_xtp_property_grid_inplace_edit.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/property_item_values.h"
#include "foundation/ui/vyx_xtp_property_grid_item.h"

#include <wx/app.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

CVYXXTPPropertyGridInplaceEdit::CVYXXTPPropertyGridInplaceEdit(CVYXXTPPropertyGridItem* row, bool escapePaths)
    : m_bEscapePaths(escapePaths), m_pRow(row)
{
}

bool CVYXXTPPropertyGridInplaceEdit::Attach(wxWindow* box)
{
    // On failure nothing is bound here, so the control does not own the edit and the caller has to
    // delete it.
    if (!CQMEdit::Attach(box))
        return false;
    box->Bind(wxEVT_KEY_DOWN, &CVYXXTPPropertyGridInplaceEdit::OnClipboardKey, this);
    box->Bind(wxEVT_DESTROY, &CVYXXTPPropertyGridInplaceEdit::OnOwnBoxDestroyed, this);
    m_pOwnBox = box;
    return true;
}

void CVYXXTPPropertyGridInplaceEdit::OnOwnBoxDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    // Destroy events travel up from child windows, and a child's end must not end the edit.
    if (event.GetEventObject() != m_pOwnBox)
        return;
    m_pOwnBox = nullptr;
    if (m_pRow)
        m_pRow->ForgetInplaceEdit(this);
    m_pRow = nullptr;
    // The other handlers of this destruction still use the edit.
    wxTheApp->ScheduleForDestruction(this);
}

void CVYXXTPPropertyGridInplaceEdit::OnClipboardKey(wxKeyEvent& event)
{
    if (!event.ControlDown() || event.AltDown() || !m_pEntry) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
    // The handled keys are not skipped, so the control does not carry out the same command a
    // second time.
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
    wxPropertyGrid* grid = m_pRow ? m_pRow->GetGrid() : nullptr;
    if (!grid || !m_pEntry)
        return;
    // Goes through the grid rather than SetValue, so the text is validated and the change is
    // reported like a typed one.
    grid->ChangePropertyValue(m_pRow, m_pEntry->GetValue());
}
