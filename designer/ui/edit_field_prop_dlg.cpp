/*
 * Lets the user edit a copy of one edit field, in two columns of grouped controls. Two kinds of
 * data meet here: the boxes made with an "IDS_..." pattern belong to message texts, while the
 * other controls show and fill members of m_item. ShowFields copies m_item into its controls and
 * ReadFields copies them back, but only once every checked box has been accepted.
 * UpdateControlStates links the groups, greying the button text and the mask boxes according to
 * the Show button check and the input style.
 */
#include "designer/ui/edit_field_prop_dlg.h"

#include "designer/item_prop_checks.h"
#include "foundation/ui/ansi_wx_text.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// In pixels; the gap between columns and between neighbouring radios is twice this.
constexpr int kEditFieldDlgGap = 6;

// A label beside its box, for the short boxes of the right-hand column.
wxFlexGridSizer* EditFieldFormGrid()
{
    auto* grid = new wxFlexGridSizer(2, kEditFieldDlgGap, kEditFieldDlgGap);
    // Column 1 holds the boxes and takes the spare width; the label column stays as wide as its
    // longest label.
    grid->AddGrowableCol(1);
    return grid;
}

} // namespace

CEditFieldPropDlg::CEditFieldPropDlg(wxWindow* parent, CDesignDoc& doc, CVYXScreenBase* screen,
                                     const CEditElement& item)
    : CItemPropDlg(parent, doc, "Edit Field Properties", "EDIT_FIELD_PROPERTIES", screen, item.m_nID),
      m_item(item)
{
    // Two columns side by side: narrower boxes than the other item dialogs.
    SetTextBoxWidth(260);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 gives extra width to the left column, while the right one keeps its natural
    // width.
    body->Add(MakeLeftColumn(), 1, wxEXPAND | wxRIGHT, 2 * kEditFieldDlgGap);
    body->Add(MakeRightColumn(), 0, wxEXPAND);
    // Comes after both columns, because ShowFields and UpdateControlStates use the controls they
    // create.
    Finish(body);
    // A click on this check or on an input style passes true, so a bad width is reported at once;
    // ShowFields passes false.
    m_pShowButton->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControlStates(true); });
    m_InputStyle.m_OnClick = [this] { UpdateControlStates(true); };
}

wxSizer* CEditFieldPropDlg::MakeLeftColumn()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* text = Group(this, "Text");
    auto* textContent = new wxBoxSizer(wxVERTICAL);
    // The pattern takes the item's number with at least two digits: item 3 gives
    // IDS_CTRL_STATICTEXT_LABEL_03 and item 12 gives IDS_CTRL_STATICTEXT_LABEL_12.
    m_pLabel = AddLabelledText(textContent, text->GetStaticBox(), "La&bel:",
                               "IDS_CTRL_STATICTEXT_LABEL_%.2d");
    m_pDefaultText = AddLabelledText(textContent, text->GetStaticBox(), "&Default text:",
                                     "IDS_CTRL_EDIT_%.2d");
    AddToGroup(text, textContent);
    column->Add(text, 0, wxEXPAND | wxBOTTOM, kEditFieldDlgGap);

    wxStaticBoxSizer* button = Group(this, "Button");
    wxWindow* buttonBox = button->GetStaticBox();
    auto* buttonContent = new wxBoxSizer(wxVERTICAL);
    m_pShowButton = new wxCheckBox(buttonBox, wxID_ANY, "Show b&utton");
    buttonContent->Add(m_pShowButton, 0, wxBOTTOM, kEditFieldDlgGap);
    // The label's pointer is kept too, so that UpdateControlStates can grey the label together
    // with its box.
    m_pButtonText = AddLabelledText(buttonContent, buttonBox, "Te&xt:", "IDS_CTRL_BUTTON_%.2d",
                                    false, &m_pButtonTextLabel);
    AddToGroup(button, buttonContent);
    column->Add(button, 0, wxEXPAND | wxBOTTOM, kEditFieldDlgGap);

    wxStaticBoxSizer* variable = Group(this, "Session Variable");
    auto* variableContent = new wxBoxSizer(wxVERTICAL);
    // Made without a message ID: the variable's name is no translated text but a plain value, kept
    // in m_item.m_strVariable.
    m_pVariable = AddLabelledEdit(variableContent, variable->GetStaticBox(), "&Store in:");
    AddToGroup(variable, variableContent);
    column->Add(variable, 0, wxEXPAND);
    return column;
}

wxSizer* CEditFieldPropDlg::MakeRightColumn()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(MakeInputStyleGroup(), 0, wxEXPAND | wxBOTTOM, kEditFieldDlgGap);

    wxStaticBoxSizer* alignment = Group(this, "Alignment");
    auto* alignmentRow = new wxBoxSizer(wxHORIZONTAL);
    // The order of the labels is the stored value: 0 left, 1 center, 2 right. Reordering them
    // would change the meaning of alignments already saved.
    for (const char* label : {"Le&ft", "&Center", "&Right"})
        alignmentRow->Add(m_Alignment.Add(alignment->GetStaticBox(), label), 0, wxRIGHT,
                          2 * kEditFieldDlgGap);
    AddToGroup(alignment, alignmentRow);
    column->Add(alignment, 0, wxEXPAND | wxBOTTOM, kEditFieldDlgGap);

    column->Add(MakeLayoutGroup(), 0, wxEXPAND | wxBOTTOM, kEditFieldDlgGap);

    wxStaticBoxSizer* states = Group(this, "States");
    auto* statesRow = new wxBoxSizer(wxHORIZONTAL);
    m_pEnabled = new wxCheckBox(states->GetStaticBox(), wxID_ANY, "&Enabled");
    m_pVisible = new wxCheckBox(states->GetStaticBox(), wxID_ANY, "&Visible");
    statesRow->Add(m_pEnabled, 0, wxRIGHT, 2 * kEditFieldDlgGap);
    statesRow->Add(m_pVisible);
    AddToGroup(states, statesRow);
    column->Add(states, 0, wxEXPAND);
    return column;
}

wxSizer* CEditFieldPropDlg::MakeInputStyleGroup()
{
    wxStaticBoxSizer* group = Group(this, "Input Style");
    wxWindow* box = group->GetStaticBox();
    auto* content = new wxBoxSizer(wxVERTICAL);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    // Here too the position is the value, so "Input mask" is 2. CItemPropChecks::IsMaskEnabled is
    // given this number.
    for (const char* label : {"St&andard", "&Password", "&Input mask"})
        radios->Add(m_InputStyle.Add(box, label), 0, wxRIGHT, 2 * kEditFieldDlgGap);
    content->Add(radios, 0, wxBOTTOM, kEditFieldDlgGap);
    wxFlexGridSizer* grid = EditFieldFormGrid();
    // Each label is created just before its box, because a static text's access key moves the
    // focus to the next control in creation order.
    m_pMaskLabel = new wxStaticText(box, wxID_ANY, "&Mask:");
    m_pMask = AddTextBox(box, "IDS_CTRL_EDIT_MASK_%.2d");
    // Lifts any fixed minimum width, so the mask and placeholder boxes take their width from the
    // grid's growable column.
    m_pMask->SetMinSize(wxSize(-1, -1));
    m_pMask->SetName("Mask");
    m_pPlaceholderLabel = new wxStaticText(box, wxID_ANY, "Place&holder:");
    m_pPlaceholder = AddTextBox(box, "IDS_CTRL_EDIT_MASK_PLACE_HOLDER_%.2d");
    m_pPlaceholder->SetMinSize(wxSize(-1, -1));
    m_pPlaceholder->SetName("Placeholder");
    grid->Add(m_pMaskLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pMask, 1, wxEXPAND);
    grid->Add(m_pPlaceholderLabel, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_pPlaceholder, 1, wxEXPAND);
    content->Add(grid, 0, wxEXPAND);
    AddToGroup(group, content);
    return group;
}

wxSizer* CEditFieldPropDlg::MakeLayoutGroup()
{
    wxStaticBoxSizer* group = Group(this, "Layout");
    wxWindow* box = group->GetStaticBox();
    auto* content = new wxBoxSizer(wxVERTICAL);
    m_pStartNewRow = new wxCheckBox(box, wxID_ANY, "Start &new row");
    content->Add(m_pStartNewRow, 0, wxBOTTOM, kEditFieldDlgGap);
    auto* width = new wxBoxSizer(wxHORIZONTAL);
    width->Add(new wxStaticText(box, wxID_ANY, "&Width (in columns):"), 0,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, kEditFieldDlgGap);
    // Must run before GetBox and GetSizer are used below. The limits are the same ones ReadColumns
    // checks, as a number can also be typed past the arrows.
    m_Columns.Create(box, CItemPropChecks::kMinColumns, CItemPropChecks::kMaxColumns);
    m_Columns.GetBox()->SetName("Width (in columns)");
    width->Add(m_Columns.GetSizer(), 0, wxALIGN_CENTER_VERTICAL);
    content->Add(width);
    AddToGroup(group, content);
    return group;
}

// Fills only what m_item holds. The label, default text, button text, mask and placeholder are not
// set here, as their boxes are tied to message IDs.
void CEditFieldPropDlg::ShowFields()
{
    m_pEnabled->SetValue(m_item.m_bEnabled);
    m_pShowButton->SetValue(m_item.m_bShowButton);
    m_pVisible->SetValue(m_item.m_bVisible);
    m_pVariable->ChangeValue(AnsiToWx(m_item.m_strVariable));
    m_InputStyle.SetValue(m_item.m_nInputStyle);
    m_Alignment.SetValue(m_item.m_nAlignment);
    m_pStartNewRow->SetValue(m_item.m_bStartNewRow);
    m_Columns.SetValue(m_item.m_nColumns);
    // Opening checks nothing: a stored width outside the range is refused only when read.
    UpdateControlStates(false);
}

bool CEditFieldPropDlg::ReadFields()
{
    std::string variable;
    std::string mask;
    std::string placeholder;
    int32_t columns = 0;
    // Everything that can be refused is read into locals first, so a refusal leaves m_item wholly
    // unchanged. The || chain stops at the first refusal: with a bad variable and a bad width,
    // only the variable is reported.
    if (!ReadTyped(m_pVariable, &variable) || !ReadColumns(&columns) ||
        !ReadTyped(m_pMask, &mask) || !ReadTyped(m_pPlaceholder, &placeholder))
        return false;
    m_item.m_bEnabled = m_pEnabled->GetValue();
    m_item.m_bShowButton = m_pShowButton->GetValue();
    m_item.m_bVisible = m_pVisible->GetValue();
    m_item.m_strVariable = variable;
    m_item.m_nInputStyle = m_InputStyle.GetValue();
    m_item.m_nAlignment = m_Alignment.GetValue();
    m_item.m_bStartNewRow = m_pStartNewRow->GetValue();
    m_item.m_nColumns = columns;
    // Copied whatever the input style is, so a mask typed earlier is kept in the item even while
    // its box is greyed.
    m_item.m_strMask = mask;
    m_item.m_strPlaceholder = placeholder;
    return true;
}

bool CEditFieldPropDlg::ReadColumns(int32_t* columns)
{
    // The check answers with the text of its refusal; an empty answer means the width was accepted
    // and *columns may be used.
    const std::string refusal = CItemPropChecks::CheckIntegerInRange(
        m_Columns.GetBox()->GetValue().ToStdString(), CItemPropChecks::kMinColumns,
        CItemPropChecks::kMaxColumns, columns);
    if (refusal.empty())
        return true;
    Refuse(m_Columns.GetBox(), refusal);
    return false;
}

void CEditFieldPropDlg::UpdateControlStates(bool bCheck)
{
    int32_t columns = 0;
    // Run only for its message: the number and the result are dropped, so a refused width does not
    // hold back the states below. m_item is not touched either.
    if (bCheck)
        ReadColumns(&columns);
    // Taken from the check box, not from m_item, which keeps its old value until ReadFields
    // succeeds.
    const bool buttonText = CItemPropChecks::IsButtonTextEnabled(m_pShowButton->GetValue());
    m_pButtonTextLabel->Enable(buttonText);
    m_pButtonText->Enable(buttonText);
    const bool mask = CItemPropChecks::IsMaskEnabled(m_InputStyle.GetValue());
    // The casts give the list a single element type; with a mix of wxStaticText and wxTextCtrl
    // pointers the loop would not compile. Disabling a box leaves its text in place, so switching
    // from input mask to password and back shows the same mask.
    for (wxWindow* window : {static_cast<wxWindow*>(m_pMaskLabel), static_cast<wxWindow*>(m_pMask),
                             static_cast<wxWindow*>(m_pPlaceholderLabel),
                             static_cast<wxWindow*>(m_pPlaceholder)})
        window->Enable(mask);
}
