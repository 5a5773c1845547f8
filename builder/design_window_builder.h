#pragma once
// The builder of Publish > Build without the wizard: its log goes to the main frame's Output
// pane and it keeps the windows alive between steps. The UI fills both callbacks; while the pane
// does not exist the callback drops the line.
#include "builder/project_builder.h"

#include <functional>
#include <string>

class CDesignWindowBuilder : public CProjectBuilder {
public:
    CDesignWindowBuilder() = default;

    // Appends the text as one line of the Output pane; dropped without a callback.
    void LogLine(const std::string& text) override;
    // As the command-line build: false when no document is open, else true exactly when the
    // document does not mark a build as running.
    bool IsCancelled() override;
    void PumpMessages() override;

    // Appends one line to the Output pane's log, pumping messages meanwhile.
    std::function<void(const std::string&)> m_OnLogLine;
    // Dispatches waiting window messages, then gives idle time.
    std::function<void()> m_OnPumpMessages;
};
