/*
 * Lets the user reorder scripts in a model and writes the order back on OK. The list box only
 * mirrors that model: a click passes the selected row to it, a move changes it, and FillList then
 * rebuilds rows and selection from it. The arrow buttons are updated after each of these.
 */
#include "scripting/ui/organize_scripts_dlg.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/dialog_placement.h"
#include "foundation/ui/dialog_button_row.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/saved_dialog_placement.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>

COrganizeScriptsDlg::COrganizeScriptsDlg(wxWindow* parent, COrganizeScriptsModel::ScriptList& scripts,
                                         const std::string& activeName)
    : wxDialog(parent, wxID_ANY, "Organize Scripts", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_Scripts(scripts), m_Model(scripts, activeName)
{
    m_pList = new wxListBox(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(240, 220)));
    m_pList->SetName("Scripts");
    m_pUp = new wxButton(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_pUp->SetBitmap(wxArtProvider::GetBitmap(wxART_GO_UP, wxART_BUTTON, wxSize(16, 16)));
    m_pUp->SetToolTip("Move the selected script up one position");
    m_pUp->SetName("Move Up");
    m_pDown = new wxButton(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_pDown->SetBitmap(wxArtProvider::GetBitmap(wxART_GO_DOWN, wxART_BUTTON, wxSize(16, 16)));
    m_pDown->SetToolTip("Move the selected script down one position");
    m_pDown->SetName("Move Down");

    auto* moves = new wxBoxSizer(wxHORIZONTAL);
    moves->Add(m_pUp, 0, wxRIGHT, 4);
    moves->Add(m_pDown, 0);
    auto* buttons = MakeOkCancelHelpRow(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(moves, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(sizer);

    FillList();
    // A row number serves as model index because FillList appends the names in model order.
    // Setting the selection from code sends no such event, so FillList does not re-enter this
    // handler.
    m_pList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        m_Model.Select(m_pList->GetSelection());
        UpdateButtons();
    });
    m_pUp->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveUp(); });
    m_pDown->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveDown(); });
    // Without Skip the dialog's own OK handling does not run, so PressOk has to end the dialog
    // itself.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressOk(); }, wxID_OK);
    CHelpTopicBinding::Bind(this, kHelpTopic);
    // Comes after SetSizerAndFit, which would otherwise replace the restored size.
    if (!CSavedDialogPlacement::Restore(this, kPlacementKey))
        CDialogPlacement::CentreOnOpener(*this);
    m_pList->SetFocus();
}

COrganizeScriptsDlg::~COrganizeScriptsDlg()
{
    // Saving in the destructor keeps size and place after Cancel too.
    CSavedDialogPlacement::Save(this, kPlacementKey);
}

void COrganizeScriptsDlg::FillList()
{
    m_pList->Clear();
    for (size_t i = 0; i < m_Model.GetCount(); ++i)
        m_pList->Append(AnsiToWx(m_Model.GetName(i)));
    // A negative selection means none, and the cleared list then stays without one.
    if (m_Model.GetSelection() >= 0)
        m_pList->SetSelection(m_Model.GetSelection());
    UpdateButtons();
}

void COrganizeScriptsDlg::UpdateButtons()
{
    m_pUp->Enable(m_Model.CanMoveUp());
    m_pDown->Enable(m_Model.CanMoveDown());
}

void COrganizeScriptsDlg::MoveUp()
{
    m_Model.MoveUp();
    FillList();
}

void COrganizeScriptsDlg::MoveDown()
{
    m_Model.MoveDown();
    FillList();
}

void COrganizeScriptsDlg::PressOk()
{
    m_Model.Apply(m_Scripts);
    // EndModal may be called only while ShowModal runs; otherwise just the return code is set and
    // the window stays open.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}
