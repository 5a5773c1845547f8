#pragma once
// The publish wizard's first page: a welcome and the output settings (output folder, client file
// name, server files prefix, compression) of the build settings the wizard edits. As on the
// Output page of the build settings, a project built before changes its prefix only through
// Change, and Next refuses what that page refuses.
#include "builder/ui/output_settings_fields.h"
#include "builder/ui/rv_publish_property_page.h"

#include <cstdint>
#include <string>

class CPublishWizardOutputPage : public CRVPublishPropertyPage {
public:
    explicit CPublishWizardOutputPage(wxWizard* parent);

    // The build settings' four values into the fields and controls.
    void OnSetActive() override;
    // Reads and checks the controls, then writes the four values back into the build settings.
    bool OnWizardNext() override;
    void Browse() { m_Fields.Browse(); }
    void ChangePrefix() { m_Fields.ChangePrefix(); }

    wxTextCtrl* GetFolderBox() const { return m_Fields.GetFolderBox(); }
    wxTextCtrl* GetFileNameBox() const { return m_Fields.GetFileNameBox(); }
    wxTextCtrl* GetPrefixBox() const { return m_Fields.GetPrefixBox(); }
    wxButton* GetChangeButton() const { return m_Fields.GetChangeButton(); }

    std::string m_strCliFolder;
    std::string m_strCliFilename;
    std::string m_strSvrShortName;
    uint32_t m_bCompressExecutable = 1;

private:
    COutputSettingsFields m_Fields{
        {m_strCliFolder, m_strCliFilename, m_strSvrShortName, m_bCompressExecutable}};
};
