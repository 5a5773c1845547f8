#include "foundation/background_job.h"
#include "foundation/job_questions.h"
#include "foundation/worker_question.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kJobStopped = 1000;

// Work that logs that it runs, then polls its flag until a stop is requested.
int RunJobUntilStopped(const CancelFlag& cancel, const CBackgroundJob::LogSink& log)
{
    log("running");
    while (!IsCancelled(&cancel))
        std::this_thread::yield();
    log("stopped");
    return kJobStopped;
}

} // namespace

TEST(BackgroundJob, WorkRunsOffTheCallersThreadAndHandsItsLinesAndResultToTheCallbacks)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::string> lines;
    std::thread::id workThread;
    std::thread::id finishThread;
    int finished = -1;

    CBackgroundJob job;
    job.Start(
        [&](const CancelFlag&, const CBackgroundJob::LogSink& log) {
            workThread = std::this_thread::get_id();
            log("one");
            log("two");
            return 7;
        },
        [&](const std::string& line) { lines.push_back(line); },
        [&](int result) {
            finishThread = std::this_thread::get_id();
            finished = result;
        });
    EXPECT_TRUE(job.IsStarted());
    job.Wait();

    EXPECT_FALSE(job.IsStarted());
    EXPECT_NE(workThread, caller);
    EXPECT_EQ(finishThread, workThread) << "the end is handed over on the job's own thread";
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(finished, 7);
}

TEST(BackgroundJob, StopRequestReachesTheRunningWorkAndTheNextRunStartsCleared)
{
    std::promise<void> running;
    std::vector<int> results;
    CBackgroundJob job;
    job.Start(
        [&](const CancelFlag& cancel, const CBackgroundJob::LogSink& log) {
            running.set_value();
            return RunJobUntilStopped(cancel, log);
        },
        {}, [&](int result) { results.push_back(result); });
    running.get_future().wait();
    EXPECT_FALSE(job.IsStopRequested());
    job.RequestStop();
    EXPECT_TRUE(job.IsStopRequested());
    job.Wait();

    job.Start(
        [](const CancelFlag& cancel, const CBackgroundJob::LogSink&) { return IsCancelled(&cancel) ? 1 : 0; },
        {}, [&](int result) { results.push_back(result); });
    job.Wait();
    EXPECT_EQ(results, (std::vector<int>{kJobStopped, 0}));
}

TEST(BackgroundJob, WorkWithoutSinkOrCallbackStillRunsAndTheOwnerWaitsForIt)
{
    int result = 0;
    {
        CBackgroundJob job;
        job.Start([&](const CancelFlag&, const CBackgroundJob::LogSink& log) {
            log("nowhere");
            return result = 3;
        });
    } // the destructor waits for the thread
    EXPECT_EQ(result, 3);
}

TEST(BackgroundJob, WaitWithoutAStartedJobReturnsAtOnce)
{
    CBackgroundJob job;
    job.Wait();
    job.RequestStop();
    EXPECT_FALSE(job.IsStarted());
    EXPECT_TRUE(job.IsStopRequested());
}

// The questions a job's work waits on are withdrawn when its owner joins it: the pending one and
// every later one take their safe answers, so the join returns; a question answered before the
// join keeps its answer, and another thread's questions are not the job's.
TEST(BackgroundJob, WaitWithdrawsTheQuestionsTheWorkWaitsOn)
{
    auto answered = std::make_shared<CWorkerQuestion>(NotifyAnswer::No);
    auto pending = std::make_shared<CWorkerQuestion>(NotifyAnswer::Cancel);
    auto later = std::make_shared<CWorkerQuestion>(NotifyAnswer::No);
    std::atomic<bool> waiting = false;
    std::vector<NotifyAnswer> answers;
    bool hadQuestions = false;
    CBackgroundJob job;
    job.Start([&](const CancelFlag&, const CBackgroundJob::LogSink&) {
        CJobQuestions* questions = CJobQuestions::OfThisThread();
        hadQuestions = questions != nullptr;
        if (!questions)
            return 1;
        questions->Add(answered);
        answered->Answer(NotifyAnswer::Yes);
        answers.push_back(answered->Wait());
        questions->Add(pending);
        waiting = true;
        answers.push_back(pending->Wait());
        questions->Add(later);
        answers.push_back(later->Wait());
        return 0;
    });
    while (!waiting)
        std::this_thread::yield();
    EXPECT_EQ(CJobQuestions::OfThisThread(), nullptr);
    job.Wait();
    EXPECT_TRUE(hadQuestions);
    EXPECT_EQ(answers, (std::vector<NotifyAnswer>{NotifyAnswer::Yes, NotifyAnswer::Cancel, NotifyAnswer::No}));
    EXPECT_FALSE(pending->Answer(NotifyAnswer::Yes)); // the first answer counts
}

// The owner's own question about the running work ("stop it?") closes when the work ends: joining
// the job answers it with its safe answer and tells whoever shows it; a person's answer given
// afterwards no longer counts. Asked when no work runs, it has its safe answer at once.
TEST(BackgroundJob, AQuestionAboutTheRunningWorkIsWithdrawnWhenTheJobIsJoined)
{
    std::promise<void> release;
    CBackgroundJob job;
    job.Start([ended = release.get_future().share()](const CancelFlag&, const CBackgroundJob::LogSink&) {
        ended.wait();
        return 0;
    });
    auto question = std::make_shared<CWorkerQuestion>(NotifyAnswer::No);
    int closed = 0;
    question->SetOnAnswered([&] { ++closed; });
    job.AddQuestion(question);
    EXPECT_FALSE(question->IsAnswered());
    EXPECT_EQ(closed, 0);
    release.set_value();
    job.Wait();
    EXPECT_TRUE(question->IsAnswered());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(question->Answer(NotifyAnswer::Yes));
    EXPECT_EQ(question->Wait(), NotifyAnswer::No);
    EXPECT_EQ(closed, 1);

    for (const bool everStarted : {true, false}) {
        CBackgroundJob idle;
        if (everStarted) {
            idle.Start([](const CancelFlag&, const CBackgroundJob::LogSink&) { return 0; });
            idle.Wait();
        }
        auto late = std::make_shared<CWorkerQuestion>(NotifyAnswer::No);
        idle.AddQuestion(late);
        EXPECT_TRUE(late->IsAnswered()) << everStarted;
        int told = 0;
        late->SetOnAnswered([&] { ++told; });
        EXPECT_EQ(told, 1) << "a window opening an answered question closes it at once";
    }
}
