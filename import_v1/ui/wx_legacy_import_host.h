#pragma once
// The importer's host in the design environment: the import dialog over the main frame, the
// frame's "Save changes" question, log lines into the Output pane (from the worker through
// CallAfter), and the import steps on a worker while the frame waits disabled; the frame is
// reached through the installed frame services (LegacyImportFrame).
#include "import_v1/legacy_import_host.h"

class CWxLegacyImportHost final : public ILegacyImportHost {
public:
    bool RunImportDialog(CLegacyImportChoice& choice) override;
    bool ReleaseOpenProject() override;
    void AppendLogLine(const std::string& line) override;
    int RunImportSteps(const std::function<int()>& steps) override;
};
