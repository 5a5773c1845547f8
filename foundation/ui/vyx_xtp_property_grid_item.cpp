/*
 * Joins a string property to its editor, its edit box and an optional bound string. The drop-down
 * flag and the mode pick the editor, which calls AttachInplaceEdit for the controls it makes.
 * Accepted values end in OnSetValue, which copies them out and may announce a picked list. Row and
 * edit point at each other without owning, so each tells the other when it goes.
 */
#include "foundation/ui/vyx_xtp_property_grid_item.h"

#include "foundation/property_item_values.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/storable_cell_text.h"
#include "foundation/ui/vyx_property_editor.h"
#include "foundation/ui/vyx_xtp_property_grid_inplace_edit.h"

#include <wx/combo.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textdlg.h>

wxDEFINE_EVENT(EVT_SCREEN_LIST_CHANGED, wxCommandEvent);

// The base constructor sets the first value before this class's OnSetValue can be reached, so the
// bound string is first written by a later change.
CVYXXTPPropertyGridItem::CVYXXTPPropertyGridItem(const wxString& caption, const wxString& value, std::string* bound)
    : wxStringProperty(caption, caption, value), m_pBound(bound)
{
}

CVYXXTPPropertyGridItem::~CVYXXTPPropertyGridItem()
{
    if (m_pEdit)
        m_pEdit->DetachRow();
}

void CVYXXTPPropertyGridItem::ForgetInplaceEdit(const CVYXXTPPropertyGridInplaceEdit* edit)
{
    // Only the edit the row holds now may clear the pointer; one that was replaced must not.
    if (m_pEdit == edit)
        m_pEdit = nullptr;
}

void CVYXXTPPropertyGridItem::SetDropDown(const std::vector<std::string>& choices)
{
    wxPGChoices list;
    for (const std::string& choice : choices)
        list.Add(AnsiToWx(choice));
    // New choices clear the value; the row keeps its own.
    const wxVariant value = GetValue();
    SetChoices(list);
    SetValue(value);
    m_bDropDown = true;
}

std::string CVYXXTPPropertyGridItem::GetText() const
{
    std::string text;
    WxToAnsi(GetValueAsString(), &text);
    return text;
}

const wxPGEditor* CVYXXTPPropertyGridItem::DoGetEditorClass() const
{
    // The drop-down wins over the mode: a multi-line row with choices gets the combo box and no
    // button.
    if (m_bDropDown)
        return CVYXPropertyEditors::ComboBox();
    if (m_nMode == kModeMultiLine)
        return CVYXPropertyEditors::TextCtrlAndButton();
    return CVYXPropertyEditors::TextCtrl();
}

void CVYXXTPPropertyGridItem::AttachInplaceEdit(wxWindow* control, wxWindow* textBox)
{
    // The mode is read as the control is made, so a mode set later takes effect with the next
    // control.
    if (m_nMode == kModeScreenList)
        control->Bind(wxEVT_COMBOBOX_DROPDOWN, &CVYXXTPPropertyGridItem::OnDropDown, this);
    if (!textBox)
        return;
    auto* edit = new CVYXXTPPropertyGridInplaceEdit(this, m_bEscapePaths);
    if (!edit->Attach(textBox)) {
        delete edit;
        return;
    }
    // The replaced edit lives on until its own control goes; detached, it no longer touches this
    // row.
    if (m_pEdit)
        m_pEdit->DetachRow();
    m_pEdit = edit;
}

void CVYXXTPPropertyGridItem::OnDropDown(wxCommandEvent& event)
{
    event.Skip();
    // Opening the list is all that is noted: the next value set counts as the pick, even if it was
    // typed.
    m_bListOpened = true;
}

bool CVYXXTPPropertyGridItem::OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event)
{
    if (event.GetEventType() == wxEVT_BUTTON && m_nMode == kModeMultiLine)
        return EditMultiLine(grid);
    return wxStringProperty::OnEvent(grid, primary, event);
}

bool CVYXXTPPropertyGridItem::EditMultiLine(wxWindow* parent)
{
    wxTextEntryDialog dialog(parent, GetHelpString(), GetLabel(), GetValueAsString(),
                             wxOK | wxCANCEL | wxCENTRE | wxTE_MULTILINE);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    std::string text;
    // The converted text is not used further; the conversion serves as the test, and a failure
    // leaves the row's value as it was.
    if (!WxToAnsiOrRefuse(dialog.GetValue(), &text, parent))
        return false;
    if (wxPropertyGrid* grid = GetGrid())
        return grid->ChangePropertyValue(this, dialog.GetValue());
    SetValue(dialog.GetValue());
    return true;
}

bool CVYXXTPPropertyGridItem::ValidateValue(wxVariant& value, wxPGValidationInfo& info) const
{
    return CStorableCellText::Validate(value, info);
}

void CVYXXTPPropertyGridItem::OnSetValue()
{
    wxStringProperty::OnSetValue();
    if (m_pBound)
        *m_pBound = GetText();
    if (!m_bListOpened)
        return;
    // Cleared before the grid is looked up, so one opening announces at most one value.
    m_bListOpened = false;
    wxPropertyGrid* grid = GetGrid();
    if (!grid)
        return;
    wxCommandEvent changed(EVT_SCREEN_LIST_CHANGED, grid->GetId());
    changed.SetEventObject(grid);
    changed.SetString(AnsiToWx(CPropertyItemValues::StripQuotes(GetText())));
    // Posted rather than processed at once, so the handler runs after the grid has finished this
    // change and may alter rows.
    wxPostEvent(grid, changed);
}
