/*
 * Offers three groups of three radio buttons, where a button's place in its group is the value
 * stored. TransferDataToWindow checks the buttons from the stored values and
 * TransferDataFromWindow reads them back. Clicking certain privilege levels also raises a question
 * that can open a help topic.
 */
#include "settings/ui/if_source_folder_writable_page.h"

#include "foundation/notifier.h"
#include "settings/ui/sheet_page_controls.h"
#include "foundation/ui/help_topic_binding.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

CIfSourceFolderWritablePage::CIfSourceFolderWritablePage(wxWindow* parent) : CProjectSheetPage(parent, "ADVANCED")
{
    // The order of the labels fixes the meaning of the stored numbers, so "Ignore and continue"
    // must stay at index 1. The access keys differ across all nine labels on the page.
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
    // The toolkit reports every click on a radio button, also on the one already checked.
    for (int level = 0; level < 3; ++level)
        if (PrivilegeLevelAsks(level))
            m_pPrivilege[level]->Bind(wxEVT_RADIOBUTTON, [this, level](wxCommandEvent&) { OnPrivilegeClicked(level); });
}

// Both arrays must hold three entries; the created buttons are written into the second. wxRB_GROUP
// on the first button starts a group that the next two join, so checking one clears the others.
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
    CheckRadioIndex({m_pClient[0], m_pClient[1], m_pClient[2]}, m_nClientFailRule);
    CheckRadioIndex({m_pData[0], m_pData[1], m_pData[2]}, m_nDatFailRule);
    // The level comes through GetPrivilegeLevel, while the way back writes m_nPrivilegeLevel
    // directly.
    CheckRadioIndex({m_pPrivilege[0], m_pPrivilege[1], m_pPrivilege[2]}, GetPrivilegeLevel());
    return true;
}

bool CIfSourceFolderWritablePage::TransferDataFromWindow()
{
    m_nClientFailRule = CheckedRadioIndex({m_pClient[0], m_pClient[1], m_pClient[2]});
    m_nDatFailRule = CheckedRadioIndex({m_pData[0], m_pData[1], m_pData[2]});
    m_nPrivilegeLevel = CheckedRadioIndex({m_pPrivilege[0], m_pPrivilege[1], m_pPrivilege[2]});
    return true;
}

// The answer does not alter the chosen level: Yes only opens the help topic, and the clicked
// button stays checked either way.
void CIfSourceFolderWritablePage::OnPrivilegeClicked(int level)
{
    if (!PrivilegeLevelAsks(level))
        return;
    if (Notifier().Ask("Notice", kPrivilegeQuestion, NotifyAnswer::No) == NotifyAnswer::Yes)
        CHelpTopicBinding::Show("WINDOWS_VISTA");
}
