#pragma once
// The document's host in the design environment: the main frame's status line, autosave timer and
// recent-file list, and the "Save As" dialog. The frame is given to the host once it is made; until
// then, and from the moment the frame begins to go, the host has no main window and what it would
// show there goes nowhere.
#include "project/design_doc_host.h"
#include "project/script_view.h"

#include <functional>
#include <memory>

class CMainFrame;

class CWxDesignDocHost final : public IDesignDocHost {
public:
    CWxDesignDocHost();
    ~CWxDesignDocHost() override;
    CWxDesignDocHost(const CWxDesignDocHost&) = delete;
    CWxDesignDocHost& operator=(const CWxDesignDocHost&) = delete;

    // On the UI thread: the frame the host serves from now on; null forgets it.
    void SetFrame(CMainFrame* frame);

    bool IsBuildMode() const override { return false; }
    // From any thread: the document asks while it may work on a worker.
    bool HasMainWindow() const override;
    void SetStatusText(const std::string& text) override;
    void SetAutosaveTimer(int minutes) override;
    void AddToRecentFileList(const std::string& path) override;
    bool AskSaveAsPath(const std::string& initialFolder, std::string& path) override;
    // The main frame's script view while it exists (it installs itself), else none.
    IScriptView* GetDesignView() override { return InstalledScriptView(); }

private:
    struct SFrameLink;

    // Runs work with the frame on the UI thread (posted there from another thread), not at all
    // once the frame has begun to go.
    void WithFrame(std::function<void(CMainFrame& frame)> work) const;

    // Made with the host and never replaced: calls posted to the UI thread share it, and may run
    // after the host has gone.
    std::shared_ptr<SFrameLink> m_pLink;
};
