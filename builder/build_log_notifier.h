#pragma once
// Message boxes during a command-line build: no window exists and nobody could answer one, so
// each message becomes a line of the build log and every question takes its default answer.
// Constructing one installs it as the notifier in force; destroying it puts back the one that was
// in force before.
#include "foundation/notifier.h"

#include <string>

class IBuildLog;

class CBuildLogNotifier final : public INotifier {
public:
    explicit CBuildLogNotifier(IBuildLog& log);
    ~CBuildLogNotifier() override;
    CBuildLogNotifier(const CBuildLogNotifier&) = delete;
    CBuildLogNotifier& operator=(const CBuildLogNotifier&) = delete;

    // Logs "<caption>: <text>".
    void Show(const std::string& caption, const std::string& text) override;
    // Logs the question and answers defaultAnswer at once.
    NotifyAnswer Ask(const std::string& caption, const std::string& text,
                     NotifyAnswer defaultAnswer) override;

private:
    IBuildLog& m_log;
    INotifier* m_pPrevious;
};
