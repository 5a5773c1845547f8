/*
 * One mutex guards both the answer and the callback, so whichever of Answer and SetOnAnswered
 * comes second makes the call.
 */
#include "foundation/worker_question.h"

bool CWorkerQuestion::Answer(NotifyAnswer answer)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_answer)
            return false;
        m_answer = answer;
        // The mutex is held here, so the callback must not call back into this question.
        if (m_OnAnswered)
            m_OnAnswered();
    }
    m_answered.notify_all();
    return true;
}

bool CWorkerQuestion::IsAnswered() const
{
    std::lock_guard lock(m_mutex);
    return m_answer.has_value();
}

NotifyAnswer CWorkerQuestion::Wait() const
{
    std::unique_lock lock(m_mutex);
    // The predicate covers an answer given before the wait began.
    m_answered.wait(lock, [this] { return m_answer.has_value(); });
    return *m_answer;
}

void CWorkerQuestion::SetOnAnswered(std::function<void()> onAnswered)
{
    std::lock_guard lock(m_mutex);
    m_OnAnswered = std::move(onAnswered);
    if (m_answer && m_OnAnswered)
        m_OnAnswered();
}
