#pragma once
// The importer's frame services over the design environment's main frame, whichever is open
// (through the frame services) when a service is called; with none open, each does what the
// importer does without a frame. The projects folder is the preferences' of the session frame's
// document.
#include "import_v1/ui/legacy_import_frame.h"

class CSessionFrame;

class CMainFrameLegacyImportFrame final : public ILegacyImportFrame {
public:
    explicit CMainFrameLegacyImportFrame(const CSessionFrame& frame) : m_Frame(frame) {}

    wxWindow* GetDialogParent() override;
    bool SaveModified() override;
    void ShowOutputPane() override;
    void AppendOutputLine(const wxString& line) override;
    int RunDocumentJob(const std::function<int()>& work) override;
    std::string GetProjectsFolder() override;
    void ShowHelpTopic(const std::string& key) override;

private:
    const CSessionFrame& m_Frame;
};
