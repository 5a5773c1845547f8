/*
 * Lays out the autosave, undo and new-project settings in three group boxes. The check box and
 * spin boxes bind straight to m_Prefs, but the radio buttons bind to m_nNewProjectChoice, because
 * their index runs opposite to the stored m_bShowProjWizard flag. The two transfer methods convert
 * between flag and index around the base class's own transfer.
 */
#include "shell/ui/prefs_document_page.h"

#include "foundation/preferences.h"
#include "foundation/ui/tab_order.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// A label, a spin box and its unit on one row.
wxSizer* DocumentSpinRow(wxWindow* label, wxWindow* spin, wxWindow* unit)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // The undo row passes null here, as its count has no unit.
    if (unit)
        row->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
    return row;
}

} // namespace

void CPrefsDocumentPage::CreateControls()
{
    auto* autoSave = new wxStaticBoxSizer(wxVERTICAL, this, "Auto-Save");
    wxWindow* box = autoSave->GetStaticBox();
    m_pEnabled = BindCheck(box, "&Enabled", m_Prefs.m_bAutoSaveEnabled);
    EnableOnClick(m_pEnabled);
    auto* intervalLabel = new wxStaticText(box, wxID_ANY, "&Interval:", wxDefaultPosition, wxSize(90, -1));
    m_pInterval = BindSpin(box, m_Prefs.m_nAutoSaveInterval, 1, 300, "Interval");
    auto* minutes = new wxStaticText(box, wxID_ANY, "minutes");
    auto* purgeLabel = new wxStaticText(box, wxID_ANY, "&Purge Level:", wxDefaultPosition, wxSize(90, -1));
    wxSpinCtrl* purge = BindSpin(box, m_Prefs.m_nAutoSavePurgeLevel, 1, 300, "Purge Level");
    auto* documents = new wxStaticText(box, wxID_ANY, "documents");
    // Labels and units are listed too, so that whole rows turn grey together. The check box is
    // left out, or it could not be used to turn autosave on again.
    m_aAutoSaveControls = {intervalLabel, m_pInterval, minutes, purgeLabel, purge, documents};
    autoSave->Add(m_pEnabled, 0, wxALL, 4);
    autoSave->Add(DocumentSpinRow(intervalLabel, m_pInterval, minutes), 0, wxALL, 4);
    autoSave->Add(DocumentSpinRow(purgeLabel, purge, documents), 0, wxALL, 4);

    auto* undo = new wxStaticBoxSizer(wxVERTICAL, this, "Undo/Redo");
    wxWindow* undoBox = undo->GetStaticBox();
    wxSpinCtrl* levels = BindSpin(undoBox, m_Prefs.m_nUndoRedoLevels, 0, 300, "Levels");
    wxStaticText* levelsLabel = CTabOrder::LabelFor(levels, "&Levels");
    // The same width of 90 as the two autosave labels lines the spin boxes up.
    levelsLabel->SetMinSize(wxSize(90, -1));
    undo->Add(DocumentSpinRow(levelsLabel, levels, nullptr), 0, wxALL, 4);

    auto* newProjects = new wxStaticBoxSizer(wxVERTICAL, this, "New Projects");
    for (wxRadioButton* radio : BindRadios(newProjects->GetStaticBox(),
                                           {"&Start with Project Wizard", "Start with e&mpty project"},
                                           m_nNewProjectChoice))
        newProjects->Add(radio, 0, wxALL, 4);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(autoSave, 0, wxEXPAND | wxBOTTOM, 8);
    sizer->Add(undo, 0, wxEXPAND | wxBOTTOM, 8);
    sizer->Add(newProjects, 0, wxEXPAND);
    SetSizer(sizer);
}

bool CPrefsDocumentPage::TransferDataToWindow()
{
    // The index must be set before the base class fills the controls, or the radio buttons would
    // show the previous choice. A set flag gives 0, the wizard button, and a clear flag gives 1.
    m_nNewProjectChoice = m_Prefs.m_bShowProjWizard ? 0 : 1;
    return CSAPrefsSubDlg::TransferDataToWindow();
}

bool CPrefsDocumentPage::TransferDataFromWindow()
{
    // The base class reads the radio buttons into m_nNewProjectChoice, so it has to run first.
    // When it fails, the wizard flag keeps its old value.
    if (!CSAPrefsSubDlg::TransferDataFromWindow())
        return false;
    m_Prefs.m_bShowProjWizard = m_nNewProjectChoice == 0 ? 1 : 0;
    return true;
}

void CPrefsDocumentPage::UpdateEnabling()
{
    // This tests the setting and not the check box, so the state of the box must have reached
    // m_Prefs before the call.
    for (wxWindow* control : m_aAutoSaveControls)
        control->Enable(m_Prefs.m_bAutoSaveEnabled != 0);
}
