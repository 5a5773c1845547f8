/*
 * Lists the wizard's templates by name and records the selected one as a pointer in the answers. A
 * click goes through SelectRow, which also shows the description; Next reads the selection again
 * in TransferDataFromWindow.
 */
#include "settings/ui/project_wizard_select_template.h"

#include "foundation/ui/ansi_wx_text.h"
#include "project/project_template_data.h"
#include "settings/project_wizard_pages.h"
#include "settings/ui/project_wizard_dlg.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CProjectWizardSelectTemplate::CProjectWizardSelectTemplate(CProjectWizardDlg* wizard)
    : CProjectWizardPage(wizard, kPageSelectTemplate)
{
    Column()->Add(new wxStaticText(this, wxID_ANY, "Select a custom update method from the following templates:"), 0,
                  wxBOTTOM, 6);
    m_pList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 150), 0, nullptr, wxLB_SINGLE | wxLB_SORT);
    m_pList->SetName("Templates");
    Column()->Add(m_pList, 1, wxEXPAND | wxBOTTOM, 8);
    AddGroup("Description");
    m_pDescription = AddNote(wxEmptyString);
    m_pDescription->SetMinSize(wxSize(-1, GetCharHeight() * 4));
    // The list sorts its rows, so a row number does not match the position in GetTemplates; each
    // row carries its template's pointer instead. The list does not own that data, so the wizard's
    // templates must outlive its use.
    for (const auto& data : wizard->GetTemplates())
        m_pList->Append(AnsiToWx(data->m_strName), static_cast<void*>(data.get()));
    m_pList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { SelectRow(m_pList->GetSelection()); });
}

void CProjectWizardSelectTemplate::SelectRow(int row)
{
    // This also turns away wxNOT_FOUND, which is -1, and leaves the current answer alone.
    if (row < 0 || row >= static_cast<int>(m_pList->GetCount()))
        return;
    m_pList->SetSelection(row);
    const auto* data = static_cast<const CProjectTemplateData*>(m_pList->GetClientData(static_cast<unsigned>(row)));
    Answers().m_pSelectedTemplate = data;
    m_pDescription->SetLabel(data ? AnsiToWx(data->m_strDescription) : wxString());
    // SetLabel replaces the text along with its earlier line breaks, so wrapping has to follow it,
    // and Layout then fits the new height.
    m_pDescription->Wrap(CProjectWizardDlg::kPageWidth - 40);
    Layout();
}

bool CProjectWizardSelectTemplate::TransferDataFromWindow()
{
    const int row = m_pList->GetSelection();
    void* data = row == wxNOT_FOUND ? nullptr : m_pList->GetClientData(static_cast<unsigned>(row));
    Answers().m_pSelectedTemplate = static_cast<const CProjectTemplateData*>(data);
    return true;
}

// The list selects its first row when it takes the focus; until the author picks one, no
// template is chosen.
void CProjectWizardSelectTemplate::OnShown()
{
    if (Answers().m_pSelectedTemplate)
        return;
    // Deferred until pending events are handled, so that the row selected on taking the focus is
    // already there to be cleared.
    CallAfter([this] {
        m_pList->SetSelection(wxNOT_FOUND);
        Answers().m_pSelectedTemplate = nullptr;
        m_pDescription->SetLabel(wxEmptyString);
    });
}
