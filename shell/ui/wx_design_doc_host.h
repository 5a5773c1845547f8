#pragma once
// The document's host in the design environment: the main frame's status line, autosave timer and
// recent-file list, and the "Save As" dialog.
#include "project/design_doc_host.h"
#include "project/design_view.h"

class CWxDesignDocHost final : public IDesignDocHost {
public:
    bool IsBuildMode() const override { return false; }
    bool HasMainWindow() const override;
    void SetStatusText(const std::string& text) override;
    void SetAutosaveTimer(int minutes) override;
    void AddToRecentFileList(const std::string& path) override;
    bool AskSaveAsPath(const std::string& initialFolder, std::string& path) override;
    // The main frame's script view while it exists (it installs itself), else none.
    IDesignView* GetDesignView() override { return InstalledDesignView(); }
};
