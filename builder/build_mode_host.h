#pragma once
// The document's host during a command-line build: no main window, no status line, no timers and
// no dialogs, and the document knows that it runs in build mode (it then opens read-only projects
// without asking and keeps its notices to itself). Constructing one installs it; destroying it
// restores the host that was in force before.
#include "project/design_doc_host.h"

class CBuildModeHost final : public IDesignDocHost {
public:
    CBuildModeHost();
    ~CBuildModeHost() override;
    CBuildModeHost(const CBuildModeHost&) = delete;
    CBuildModeHost& operator=(const CBuildModeHost&) = delete;

    bool IsBuildMode() const override { return true; }
    bool HasMainWindow() const override { return false; }
    void SetStatusText(const std::string&) override {}
    void SetAutosaveTimer(int) override {}
    void AddToRecentFileList(const std::string&) override {}
    bool AskSaveAsPath(const std::string&, std::string&) override { return false; }
    IScriptView* GetDesignView() override { return nullptr; }

private:
    IDesignDocHost* m_pPrevious;
};
