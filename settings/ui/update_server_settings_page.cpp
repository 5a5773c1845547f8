/*
 * Moves name and folder between record, fields and controls, and decides whether the page may be
 * left. Derived pages create the two boxes and add their own values through ShowFields and
 * ReadFields, so the boxes must exist before any transfer. OnKillActive reads the controls, passes
 * the fields to CUpdateServerSettingsCheck and turns a refusal into a notice with the focus on the
 * box at fault. The server list is held by reference and must outlive the page.
 */
#include "settings/ui/update_server_settings_page.h"

#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/tab_order.h"
#include "project/server_file_location.h"
#include "settings/update_server_settings_check.h"

#include <climits>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

CUpdateServerSettingsPage::CUpdateServerSettingsPage(wxWindow* parent,
                                                     const std::vector<std::unique_ptr<CServerFileLocation>>& servers)
    : wxPanel(parent), m_servers(servers)
{
}

bool CUpdateServerSettingsPage::TransferDataToWindow()
{
    // Only the first showing sets the initial name. If a page opened as "Alpha" is shown again
    // after a change to "Beta", the initial name is still "Alpha", and going back to it passes the
    // check.
    if (!m_bShown)
        m_strInitialName = m_strName;
    m_bShown = true;
    m_pName->ChangeValue(AnsiToWx(m_strName));
    m_pLocation->ChangeValue(AnsiToWx(m_strLocation));
    ShowFields();
    return true;
}

bool CUpdateServerSettingsPage::TransferDataFromWindow()
{
    // Reading stops at the first box that fails, so one message appears at a time. Fields read
    // before it already hold their new values.
    return ReadText(m_pName, &m_strName) && ReadText(m_pLocation, &m_strLocation) && ReadFields();
}

void CUpdateServerSettingsPage::LoadFrom(const CServerFileLocation& entry)
{
    m_strName = entry.m_strTitle;
    m_strLocation = entry.m_strLocation;
}

void CUpdateServerSettingsPage::StoreInto(CServerFileLocation& entry) const
{
    entry.m_strTitle = m_strName;
    entry.m_strLocation = m_strLocation;
}

bool CUpdateServerSettingsPage::OnKillActive()
{
    if (!TransferDataFromWindow())
        return false;
    using Check = CUpdateServerSettingsCheck;
    const Check::EResult result = Check::Check(m_strName, m_strLocation, m_strInitialName, m_servers);
    if (result == Check::EResult::Ok)
        return true;
    // An empty folder points to the folder box; a missing or repeated name points to the name box.
    Refuse(result == Check::EResult::NoLocation ? m_pLocation : m_pName,
           Check::MessageOf(result, GetMessageType(), m_strName));
    return false;
}

void CUpdateServerSettingsPage::AddRow(wxFlexGridSizer* grid, const wxString& label, wxWindow* control)
{
    grid->Add(CTabOrder::LabelFor(control, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
}

wxTextCtrl* CUpdateServerSettingsPage::MakeNumberBox(wxWindow* parent)
{
    return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
}

bool CUpdateServerSettingsPage::ReadText(wxTextCtrl* box, std::string* text)
{
    if (WxToAnsiOrRefuse(box->GetValue(), text, this))
        return true;
    box->SetFocus();
    return false;
}

bool CUpdateServerSettingsPage::ReadNumber(wxTextCtrl* box, int32_t* value)
{
    long number = 0;
    // GetValue returns a copy, so trimming does not alter the box. " 80 " gives 80, while "80x"
    // and an empty box are refused. The range test matters where long is wider than 32 bits:
    // 3000000000 would parse but not fit. On refusal the value is left alone.
    if (box->GetValue().Trim().Trim(false).ToLong(&number) && number >= INT32_MIN && number <= INT32_MAX) {
        *value = static_cast<int32_t>(number);
        return true;
    }
    Refuse(box, "Please enter an integer.");
    return false;
}

void CUpdateServerSettingsPage::Refuse(wxWindow* box, const std::string& text)
{
    Notifier().Show("Notice", text);
    box->SetFocus();
    // Selecting the text lets the next keystroke replace it; a control that is not a text box just
    // gets the focus.
    if (auto* edit = dynamic_cast<wxTextCtrl*>(box))
        edit->SelectAll();
}
