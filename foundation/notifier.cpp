/*
 * Holds the notifier in force and a fallback that prints to stderr. Callers reach it through
 * Notifier(), and SetNotifier swaps the pointer behind it.
 */
#include "foundation/notifier.h"

#include "foundation/worker_question.h"

#include <cstdio>

namespace {

class LoggingNotifier final : public INotifier {
public:
    void Show(const std::string& caption, const std::string& text) override
    {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
    NotifyAnswer Ask(const std::string& caption, const std::string& text,
                     NotifyAnswer defaultAnswer) override
    {
        Show(caption, text);
        return defaultAnswer;
    }
};

LoggingNotifier g_loggingNotifier;
// Starts at the fallback and is never set to null, so Notifier() can dereference it unchecked.
INotifier* g_notifier = &g_loggingNotifier;

} // namespace

NotifyAnswer INotifier::AskWithdrawable(const std::string& caption, const std::string& text,
                                        NotifyAnswer defaultAnswer, CWorkerQuestion& question)
{
    // A question already answered, as by a withdrawal, is not asked at all. Otherwise Ask runs to
    // its end first, and Wait gives the answer that counted.
    if (!question.IsAnswered())
        question.Answer(Ask(caption, text, defaultAnswer));
    return question.Wait();
}

INotifier& Notifier() { return *g_notifier; }

void SetNotifier(INotifier* notifier) { g_notifier = notifier ? notifier : &g_loggingNotifier; }
