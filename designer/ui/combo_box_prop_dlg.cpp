/*
 * Builds the fields of one combo box entry and moves its variable, style, states and line count
 * between the controls and m_item. Label, default text and items are registered with the base
 * class by string ID pattern and are not touched by ShowFields or ReadFields. The variable and the
 * line count can each be refused, so ReadFields checks both before it changes the entry.
 */
#include "designer/ui/combo_box_prop_dlg.h"

#include "designer/item_prop_checks.h"
#include "foundation/ui/ansi_wx_text.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kComboBoxDlgGap = 6;
// The arrows step through the lines a list can sensibly show; a typed number is taken as it is.
constexpr int32_t kComboMinLines = 1;
constexpr int32_t kComboMaxLines = 100;

} // namespace

CComboBoxPropDlg::CComboBoxPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase* screen,
                                   const CComboElement& item)
    : CItemPropDlg(parent, doc, "Combo Box Properties", "COMBO_BOX_PROPERTIES", screen, item.m_nID),
      m_item(item)
{
    wxStaticBoxSizer* group = Group(this, "Combo Box");
    // The controls of the group are made as children of the static box, not of the dialog, so that
    // they belong to the box that surrounds them.
    wxWindow* box = group->GetStaticBox();
    auto* content = new wxBoxSizer(wxVERTICAL);
    m_pLabel = AddLabelledText(content, box, "La&bel:", "IDS_CTRL_STATICTEXT_LABEL_%.2d");
    m_pDefaultText =
        AddLabelledText(content, box, "&Default text:", "IDS_CTRL_COMBOBOX_%.2d_DEFAULT");
    // The last argument sets this box apart from the two above, which leave it at its default; the
    // ID pattern gives IDS_CTRL_COMBOBOX_02_ITEMS for number 2.
    m_pItems = AddLabelledText(content, box, "&Items:", "IDS_CTRL_COMBOBOX_%.2d_ITEMS", true);
    content->Add(MakeOptions(box), 0, wxEXPAND | wxBOTTOM, kComboBoxDlgGap);
    m_pVariable = AddLabelledEdit(content, box, "Sto&re selection in variable:");
    AddToGroup(group, content, 1);

    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(group, 1, wxEXPAND);
    Finish(body);
}

// Style and states on the left; sorting and the lines shown on the right.
wxSizer* CComboBoxPropDlg::MakeOptions(wxWindow* parent)
{
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(parent, wxID_ANY, "Style:"), 0, wxBOTTOM, kComboBoxDlgGap / 2);
    auto* styles = new wxBoxSizer(wxHORIZONTAL);
    // The order of the two styles is the stored value: the list is 0 and the edit 1, as
    // m_nComboType holds them.
    styles->Add(m_ComboType.Add(parent, "Dr&op-down list"), 0, wxRIGHT, 2 * kComboBoxDlgGap);
    styles->Add(m_ComboType.Add(parent, "Drop-down &edit"));
    left->Add(styles, 0, wxBOTTOM, kComboBoxDlgGap);
    auto* states = new wxBoxSizer(wxHORIZONTAL);
    m_pEnabled = new wxCheckBox(parent, wxID_ANY, "E&nabled");
    m_pVisible = new wxCheckBox(parent, wxID_ANY, "&Visible");
    states->Add(m_pEnabled, 0, wxRIGHT, 2 * kComboBoxDlgGap);
    states->Add(m_pVisible);
    left->Add(states);

    auto* right = new wxBoxSizer(wxVERTICAL);
    m_pSorted = new wxCheckBox(parent, wxID_ANY, "&Sorted");
    right->Add(m_pSorted, 0, wxBOTTOM, kComboBoxDlgGap);
    auto* lines = new wxBoxSizer(wxHORIZONTAL);
    lines->Add(new wxStaticText(parent, wxID_ANY, "Lines &to show in drop down:"), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, kComboBoxDlgGap);
    // Create comes before GetBox and GetSizer are used, and the bounds are passed to it here once.
    // They do not take part in ReadFields.
    m_Lines.Create(parent, kComboMinLines, kComboMaxLines);
    m_Lines.GetBox()->SetName("Lines to show in drop down");
    lines->Add(m_Lines.GetSizer(), 0, wxALIGN_CENTER_VERTICAL);
    right->Add(lines);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, 0);
    // The spacer takes the spare width, so the left column stays at the left edge and the right
    // column moves with the right edge when the dialog is widened.
    row->AddStretchSpacer();
    row->Add(right, 0, wxLEFT, 2 * kComboBoxDlgGap);
    return row;
}

void CComboBoxPropDlg::ShowFields()
{
    m_pVariable->ChangeValue(AnsiToWx(m_item.m_strVariable));
    m_pEnabled->SetValue(m_item.m_bEnabled);
    m_pVisible->SetValue(m_item.m_bVisible);
    m_Lines.SetValue(m_item.m_nLines);
    m_pSorted->SetValue(m_item.m_bSorted);
    m_ComboType.SetValue(m_item.m_nComboType);
}

// The lines are checked as a number only: a list of 500 lines typed by hand is taken.
bool CComboBoxPropDlg::ReadFields()
{
    std::string variable;
    if (!ReadTyped(m_pVariable, &variable))
        return false;
    int32_t lines = 0;
    // CheckInteger gives back the text of the refusal; an empty one means that the number was
    // accepted and lines can be used.
    const std::string refusal =
        CItemPropChecks::CheckInteger(m_Lines.GetBox()->GetValue().ToStdString(), &lines);
    if (!refusal.empty()) {
        Refuse(m_Lines.GetBox(), refusal);
        return false;
    }
    // From here on nothing can fail, so the entry takes either all of the fields or none of them.
    m_item.m_strVariable = variable;
    m_item.m_bEnabled = m_pEnabled->GetValue();
    m_item.m_bVisible = m_pVisible->GetValue();
    m_item.m_nLines = lines;
    m_item.m_bSorted = m_pSorted->GetValue();
    m_item.m_nComboType = m_ComboType.GetValue();
    return true;
}
