#include "foundation/job_questions.h"

#include "foundation/worker_question.h"

#include <algorithm>

namespace {

// Per thread by rule: a question belongs to the job whose work runs on the thread that asks it.
// Job code asks through the program's one notifier, shared by every thread, so the job is known
// by the thread rather than handed to each piece of work that might ask.
thread_local CJobQuestions* t_pQuestions = nullptr;

} // namespace

CJobQuestions* CJobQuestions::OfThisThread()
{
    return t_pQuestions;
}

void CJobQuestions::SetForThisThread(CJobQuestions* questions)
{
    t_pQuestions = questions;
}

void CJobQuestions::Add(const std::shared_ptr<CWorkerQuestion>& question)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_bWithdrawn) {
            // Questions answered meanwhile are forgotten here, so a long job keeps no list.
            std::erase_if(m_aPending, [](const auto& pending) { return pending.expired(); });
            m_aPending.push_back(question);
            return;
        }
    }
    question->Withdraw();
}

void CJobQuestions::WithdrawAll()
{
    std::vector<std::weak_ptr<CWorkerQuestion>> pending;
    {
        std::lock_guard lock(m_mutex);
        m_bWithdrawn = true;
        pending.swap(m_aPending);
    }
    for (const auto& weak : pending) {
        if (std::shared_ptr<CWorkerQuestion> question = weak.lock())
            question->Withdraw();
    }
}
