/*
 * Shows the project's constants as grid rows and edits the project's list directly, without a copy
 * of its own. Two links tie a row to its constant: the row name carries the place in the list and
 * serves value edits, while the label carries the constant's name and serves Remove and Rename.
 * Both must match the list, so a removal or a rename rebuilds the grid, and Add appends a row at
 * the end. Dialogs go through RunDialog, and the buttons are updated after each change because a
 * rebuild discards the selected row.
 */
#include "builder/ui/build_settings_constants.h"

#include "builder/build_constant_names.h"
#include "builder/ui/new_session_variable_dlg.h"
#include "builder/ui/rename_session_variable_dlg.h"
#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "project/rv_build_data.h"
#include "foundation/ui/vyx_xtp_property_grid_item.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// Rows are named by their constant's place in the list; their labels are the constants' names.
wxString RowName(size_t index)
{
    // The number after the underscore is read back by the change handler, so the two have to agree
    // on this form.
    return wxString::Format("constant_%zu", index);
}

wxButton* MakeButton(wxWindow* parent, const wxString& label, const wxArtID& art, const wxString& tip)
{
    auto* button = new wxButton(parent, wxID_ANY, label);
    button->SetBitmap(wxArtProvider::GetBitmap(art, wxART_BUTTON, wxSize(16, 16)));
    button->SetToolTip(tip);
    return button;
}

} // namespace

// The page keeps a reference to the data, which therefore has to outlive it.
CBuildSettingsConstants::CBuildSettingsConstants(wxWindow* parent, CRVBuildData& data)
    : CBuildSettingsPage(parent, "CONSTANTS"), m_data(data)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "&Design-time Constants"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    m_pGrid = new wxPropertyGrid(this, 9999, wxDefaultPosition, wxSize(420, 220),
                                 wxPG_DEFAULT_STYLE | wxPG_SPLITTER_AUTO_CENTER);
    top->Add(m_pGrid, 1, wxEXPAND | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* add = MakeButton(this, "&Add", wxART_PLUS, "Add a new constant");
    m_pRemove = MakeButton(this, "&Remove", wxART_DELETE, "Remove the selected constant");
    m_pRename = MakeButton(this, "Re&name", wxART_EDIT, "Rename the selected constant");
    buttons->Add(add);
    buttons->Add(m_pRemove, 0, wxLEFT, 6);
    buttons->Add(m_pRename, 0, wxLEFT, 6);
    top->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);

    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Add(); });
    m_pRemove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Remove(); });
    m_pRename->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Rename(); });
    m_pGrid->Bind(wxEVT_PG_SELECTED, [this](wxPropertyGridEvent&) { UpdateButtons(); });
    // Each change goes into the constant at the row's place in the list. The rows are not bound to
    // the constants' texts: a cancelled sheet replaces the list's records while the page lives.
    m_pGrid->Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) {
        unsigned long index = 0;
        auto* row = dynamic_cast<CVYXXTPPropertyGridItem*>(event.GetProperty());
        // For "constant_2" the part after the underscore gives index 2. A property of another
        // type, a name without a number or a place past the end of the list is ignored.
        if (!row || !row->GetName().AfterLast('_').ToULong(&index) || index >= m_data.m_aVars.size())
            return;
        m_data.m_aVars[index]->SetValue(row->GetText());
    });
    // Needs the grid made above. UpdateButtons then sets the first state of Remove and Rename.
    FillGrid();
    UpdateButtons();
}

void CBuildSettingsConstants::FillGrid()
{
    // Clear destroys the category along with the rows, so m_pCategory is set anew and row pointers
    // fetched earlier are no longer valid.
    m_pGrid->Clear();
    m_pCategory = m_pGrid->Append(new wxPropertyCategory("Constants", "Constants"));
    for (size_t i = 0; i < m_data.m_aVars.size(); ++i)
        AppendRow(i);
    m_pGrid->Expand(m_pCategory);
}

void CBuildSettingsConstants::AppendRow(size_t index)
{
    const CBCVar& constant = *m_data.m_aVars[index];
    auto* row = new CVYXXTPPropertyGridItem(AnsiToWx(constant.GetName()), AnsiToWx(constant.GetValue()));
    // Named before it joins the grid, which finds properties by name in GetRow.
    row->SetName(RowName(index));
    // A chosen file or folder path goes into a constant as it is, not as a Lua string.
    row->m_bEscapePaths = false;
    m_pGrid->AppendIn(m_pCategory, row);
}

wxPGProperty* CBuildSettingsConstants::GetRow(size_t index) const
{
    return m_pGrid->GetPropertyByName(RowName(index));
}

CBCVar* CBuildSettingsConstants::GetSelectedConstant() const
{
    const wxPGProperty* row = m_pGrid->GetSelection();
    // Null for the category row as well as for no selection; Remove tells the two cases apart
    // itself.
    if (!row || row->IsCategory())
        return nullptr;
    std::string name;
    WxToAnsi(row->GetLabel(), &name);
    // Looked up by label rather than by place, so a row's label must always show the constant's
    // current name.
    return m_data.FindConstant(name);
}

void CBuildSettingsConstants::UpdateButtons()
{
    const wxPGProperty* row = m_pGrid->GetSelection();
    const bool constantRow = row && !row->IsCategory();
    m_pRemove->Enable(constantRow);
    m_pRename->Enable(constantRow);
}

int CBuildSettingsConstants::RunDialog(wxDialog& dialog)
{
    if (!m_runDialog)
        return dialog.ShowModal();
    // ShowModal would fill the controls from the dialog's members on its own; in its place this
    // has to be done by hand.
    dialog.TransferDataToWindow();
    return m_runDialog(dialog);
}

void CBuildSettingsConstants::Add()
{
    CNewSessionVariableDlg dialog(this);
    dialog.m_bConstant = true;
    // The proposed name depends on the constants already there.
    dialog.m_strName = CBuildConstantNames::Propose(m_data);
    dialog.m_strValue = "Value";
    if (RunDialog(dialog) == wxID_OK) {
        if (CBuildConstantNames::CheckAdd(m_data, dialog.m_strName) == CBuildConstantNames::ECheck::Taken) {
            Notifier().Show(CBuildConstantNames::kExistsCaption, CBuildConstantNames::kExistsMessage);
        } else {
            m_data.m_aVars.push_back(std::make_unique<CBCVar>(dialog.m_strName, dialog.m_strValue));
            // The new constant is last, so no other place shifts and one row is enough: with three
            // constants present, it becomes "constant_3".
            AppendRow(m_data.m_aVars.size() - 1);
            m_pGrid->Expand(m_pCategory);
        }
    }
    // The focus returns to the grid whether the dialog was accepted, refused or cancelled.
    m_pGrid->SetFocus();
    UpdateButtons();
}

void CBuildSettingsConstants::Remove()
{
    const wxPGProperty* row = m_pGrid->GetSelection();
    // Nothing selected ends quietly, while a selected category gets the notice below.
    if (!row)
        return;
    const CBCVar* constant = GetSelectedConstant();
    if (!constant) {
        Notifier().Show("Notice", "Categories cannot be removed.");
        return;
    }
    m_data.RemoveConstant(constant->GetName());
    // Places after the removed one move down: without constant 1, the former constant 2 is at
    // place 1. Rows with their old names would write edits into the wrong constant.
    FillGrid();
    UpdateButtons();
}

void CBuildSettingsConstants::Rename()
{
    CBCVar* constant = GetSelectedConstant();
    // Covers both no selection and the category, without a message.
    if (!constant)
        return;
    CRenameSessionVariableDlg dialog(this);
    dialog.m_bConstant = true;
    dialog.m_strName = constant->GetName();
    if (RunDialog(dialog) == wxID_OK) {
        // The current name is passed along with the new one; only Ok changes the list.
        switch (CBuildConstantNames::CheckRename(m_data, constant->GetName(), dialog.m_strName)) {
        case CBuildConstantNames::ECheck::Empty:
            Notifier().Show("Notice", CBuildConstantNames::kEmptyMessage);
            break;
        case CBuildConstantNames::ECheck::Taken:
            Notifier().Show(CBuildConstantNames::kExistsCaption, CBuildConstantNames::kExistsMessage);
            break;
        case CBuildConstantNames::ECheck::Ok:
            // Changed in place, so the constant keeps its value and its position in the list.
            constant->SetName(dialog.m_strName);
            // The label still shows the old name, by which GetSelectedConstant would search, so
            // the rows are made again.
            FillGrid();
            break;
        }
    }
    UpdateButtons();
}
