#pragma once
// One question a worker thread waits on while another thread (the UI's) shows it, or one the UI
// thread shows that may be withdrawn while it is open (INotifier::AskWithdrawable). The first
// answer counts: the person's, or the safe one the question gets when it is withdrawn.
#include "foundation/notifier.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

class CWorkerQuestion {
public:
    // safeAnswer: what the question means when nobody answers it (No, Cancel; Ok for a message).
    explicit CWorkerQuestion(NotifyAnswer safeAnswer) : m_eSafeAnswer(safeAnswer) {}

    // Gives the question its answer; false, nothing changed, when it had one already.
    bool Answer(NotifyAnswer answer);
    // Answers with the safe answer.
    void Withdraw() { Answer(m_eSafeAnswer); }
    bool IsAnswered() const;
    // Blocks until the question has its answer, and returns it.
    NotifyAnswer Wait() const;
    // Called, under the question's lock and on the answering thread, when the question gets its
    // answer; at once when it has one already. Empty: nothing more. A window showing the question
    // clears it before it goes, so no call reaches it afterwards.
    void SetOnAnswered(std::function<void()> onAnswered);

private:
    const NotifyAnswer m_eSafeAnswer;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_answered;
    std::optional<NotifyAnswer> m_answer;
    std::function<void()> m_OnAnswered;
};
