/*
 * Builds the combo box fields from the base class's helpers and adds one field that they do not
 * cover, the line count with its arrows. That field gets its own load and read functions through
 * BindExtra, so it takes part in the same loading, reading and refusing as the rest. Finish runs
 * the load functions, so the binding has to come before it.
 */
#include "designer/ui/cust_ctrl_combo_box_prop_dlg.h"

#include "foundation/notifier.h"
#include "foundation/typed_integer.h"
#include "foundation/ui/ansi_wx_text.h"

#include <algorithm>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kCustComboMaxLines = 100;

} // namespace

CCustCtrlComboBoxPropDlg::CCustCtrlComboBoxPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXCtrlBase& control,
                                                   CVYXScreenCustom& screen)
    : CCustCtrlPropDlg(parent, doc, control, screen)
{
    auto* body = new wxBoxSizer(wxVERTICAL);
    AddTextRow(this, body, "&Default text:", 0, false);
    // Row 1 is the second of the control's text IDs, row 0 above the first; the numbers must
    // follow the order in which TextIDs lists them.
    AddTextRow(this, body, "&Items:", 1, true);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    AddCheck(this, left, "&Sorted", &SCustCtrlValues::m_bSorted);
    AddCheck(this, left, "E&nabled", &SCustCtrlValues::m_bEnabled);
    AddCheck(this, left, "&Visible", &SCustCtrlValues::m_bVisible);
    row->Add(left, 0, wxRIGHT, 24);
    auto* type = new wxStaticBoxSizer(wxVERTICAL, this, "Type");
    AddRadios(type->GetStaticBox(), type, {"Dr&op-down list", "Drop-down &edit"}, &SCustCtrlValues::m_nComboType,
              wxVERTICAL);
    row->Add(type, 1, wxEXPAND);
    body->Add(row, 0, wxEXPAND | wxBOTTOM, 6);
    AddVariableBox(this, body, "Sto&re selection in variable:");

    auto* lines = new wxBoxSizer(wxHORIZONTAL);
    lines->Add(new wxStaticText(this, wxID_ANY, "Lines &to show in drop down:"), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    auto* box = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxSize(FromDIP(60), -1));
    box->SetName("Lines to show in drop down");
    auto* spin = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    spin->SetRange(0, kCustComboMaxLines);
    // The arrows write their position into the box without raising a text event. The box, not the
    // arrows, is what gets read later.
    spin->Bind(wxEVT_SPIN, [box](wxSpinEvent& event) { box->ChangeValue(wxString::Format("%d", event.GetPosition())); });
    lines->Add(box, 0, wxALIGN_CENTER_VERTICAL);
    lines->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
    body->Add(lines, 0, wxBOTTOM, 6);
    m_pLines = box;
    BindExtra(
        [box, spin](const SCustCtrlValues& values) {
            box->ChangeValue(wxString::Format("%d", values.m_nLines));
            // The arrows are held to their range while the box shows the stored number: with 500
            // lines the box says 500 and the arrows stand at 100, so one step down gives 99.
            spin->SetValue(std::clamp(values.m_nLines, 0, kCustComboMaxLines));
        },
        [box, spin, this](SCustCtrlValues& values) {
            std::string typed;
            if (!WxToAnsiOrRefuse(box->GetValue(), &typed, this))
                return false;
            const std::optional<int> number = ParseTypedInteger(typed);
            if (!number) {
                // The typed text stays in the box, selected, so it can be corrected at once.
                // Returning false makes StoreIn drop its working copy.
                Notifier().Show("Notice", CCustCtrlPropsModel::kNotAnInteger);
                box->SetFocus();
                box->SelectAll();
                return false;
            }
            values.m_nLines = *number;
            spin->SetValue(std::clamp(*number, 0, kCustComboMaxLines));
            return true;
        });
    Finish(body);
}
