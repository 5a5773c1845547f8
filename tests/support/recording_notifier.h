#pragma once
// A notifier for tests: it keeps every message shown and every question asked, and answers
// questions from a queue of scripted answers (the caller's default once the queue is empty).
// CScopedNotifier installs one for its lifetime and puts back the notifier it replaced.
#include "foundation/notifier.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

class CRecordingNotifier : public INotifier {
public:
    using Message = std::pair<std::string, std::string>; // caption, text

    void Show(const std::string& caption, const std::string& text) override
    {
        m_shown.push_back(caption + ": " + text);
        m_shownMessages.emplace_back(caption, text);
    }
    NotifyAnswer Ask(const std::string& caption, const std::string& text,
                     NotifyAnswer defaultAnswer) override
    {
        m_asked.push_back(caption + ": " + text);
        m_askedMessages.emplace_back(caption, text);
        if (m_answers.empty())
            return defaultAnswer;
        const NotifyAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    // "caption: text" of each message and question, in order.
    std::vector<std::string> m_shown;
    std::vector<std::string> m_asked;
    // The same as caption/text pairs.
    std::vector<Message> m_shownMessages;
    std::vector<Message> m_askedMessages;
    // Answers for the next questions, first one first.
    std::deque<NotifyAnswer> m_answers;
};

class CScopedNotifier {
public:
    explicit CScopedNotifier(INotifier& notifier) : m_previous(&Notifier()) { SetNotifier(&notifier); }
    ~CScopedNotifier() { SetNotifier(m_previous); }
    CScopedNotifier(const CScopedNotifier&) = delete;
    CScopedNotifier& operator=(const CScopedNotifier&) = delete;

private:
    INotifier* m_previous;
};
