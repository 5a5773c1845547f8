/*
 * Keeps the process-wide pointer to the host that the project document calls for application
 * services. It starts at a do-nothing host and returns to it on null, so callers can use the
 * reference without a check.
 */
#include "project/design_doc_host.h"

namespace {

class CHeadlessHost final : public IDesignDocHost {
public:
    bool IsBuildMode() const override { return false; }
    bool HasMainWindow() const override { return false; }
    void SetStatusText(const std::string&) override {}
    void SetAutosaveTimer(int) override {}
    void AddToRecentFileList(const std::string&) override {}
    // False reads as a cancelled dialog, so DoSave gives up on an untitled project.
    bool AskSaveAsPath(const std::string&, std::string&) override { return false; }
    IScriptView* GetDesignView() override { return nullptr; }
};

CHeadlessHost g_headless;
IDesignDocHost* g_host = &g_headless;

} // namespace

IDesignDocHost& DesignDocHost() { return *g_host; }

IDesignDocHost& HeadlessDesignDocHost() { return g_headless; }

void SetDesignDocHost(IDesignDocHost* host) { g_host = host ? host : &g_headless; }
