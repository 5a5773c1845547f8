#include "foundation/job_questions.h"

#include "foundation/worker_question.h"

#include <algorithm>

namespace {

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
