#pragma once
// The builder of Publish > Build without the wizard: its log goes to the main frame's Output
// pane and it keeps the windows alive between steps. The UI fills both callbacks; while the pane
// does not exist the callback drops the line. The build runs off the UI thread and stops when the
// cancel flag of its job is set.
#include "builder/project_builder.h"
#include "foundation/progress.h"

#include <functional>
#include <string>

class CDesignWindowBuilder : public CProjectBuilder {
public:
    CDesignWindowBuilder() = default;

    // Appends the text as one line of the Output pane; dropped without a callback.
    void LogLine(const std::string& text) override;
    // True once the job's cancel flag is set; never without one.
    bool IsCancelled() override;
    void PumpMessages() override;

    // Appends one line to the Output pane's log, pumping messages meanwhile.
    std::function<void(const std::string&)> m_OnLogLine;
    // Dispatches waiting window messages, then gives idle time.
    std::function<void()> m_OnPumpMessages;
    // The cancel flag of the job that runs the build (not owned; may be null).
    const CancelFlag* m_pCancel = nullptr;
};
