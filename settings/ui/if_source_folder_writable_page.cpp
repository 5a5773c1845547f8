#include "settings/ui/if_source_folder_writable_page.h"

#include "foundation/notifier.h"
#include "shell/ui/help_topic_binding.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

int CheckedIndex(wxRadioButton* const* buttons)
{
    for (int i = 0; i < 3; ++i)
        if (buttons[i]->GetValue())
            return i;
    return -1;
}

void CheckIndex(wxRadioButton* const* buttons, int index)
{
    for (int i = 0; i < 3; ++i)
        buttons[i]->SetValue(i == index);
}

} // namespace

CIfSourceFolderWritablePage::CIfSourceFolderWritablePage(wxWindow* parent) : CProjectSheetPage(parent, "ADVANCED")
{
    const wxString client[] = {"&Notify user and abort", "&Ignore and continue",
                               "&Download to a temporary writable location"};
    const wxString data[] = {"N&otify user and abort", "I&gnore and continue",
                             "Do&wnload to a temporary writable location"};
    const wxString privilege[] = {"&As invoker", "&Highest available", "&Require administrator (default)"};
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "If source folder is not writable at runtime and client components need to be updated:"),
             0, wxALL, 8);
    top->Add(CreateGroup("Client Executable", client, m_pClient), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(CreateGroup("Client Data File", data, m_pData), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(CreateGroup("Requested User Privilege Level (Vista)", privilege, m_pPrivilege), 0,
             wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(top);
    for (int level = 0; level < 3; ++level)
        if (PrivilegeLevelAsks(level))
            m_pPrivilege[level]->Bind(wxEVT_RADIOBUTTON, [this, level](wxCommandEvent&) { OnPrivilegeClicked(level); });
    // A click on a button that is already checked sends no radio event; it still asks.
    for (int level = 0; level < 3; ++level) {
        if (!PrivilegeLevelAsks(level))
            continue;
        wxRadioButton* button = m_pPrivilege[level];
        button->Bind(wxEVT_LEFT_DOWN, [this, level](wxMouseEvent& event) {
            m_bWasChecked[level] = m_pPrivilege[level]->GetValue();
            event.Skip();
        });
        button->Bind(wxEVT_LEFT_UP, [this, level](wxMouseEvent& event) {
            event.Skip();
            const bool inside = wxRect(m_pPrivilege[level]->GetClientSize()).Contains(event.GetPosition());
            if (m_bWasChecked[level] && inside)
                CallAfter([this, level] { OnPrivilegeClicked(level); });
            m_bWasChecked[level] = false;
        });
    }
}

wxSizer* CIfSourceFolderWritablePage::CreateGroup(const wxString& title, const wxString* labels,
                                                  wxRadioButton** buttons)
{
    auto* sizer = new wxStaticBoxSizer(wxVERTICAL, this, title);
    for (int i = 0; i < 3; ++i) {
        buttons[i] = new wxRadioButton(sizer->GetStaticBox(), wxID_ANY, labels[i], wxDefaultPosition, wxDefaultSize,
                                       i == 0 ? wxRB_GROUP : 0);
        sizer->Add(buttons[i], 0, wxALL, 4);
    }
    return sizer;
}

bool CIfSourceFolderWritablePage::TransferDataToWindow()
{
    CheckIndex(m_pClient, m_nClientFailRule);
    CheckIndex(m_pData, m_nDatFailRule);
    CheckIndex(m_pPrivilege, GetPrivilegeLevel());
    return true;
}

bool CIfSourceFolderWritablePage::TransferDataFromWindow()
{
    m_nClientFailRule = CheckedIndex(m_pClient);
    m_nDatFailRule = CheckedIndex(m_pData);
    m_nPrivilegeLevel = CheckedIndex(m_pPrivilege);
    return true;
}

void CIfSourceFolderWritablePage::OnPrivilegeClicked(int level)
{
    if (!PrivilegeLevelAsks(level))
        return;
    if (Notifier().Ask("Notice", kPrivilegeQuestion, NotifyAnswer::No) == NotifyAnswer::Yes)
        CHelpTopicBinding::Show("WINDOWS_VISTA");
}
