#pragma once
// The importer's frame services over the session's main frame, while it is open; with none open,
// each does what the importer does without a frame. The projects folder is the preferences' of
// that frame's document.
#include "import_v1/ui/legacy_import_frame.h"

class CSessionFrame;

class CMainFrameLegacyImportFrame final : public ILegacyImportFrame {
public:
    explicit CMainFrameLegacyImportFrame(CSessionFrame& frame) : m_Frame(frame) {}

    wxWindow* GetDialogParent() override;
    bool SaveModified() override;
    void ShowOutputPane() override;
    void AppendOutputLine(const wxString& line) override;
    int RunDocumentJob(const std::function<int()>& work) override;
    std::string GetProjectsFolder() override;
    void ShowHelpTopic(const std::string& key) override;

private:
    CSessionFrame& m_Frame;
};
