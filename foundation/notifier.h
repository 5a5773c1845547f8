#pragma once
// Message boxes of core code, through a seam the UI implements and tests fake.
// Without an installed notifier, messages go to the log (stderr) and the default answer is taken:
// core code never blocks on a window that may not exist.
#include "foundation/scoped_service.h"

#include <string>

enum class NotifyAnswer { Ok, Cancel, Yes, No };

class CWorkerQuestion;

class INotifier {
public:
    virtual ~INotifier() = default;
    // caption is one of the design's "Error", "Notice" or "Confirm" (or a caption a caller names).
    virtual void Show(const std::string& caption, const std::string& text) = 0;
    // A yes/no question; headless answers take defaultAnswer.
    virtual NotifyAnswer Ask(const std::string& caption, const std::string& text,
                             NotifyAnswer defaultAnswer) = 0;
    // A yes/no question that may be withdrawn while it is open (question.Withdraw(), from any
    // thread): the box then closes by itself. The first answer counts, the person's or the safe
    // one, and is returned. Without a box that can close, Ask's answer given late counts for
    // nothing once the question was withdrawn.
    virtual NotifyAnswer AskWithdrawable(const std::string& caption, const std::string& text,
                                         NotifyAnswer defaultAnswer, CWorkerQuestion& question);
};

// The notifier in force; never null.
INotifier& Notifier();
// Installs a notifier (nullptr restores the logging one). The caller keeps ownership.
void SetNotifier(INotifier* notifier);

template <>
struct ServiceSeam<INotifier> {
    static INotifier* Installed() { return &Notifier(); }
    static void Install(INotifier* service) { SetNotifier(service); }
};

inline void NotifyError(const std::string& text) { Notifier().Show("Error", text); }
inline void NotifyNotice(const std::string& text) { Notifier().Show("Notice", text); }
