/*
 * Shows session variables as rows of a property grid and writes each committed value back to its
 * variable. A row and its variable are tied only by the list index in the row's name, so Remove
 * and Rename rebuild the grid, while Add just appends a row. The buttons' state and the handlers
 * rest on the same CanChange rule. Without a list no grid is made and no handler is bound.
 */
#include "settings/ui/gen_design_session_variables_pg.h"

#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "screens/session_var_list.h"
#include "settings/session_variable_rules.h"
#include "foundation/ui/vyx_xtp_property_grid_item.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>

namespace {

// Rows are named by their variable's place in the list (names may repeat); their captions are
// the variables' names.
wxString VariableRowName(size_t index)
{
    // Index 3 gives "variable_3", which RowIndex parses back; the two must keep the same format.
    return wxString::Format("variable_%zu", index);
}

wxButton* VariablePageButton(wxWindow* parent, const wxString& label, const wxArtID& art, const wxString& tip)
{
    auto* button = new wxButton(parent, wxID_ANY, label);
    button->SetBitmap(wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16)));
    button->SetToolTip(tip);
    return button;
}

} // namespace

CGenDesignSessionVariablesPg::CGenDesignSessionVariablesPg(wxWindow* parent, CSessionVarList* variables,
                                                           SSessionVariableDialogs dialogs)
    : wxPanel(parent), m_pVariables(variables), m_Dialogs(std::move(dialogs))
{
    CreateControls();
}

// The grid is a child window that the base class destroys after this body, so the pointer is still
// good here.
CGenDesignSessionVariablesPg::~CGenDesignSessionVariablesPg()
{
    // After a Cancel the list holds other records: a value the grid commits while it goes must
    // not reach them.
    if (m_pGrid)
        m_pGrid->Unbind(wxEVT_PG_CHANGED, &CGenDesignSessionVariablesPg::OnValueChanged, this);
}

void CGenDesignSessionVariablesPg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    if (m_pVariables) {
        m_pGrid = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(480, 260)),
                                     wxPG_DEFAULT_STYLE | wxPG_SPLITTER_AUTO_CENTER);
        top->Add(m_pGrid, 1, wxEXPAND | wxALL, 10);
    }
    m_pAdd = VariablePageButton(this, "&Add", wxART_PLUS, "Add a custom session variable");
    m_pRemove = VariablePageButton(this, "&Remove", wxART_DELETE, "Remove selected custom session variable");
    m_pRename = VariablePageButton(this, "Re&name", wxART_EDIT, "Rename selected custom session variable");
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_pAdd);
    buttons->Add(m_pRemove, 0, wxLEFT, 6);
    buttons->Add(m_pRename, 0, wxLEFT, 6);
    // The grid's margin normally separates the buttons from the top edge; without a grid they need
    // a top border of their own.
    top->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | (m_pGrid ? 0 : wxTOP), 10);
    SetSizer(top);
    // What follows uses both the grid and the list, which exist only together.
    if (!m_pGrid)
        return;

    m_pAdd->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    m_pRemove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
    m_pRename->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRename(); });
    m_pGrid->Bind(wxEVT_PG_SELECTED, [this](wxPropertyGridEvent&) { UpdateButtons(); });
    // Bound as a method, not a lambda, because the destructor's Unbind must name the same handler
    // to find it.
    m_pGrid->Bind(wxEVT_PG_CHANGED, &CGenDesignSessionVariablesPg::OnValueChanged, this);
    FillGrid();
    UpdateButtons();
}

// Clear destroys the rows and both categories, so row pointers from before are dead and the
// category pointers are set again. Rebuilding also renumbers: once entry 2 is removed, the former
// "variable_3" must become "variable_2", or its edits would reach the wrong variable.
void CGenDesignSessionVariablesPg::FillGrid()
{
    m_pGrid->Clear();
    m_pProductInformation = m_pGrid->Append(new wxPropertyCategory("Product Information", "Product Information"));
    m_pCustom = m_pGrid->Append(new wxPropertyCategory("Custom", "Custom"));
    for (size_t i = 0; i < m_pVariables->GetVars().size(); ++i)
        AppendRow(i);
    m_pGrid->Expand(m_pProductInformation);
    m_pGrid->Expand(m_pCustom);
}

// A variable that is not shown gets no row but still uses up its index, so row names can have
// gaps: with types 1, 5 and 10 in the list, the rows are "variable_0" and "variable_2".
void CGenDesignSessionVariablesPg::AppendRow(size_t index)
{
    const CSessionVar& variable = *m_pVariables->GetVars()[index];
    if (!CSessionVariableRules::IsShown(variable.m_nType))
        return;
    auto* row = new CVYXXTPPropertyGridItem(AnsiToWx(variable.m_strName), AnsiToWx(variable.m_strValue));
    row->SetName(VariableRowName(index));
    // A chosen file or folder path goes into a value as it is, not as a Lua string.
    row->m_bEscapePaths = false;
    const bool custom = variable.m_nType == CSessionVariableRules::kCustom;
    m_pGrid->AppendIn(custom ? m_pCustom : m_pProductInformation, row);
}

// Also null for a variable whose type is not shown, as it has no row.
wxPGProperty* CGenDesignSessionVariablesPg::GetRow(size_t index) const
{
    return m_pGrid ? m_pGrid->GetPropertyByName(VariableRowName(index)) : nullptr;
}

size_t CGenDesignSessionVariablesPg::RowIndex(const wxPGProperty* row) const
{
    // The list's size stands for "no variable", so callers compare against the size. With
    // "variable_12" the part after the underscore parses to 12, which counts only if the list has
    // at least 13 entries.
    const size_t none = m_pVariables ? m_pVariables->GetVars().size() : 0;
    unsigned long index = 0;
    if (!row || row->IsCategory() || !row->GetName().StartsWith("variable_") ||
        !row->GetName().AfterLast('_').ToULong(&index) || index >= none)
        return none;
    return index;
}

size_t CGenDesignSessionVariablesPg::SelectedIndex() const
{
    return RowIndex(m_pGrid ? m_pGrid->GetSelection() : nullptr);
}

void CGenDesignSessionVariablesPg::OnValueChanged(wxPropertyGridEvent& event)
{
    // A property of another class becomes null here, RowIndex turns that into the size, and the
    // event is ignored.
    auto* row = dynamic_cast<CVYXXTPPropertyGridItem*>(event.GetProperty());
    const size_t index = RowIndex(row);
    if (!row || index >= m_pVariables->GetVars().size())
        return;
    m_pVariables->GetVars()[index]->m_strValue = row->GetText();
}

void CGenDesignSessionVariablesPg::UpdateButtons()
{
    // Testing the grid first also keeps a null list from being dereferenced.
    const bool custom = m_pGrid && CSessionVariableRules::CanChange(*m_pVariables, SelectedIndex()) ==
                                       CSessionVariableRules::EChange::Ok;
    m_pRemove->Enable(custom);
    m_pRename->Enable(custom);
}

std::string CGenDesignSessionVariablesPg::GetUniqueCustomVarName() const
{
    return m_pVariables ? CSessionVariableRules::GetUniqueCustomVarName(*m_pVariables) : "%CustomVar%";
}

void CGenDesignSessionVariablesPg::OnAdd()
{
    std::string name = GetUniqueCustomVarName();
    std::string value = "Value";
    // An unset dialog function counts as Cancel.
    if (m_Dialogs.m_AskNew && m_Dialogs.m_AskNew(this, *m_pVariables, name, value)) {
        CSessionVariableRules::Add(*m_pVariables, name, value);
        // Relies on Add putting the variable at the end: the other indexes then stay valid and no
        // rebuild is needed.
        AppendRow(m_pVariables->GetVars().size() - 1);
        m_pGrid->Expand(m_pCustom);
        m_pGrid->SelectProperty(GetRow(m_pVariables->GetVars().size() - 1));
    }
    m_pGrid->SetFocus();
    UpdateButtons();
}

void CGenDesignSessionVariablesPg::OnRemove()
{
    // A selected category passes this test; its index is then the list's size, and CanChange
    // decides what happens.
    if (!m_pGrid || !m_pGrid->GetSelection())
        return;
    const size_t index = SelectedIndex();
    const CSessionVariableRules::EChange change = CSessionVariableRules::CanChange(*m_pVariables, index);
    if (change != CSessionVariableRules::EChange::Ok) {
        Notifier().Show("Notice", CSessionVariableRules::RemoveMessage(change));
        return;
    }
    CSessionVariableRules::Remove(*m_pVariables, index);
    FillGrid();
    // The rebuild dropped the selection, so the buttons are worked out again.
    UpdateButtons();
}

void CGenDesignSessionVariablesPg::OnRename()
{
    if (!m_pGrid || !m_pGrid->GetSelection())
        return;
    const size_t index = SelectedIndex();
    const CSessionVariableRules::EChange change = CSessionVariableRules::CanChange(*m_pVariables, index);
    if (change != CSessionVariableRules::EChange::Ok) {
        Notifier().Show("Notice", CSessionVariableRules::RenameMessage(change));
        return;
    }
    // The dialog edits a copy; the variable keeps its name until Rename accepts the new one.
    std::string name = m_pVariables->GetVars()[index]->m_strName;
    if (!m_Dialogs.m_AskRename || !m_Dialogs.m_AskRename(this, name))
        return;
    // A taken name ends the command after the notice, without asking again. Only Renamed rebuilds
    // the grid, which brings in the new caption.
    switch (CSessionVariableRules::Rename(*m_pVariables, index, name)) {
    case CSessionVariableRules::ERename::Taken:
        Notifier().Show(CSessionVariableRules::kNameTakenCaption, CSessionVariableRules::kNameTakenMessage);
        return;
    case CSessionVariableRules::ERename::Renamed:
        FillGrid();
        UpdateButtons();
        return;
    default: return;
    }
}
