/*
 * Carries a server entry's port, time-out and login between the entry, this page's fields and its
 * text boxes. LoadFrom and StoreInto move values between entry and fields; ShowNetworkFields and
 * ReadNetworkFields move them between fields and boxes. The boxes must exist before either of the
 * latter runs, and the login boxes are not made here.
 */
#include "settings/ui/network_server_settings_page.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/tab_order.h"
#include "project/server_file_location.h"

#include <utility>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

CNetworkServerSettingsPage::CNetworkServerSettingsPage(
    wxWindow* parent, const std::vector<std::unique_ptr<CServerFileLocation>>& servers,
    int32_t nPort, std::string userName, std::string password)
    : CUpdateServerSettingsPage(parent, servers), m_strPassword(std::move(password)),
      m_strUserName(std::move(userName)), m_nPort(nPort)
{
}

void CNetworkServerSettingsPage::LoadFrom(const CServerFileLocation& entry)
{
    // Only the fields change here; the boxes show the new values after ShowNetworkFields.
    CUpdateServerSettingsPage::LoadFrom(entry);
    m_nTimeout = entry.m_nTimeout;
    m_nPort = entry.m_nPort;
    m_strUserName = entry.m_strUserName;
    m_strPassword = entry.m_strPassword;
}

void CNetworkServerSettingsPage::StoreInto(CServerFileLocation& entry) const
{
    // Stores the fields as they stand, so text typed since the last ReadNetworkFields is not
    // included.
    CUpdateServerSettingsPage::StoreInto(entry);
    entry.m_nTimeout = m_nTimeout;
    entry.m_nPort = m_nPort;
    entry.m_strUserName = m_strUserName;
    entry.m_strPassword = m_strPassword;
}

void CNetworkServerSettingsPage::ShowNetworkFields()
{
    // ChangeValue, unlike SetValue, sends no text event, so filling the boxes does not look like
    // typing.
    m_pTimeout->ChangeValue(wxString::Format("%d", m_nTimeout));
    m_pPort->ChangeValue(wxString::Format("%d", m_nPort));
    m_pUserName->ChangeValue(AnsiToWx(m_strUserName));
    m_pPassword->ChangeValue(AnsiToWx(m_strPassword));
}

bool CNetworkServerSettingsPage::ReadNetworkFields()
{
    // Reading stops at the first box refused: a bad time-out leaves the port and the login unread.
    if (!ReadNumber(m_pTimeout, &m_nTimeout) || !ReadNumber(m_pPort, &m_nPort))
        return false;
    return ReadText(m_pUserName, &m_strUserName) && ReadText(m_pPassword, &m_strPassword);
}

void CNetworkServerSettingsPage::AttachEdits()
{
    // MakeNetworkServerInfo creates the first two boxes, but the user name box must come from the
    // derived page before this call.
    m_NameEdit.Attach(m_pName);
    m_LocationEdit.Attach(m_pLocation);
    m_UserNameEdit.Attach(m_pUserName);
}

wxStaticBoxSizer* CNetworkServerSettingsPage::MakeNetworkServerInfo(const wxString& folderLabel)
{
    auto* info = new wxStaticBoxSizer(wxVERTICAL, this, "Server Info");
    // The controls get the static box as parent, not the page, as wxWidgets recommends for what
    // lies inside a wxStaticBoxSizer.
    wxWindow* infoBox = info->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    m_pName = new wxTextCtrl(infoBox, wxID_ANY);
    m_pLocation = new wxTextCtrl(infoBox, wxID_ANY);
    m_pLocation->SetMinSize(wxSize(300, -1));
    AddRow(grid, "&Name/ID:", m_pName);
    AddRow(grid, folderLabel, m_pLocation);
    m_pTimeout = MakeNumberBox(infoBox);
    m_pPort = MakeNumberBox(infoBox);
    // The time-out box, the port label and the port box share the grid's second column; the spacer
    // pushes the port to the right edge.
    auto* numbers = new wxBoxSizer(wxHORIZONTAL);
    numbers->Add(m_pTimeout, 0, wxALIGN_CENTER_VERTICAL);
    numbers->AddStretchSpacer();
    numbers->Add(CTabOrder::LabelFor(m_pPort, "&Port:"), 0, wxALIGN_CENTER_VERTICAL);
    numbers->Add(m_pPort, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 6);
    grid->Add(CTabOrder::LabelFor(m_pTimeout, "&Timeout:"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(numbers, 1, wxEXPAND);
    info->Add(grid, 0, wxEXPAND | wxALL, 8);
    return info;
}
