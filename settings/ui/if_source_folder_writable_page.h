#pragma once
// The "Advanced" page of the Project Settings sheet: what the client does when its own folder
// is not writable while its executable or its data file must be updated, and the privilege level
// it asks for. The sheet copies the three values in before it runs and out after OK. Choosing
// "As invoker" or "Highest available" asks, on every click, whether to read the help about it.
#include "settings/advanced_settings.h"
#include "settings/ui/project_sheet_page.h"

class wxRadioButton;
class wxSizer;

class CIfSourceFolderWritablePage : public CProjectSheetPage, public CAdvancedSettings {
public:
    explicit CIfSourceFolderWritablePage(wxWindow* parent);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    bool OnKillActive() override { return TransferDataFromWindow(); }

    // The question after a click on a privilege button; Yes shows the help about it.
    void OnPrivilegeClicked(int level);

    wxRadioButton* GetClientButton(int index) const { return m_pClient[index]; }
    wxRadioButton* GetDataButton(int index) const { return m_pData[index]; }
    wxRadioButton* GetPrivilegeButton(int index) const { return m_pPrivilege[index]; }

private:
    wxSizer* CreateGroup(const wxString& title, const wxString* labels, wxRadioButton** buttons);

    wxRadioButton* m_pClient[3] = {};
    wxRadioButton* m_pData[3] = {};
    wxRadioButton* m_pPrivilege[3] = {};
};
