#include "foundation/notifier.h"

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
INotifier* g_notifier = &g_loggingNotifier;

} // namespace

INotifier& Notifier() { return *g_notifier; }

void SetNotifier(INotifier* notifier) { g_notifier = notifier ? notifier : &g_loggingNotifier; }
