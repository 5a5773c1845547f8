#pragma once
// A notifier for tests: it keeps every message shown and every question asked, and answers
// questions from a queue of scripted answers (once the queue is empty, the standing answer when
// one is set, else the caller's default).
// ScopedService<INotifier> installs one for its lifetime.
#include "foundation/notifier.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class CRecordingNotifier : public INotifier {
public:
    struct Message {
        std::string caption;
        std::string text;
        bool operator==(const Message&) const = default;
    };

    void Show(const std::string& caption, const std::string& text) override
    {
        m_shown.push_back(caption + ": " + text);
        m_shownMessages.push_back({caption, text});
    }
    NotifyAnswer Ask(const std::string& caption, const std::string& text,
                     NotifyAnswer defaultAnswer) override
    {
        m_asked.push_back(caption + ": " + text);
        m_askedMessages.push_back({caption, text});
        if (m_answers.empty())
            return m_standingAnswer.value_or(defaultAnswer);
        const NotifyAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    // "caption: text" of each message and question, in order.
    std::vector<std::string> m_shown;
    std::vector<std::string> m_asked;
    // The same as caption and text.
    std::vector<Message> m_shownMessages;
    std::vector<Message> m_askedMessages;
    // Answers for the next questions, first one first.
    std::deque<NotifyAnswer> m_answers;
    // The answer to every question once m_answers is used up, in place of the caller's default.
    std::optional<NotifyAnswer> m_standingAnswer;
};
