/*
 * Writes each message to stderr and keeps its text without the caption.
 */
#include "foundation/collecting_notifier.h"

#include <cstdio>

void CCollectingNotifier::Show(const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    m_messages.push_back(text);
}

NotifyAnswer CCollectingNotifier::Ask(const std::string& caption, const std::string& text,
                                      NotifyAnswer defaultAnswer)
{
    // Questions are therefore logged and kept among the messages too.
    Show(caption, text);
    return defaultAnswer;
}
