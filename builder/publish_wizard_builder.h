#pragma once
// The builder run by the publish wizard: the building page runs it on a worker, its log lines go
// to the page's log box, and the page's Cancel button stops it through the cancel flag.
#include "builder/project_builder.h"
#include "foundation/progress.h"

#include <functional>
#include <string>

class CPublishWizardBuilder : public CProjectBuilder {
public:
    CPublishWizardBuilder() = default;

    // Appends the text as one line of the log box; dropped without a callback.
    void LogLine(const std::string& text) override;
    // True once the cancel flag is set.
    bool IsCancelled() override;
    void PumpMessages() override;

    // Receives each line of the log, on the build's thread; the page hands it to its log box.
    std::function<void(const std::string&)> m_OnLogLine;
    // Called between steps; nothing needs it while the build runs on a worker.
    std::function<void()> m_OnPumpMessages;
    // Set by the wizard when the author confirms aborting the build (from the UI thread).
    CancelFlag m_Cancel {0};
};
