#pragma once
// The builder run by the publish wizard: its log goes to the building page's log box, it keeps
// the windows alive between steps, and the page's Cancel button stops it through the cancel flag.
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

    // Appends one line to the building page's log box, pumping messages meanwhile; the page sets
    // it while its log box exists.
    std::function<void(const std::string&)> m_OnLogLine;
    // Dispatches waiting window messages, then gives idle time.
    std::function<void()> m_OnPumpMessages;
    // Set by the wizard when the author confirms aborting the build.
    CancelFlag m_Cancel {0};
};
