#pragma once
// The publish wizard's first page: a welcome and the output settings (output folder, client file
// name, server files prefix, compression) of the build settings the wizard edits. As on the
// Output page of the build settings, a project built before changes its prefix only through
// Change, and Next refuses what that page refuses.
#include "builder/ui/rv_publish_property_page.h"
#include "shell/ui/qm_edit.h"

#include <cstdint>
#include <string>

class wxButton;
class wxCheckBox;
class wxTextCtrl;

class CPublishWizardOutputPage : public CRVPublishPropertyPage {
public:
    explicit CPublishWizardOutputPage(wxWizard* parent);

    // The build settings' four values into the fields and controls.
    void OnSetActive() override;
    // Reads and checks the controls, then writes the four values back into the build settings.
    bool OnWizardNext() override;
    void Browse();
    void ChangePrefix();

    wxTextCtrl* GetFolderBox() const { return m_pFolder; }
    wxTextCtrl* GetFileNameBox() const { return m_pFileName; }
    wxTextCtrl* GetPrefixBox() const { return m_pPrefix; }
    wxButton* GetChangeButton() const { return m_pChange; }

    std::string m_strCliFolder;
    std::string m_strCliFilename;
    std::string m_strSvrShortName;
    uint32_t m_bCompressExecutable = 1;

private:
    bool ReadControls();
    void ShowFields();

    wxTextCtrl* m_pFolder = nullptr;
    wxTextCtrl* m_pFileName = nullptr;
    wxTextCtrl* m_pPrefix = nullptr;
    wxButton* m_pChange = nullptr;
    wxCheckBox* m_pCompress = nullptr;
    CQMEdit m_FolderEdit;
    CQMEdit m_FileNameEdit;
    CQMEdit m_PrefixEdit;
};
