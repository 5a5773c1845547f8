#pragma once
// A notifier for work that must not wait for anyone (the end of a session on a signal): each
// message goes to the log at once and is kept for whoever reports later; questions take their
// default answer. Install it for the scope of that work with ScopedService<INotifier>.
#include "foundation/notifier.h"

#include <string>
#include <vector>

class CCollectingNotifier final : public INotifier {
public:
    void Show(const std::string& caption, const std::string& text) override;
    NotifyAnswer Ask(const std::string& caption, const std::string& text,
                     NotifyAnswer defaultAnswer) override;

    // The texts shown so far, in order.
    const std::vector<std::string>& GetMessages() const { return m_messages; }

private:
    std::vector<std::string> m_messages;
};
