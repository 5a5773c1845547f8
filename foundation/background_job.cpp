/*
 * Runs one job at a time on its own thread; Start, AddQuestion and Wait share the run's question
 * set, and the join in Wait ends a run.
 */
#include "foundation/background_job.h"

#include "foundation/worker_question.h"

CBackgroundJob::~CBackgroundJob()
{
    Wait();
}

void CBackgroundJob::Start(Work work, LogSink log, Finished finished)
{
    // Assigning to a thread that is still joinable would end the program, and the old work still
    // polls m_cancel.
    Wait();
    m_cancel.store(0);
    if (!log)
        log = [](const std::string&) {};
    m_pQuestions = std::make_shared<CJobQuestions>();
    m_thread = std::thread([this, questions = m_pQuestions, work = std::move(work), log = std::move(log),
                            finished = std::move(finished)] {
        CJobQuestions::SetForThisThread(questions.get());
        const int result = work(m_cancel, log);
        if (finished)
            finished(result);
        CJobQuestions::SetForThisThread(nullptr);
    });
}

void CBackgroundJob::RequestStop()
{
    m_cancel.store(1);
}

void CBackgroundJob::AddQuestion(const std::shared_ptr<CWorkerQuestion>& question)
{
    if (!m_thread.joinable()) {
        question->Withdraw();
        return;
    }
    m_pQuestions->Add(question);
}

void CBackgroundJob::Wait()
{
    if (!m_thread.joinable())
        return;
    // Before the join: work blocked on a question might otherwise never return.
    m_pQuestions->WithdrawAll();
    m_thread.join();
}
