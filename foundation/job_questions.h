#pragma once
// The questions that the thread of one background job waits on. A job being joined withdraws
// them: each gets its safe answer, and so does every question the job asks afterwards, so the
// work goes on to its end while its owner waits for it; the owner is often the very thread that
// would have shown them.
#include <memory>
#include <mutex>
#include <vector>

class CWorkerQuestion;

class CJobQuestions {
public:
    // The questions of the job whose work runs on the calling thread; null on any other thread.
    static CJobQuestions* OfThisThread();
    // Sets them for the calling thread while a job's work runs there (null when it has ended).
    static void SetForThisThread(CJobQuestions* questions);

    // Keeps the question until it is withdrawn; once the job is withdrawn, answers it at once.
    void Add(const std::shared_ptr<CWorkerQuestion>& question);
    // Gives every pending question, and every later one, its safe answer.
    void WithdrawAll();

private:
    std::mutex m_mutex;
    std::vector<std::weak_ptr<CWorkerQuestion>> m_aPending;
    bool m_bWithdrawn = false;
};
