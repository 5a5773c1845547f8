/*
 * Keeps a whole number within its bounds by clamping it at each way in: SetNumber before it hands
 * the number on, ValidateValue for input from the editor, and OnSetValue for whatever value was
 * stored. The bound integer is written last, from the clamped number.
 */
#include "foundation/ui/vyx_xtp_property_grid_item_number_spin.h"

#include "foundation/property_item_values.h"
#include "foundation/ui/property_grid_spin_editor.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>

CVYXXTPPropertyGridItemNumberSpin::CVYXXTPPropertyGridItemNumberSpin(const wxString& caption, int value, int* bound)
    : wxIntProperty(caption, caption, value), m_pBound(bound)
{
    // The grid does not register its spin editor by default, so this has to come before a spin
    // editor is used.
    wxPropertyGridInterface::RegisterAdditionalEditors();
    SetAttribute(wxPG_ATTR_SPINCTRL_MOTION, false);
    // The base constructor set the value without reaching this class's OnSetValue, so the first
    // write is made here.
    if (m_pBound)
        *m_pBound = value;
}

void CVYXXTPPropertyGridItemNumberSpin::SetRange(int minimum, int maximum)
{
    m_nMinimum = minimum;
    m_nMaximum = maximum;
    // Setting the current number again brings it within the new bounds: 12 becomes 10 when the
    // range is 1 to 10.
    SetNumber(GetNumber());
}

void CVYXXTPPropertyGridItemNumberSpin::SetNumber(long long number)
{
    const int clamped = CPropertyItemValues::ClampNumber(number, m_nMinimum, m_nMaximum);
    if (wxPropertyGrid* grid = GetGrid())
        grid->ChangePropertyValue(this, clamped);
    else
        SetValue(clamped);
}

int CVYXXTPPropertyGridItemNumberSpin::GetNumber() const
{
    return static_cast<int>(GetValue().GetLong());
}

const wxPGEditor* CVYXXTPPropertyGridItemNumberSpin::DoGetEditorClass() const
{
    return CPropertyGridSpinEditor::Get();
}

bool CVYXXTPPropertyGridItemNumberSpin::ValidateValue(wxVariant& value, wxPGValidationInfo&) const
{
    // Out of range is not refused: the number is brought within the bounds.
    value = static_cast<long>(CPropertyItemValues::ClampNumber(value.GetLongLong().GetValue(), m_nMinimum, m_nMaximum));
    return true;
}

void CVYXXTPPropertyGridItemNumberSpin::OnSetValue()
{
    wxIntProperty::OnSetValue();
    const int clamped = CPropertyItemValues::ClampNumber(m_value.GetLong(), m_nMinimum, m_nMaximum);
    // Written straight to m_value, because SetValue would call OnSetValue again from within
    // itself.
    if (clamped != m_value.GetLong())
        m_value = static_cast<long>(clamped);
    if (m_pBound)
        *m_pBound = clamped;
}
