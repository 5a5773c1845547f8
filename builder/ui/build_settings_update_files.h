#pragma once
// The "Output" page of the build settings: the output folder, the client's file name, the
// server files' prefix and the compression of the client. The sheet puts the values into the
// public members before it runs and reads them back after OK. In a project built before, the
// prefix changes only through Change (with a warning), since published clients look for the
// files by it.
#include "builder/ui/build_settings_page.h"
#include "builder/ui/output_settings_fields.h"

#include <cstdint>
#include <string>

class CBuildSettingsUpdateFiles : public CBuildSettingsPage {
public:
    explicit CBuildSettingsUpdateFiles(wxWindow* parent);

    // The members into the controls, and which of the prefix box and Change is usable.
    bool TransferDataToWindow() override;
    // The controls into the members; false for a character with no place in the code page.
    bool TransferDataFromWindow() override;
    // Refuses an empty folder or file name, and names that cannot be file names.
    bool OnKillActive() override;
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
    uint32_t m_bBuiltBefore = 0;

private:
    COutputSettingsFields m_Fields{
        {m_strCliFolder, m_strCliFilename, m_strSvrShortName, m_bCompressExecutable}};
};
