#pragma once
// Our code against a reference doing the same job, timed in turn (ours, reference, ours, ...) in
// the same run, so that a machine whose speed drifts affects both sides alike. Each benchmark
// checks first that both sides produce the same result, then records the median of each side and
// the median of the pair-by-pair ratios; RunPairedBenchmarks prints every recorded ratio at the
// end, beside its goal, with the CPU time beside the wall time.
//
// Each comparison is timed twice: with memory kept (the process's own, as a session that works on
// is) and from fresh memory (each timing in a forked copy of the process, where every page written
// is new to it, as for the first job of a process). On some virtual machines a fresh page costs
// tens of microseconds, so the two can differ much.
#include "bench_rounds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace paired {

// Interleaved pairs timed per comparison: enough for a median that one slow pair cannot move.
constexpr int kPairs = 7;

struct Ratio {
    std::string name;
    std::string reference;
    double oursSeconds = 0;
    double referenceSeconds = 0;
    double ratio = 0;  // median of ours / reference over the pairs
    double goal = 0;   // the largest ratio aimed for (the smallest with atLeast); 0 when none is set
    int pairs = 0;
    double oursCpuSeconds = -1; // medians of the CPU time, children included; -1 when not taken
    double referenceCpuSeconds = -1;
    bool atLeast = false;
};

// Wall and CPU time of one timing, per run of the job.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

// CPU time of this process and of its children waited for.
inline double CpuSeconds()
{
    timespec self {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &self);
    rusage children {};
    ::getrusage(RUSAGE_CHILDREN, &children);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return static_cast<double>(self.tv_sec) + self.tv_nsec / 1e9 + seconds(children.ru_utime) +
           seconds(children.ru_stime);
}

inline std::vector<Ratio>& Ratios()
{
    static std::vector<Ratio> ratios;
    return ratios;
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A timing shorter than this is repeated within one measurement, so that the clock's grain and
// one interruption do not decide it.
constexpr double kShortestTiming = 0.02;

template <typename Job>
Timing TimeBatch(Job& job, int batch)
{
    const double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i)
        job();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {wall / batch, (CpuSeconds() - cpu) / batch};
}

// One run of the job in a forked copy of the process; its timing, or a zero timing when the
// copy could not run.
template <typename Job>
Timing TimeFresh(Job& job)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const Timing timing = TimeBatch(job, 1);
        const bool written = ::write(pipeEnds[1], &timing, sizeof timing) == sizeof timing;
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    Timing timing;
    if (child < 0 || ::read(pipeEnds[0], &timing, sizeof timing) != sizeof timing)
        timing = {};
    ::close(pipeEnds[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return timing;
}

template <typename Job>
int BatchSize(Job& job)
{
    const double once = TimeBatch(job, 1).wall;
    return once >= kShortestTiming ? 1 : static_cast<int>(kShortestTiming / std::max(once, 1e-7)) + 1;
}

// What a comparing benchmark is registered with: ->Apply(paired::Setup).
inline void Setup(benchmark::internal::Benchmark* b)
{
    b->Iterations(BenchRounds(kPairs))->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Records the medians of timings taken in pairs.
inline void Record(const std::string& name, const std::string& reference, double goal,
                   const std::vector<Timing>& ours, const std::vector<Timing>& theirs)
{
    std::vector<double> wallA, wallB, cpuA, cpuB, ratios;
    for (size_t i = 0; i < ours.size() && i < theirs.size(); ++i) {
        wallA.push_back(ours[i].wall);
        wallB.push_back(theirs[i].wall);
        cpuA.push_back(ours[i].cpu);
        cpuB.push_back(theirs[i].cpu);
        ratios.push_back(theirs[i].wall > 0 ? ours[i].wall / theirs[i].wall : 0);
    }
    Ratio r{name, reference, Median(wallA), Median(wallB), Median(ratios), goal,
            static_cast<int>(ratios.size()), Median(cpuA), Median(cpuB)};
    Ratios().push_back(std::move(r));
}

// Times both sides in pairs for every iteration of state (registered with Setup), with memory
// kept, then as many pairs from fresh memory through freshOurs and freshTheirs; records both
// ratios. The iteration time is ours with memory kept, per run of the job.
template <typename Ours, typename Reference, typename FreshOurs, typename FreshTheirs>
void ComparePairs(benchmark::State& state, const std::string& name, const std::string& reference,
                  double goal, Ours& ours, Reference& theirs, FreshOurs freshOurs,
                  FreshTheirs freshTheirs)
{
    std::vector<Timing> oursKept;
    std::vector<Timing> theirsKept;
    const int oursBatch = BatchSize(ours);
    const int theirBatch = BatchSize(theirs);
    for (auto _ : state) {
        oursKept.push_back(TimeBatch(ours, oursBatch));
        theirsKept.push_back(TimeBatch(theirs, theirBatch));
        state.SetIterationTime(oursKept.back().wall);
    }
    std::vector<Timing> oursFresh;
    std::vector<Timing> theirsFresh;
    for (size_t i = 0; i < oursKept.size(); ++i) {
        oursFresh.push_back(freshOurs());
        theirsFresh.push_back(freshTheirs());
    }
    Record(name + ", memory kept", reference, goal, oursKept, theirsKept);
    state.counters["ratio"] = Ratios().back().ratio;
    state.counters[reference + "_ms"] = 1000 * Ratios().back().referenceSeconds;
    Record(name + ", fresh memory", reference, goal, oursFresh, theirsFresh);
    state.counters["fresh_ratio"] = Ratios().back().ratio;
}

// Runs ours and reference in turn, with memory kept and from fresh memory (each timing in a forked
// copy of the process); records both ratios.
template <typename Ours, typename Reference>
void Compare(benchmark::State& state, const std::string& name, const std::string& reference,
             double goal, Ours ours, Reference theirs)
{
    ComparePairs(state, name, reference, goal, ours, theirs, [&] { return TimeFresh(ours); },
                 [&] { return TimeFresh(theirs); });
}

// The job run times times, each run in its own forked copy, so that every run starts from fresh
// memory; the sum, or a zero timing when a copy could not run.
template <typename Job>
Timing TimeFreshRuns(Job& job, int times)
{
    Timing total;
    for (int i = 0; i < times; ++i) {
        const Timing once = TimeFresh(job);
        if (once.wall <= 0)
            return {};
        total.wall += once.wall;
        total.cpu += once.cpu;
    }
    return total;
}

// How the cost per unit grows: one large job against a small one run times times, which makes the
// same number of units. From fresh memory each small run takes its own forked copy, as the large
// job does: in one copy only the first run would meet fresh pages.
template <typename Large, typename Small>
void CompareGrowth(benchmark::State& state, const std::string& name, const std::string& reference,
                   double goal, Large large, Small small, int times)
{
    auto smallRuns = [&] {
        for (int i = 0; i < times; ++i)
            small();
    };
    ComparePairs(state, name, reference, goal, large, smallRuns, [&] { return TimeFresh(large); },
                 [&] { return TimeFreshRuns(small, times); });
}

// Records a ratio measured some other way (a whole program against another).
inline void Record(Ratio ratio)
{
    Ratios().push_back(std::move(ratio));
}

inline void PrintRatios()
{
    if (Ratios().empty())
        return;
    std::printf("\nRatio ours/reference, medians of pairs (above 1: ours is slower); wall time, "
                "CPU time in brackets:\n");
    for (const Ratio& r : Ratios()) {
        std::printf("  %-52s vs %-16s ours %9.3f ms", r.name.c_str(), r.reference.c_str(),
                    1000 * r.oursSeconds);
        if (r.oursCpuSeconds >= 0)
            std::printf(" (%8.3f)", 1000 * r.oursCpuSeconds);
        std::printf("  ref %9.3f ms", 1000 * r.referenceSeconds);
        if (r.referenceCpuSeconds >= 0)
            std::printf(" (%8.3f)", 1000 * r.referenceCpuSeconds);
        std::printf("  ratio %5.2f", r.ratio);
        if (r.goal > 0) {
            const bool met = r.atLeast ? r.ratio >= r.goal : r.ratio <= r.goal;
            std::printf("  goal %s %.2f %s", r.atLeast ? ">=" : "<=", r.goal, met ? "met" : "NOT met");
        }
        std::printf("  (%d)\n", r.pairs);
    }
}

// For comparisons of two sides in one process: memory kept means kept for both alike. By default
// the allocator's thresholds move with the largest block freed, so one side freeing a large block
// would decide whether the other's freed pages go back to the system (and fault in afresh at its
// next run). Fixed thresholds keep every freed block up to the largest the allocator takes from
// its heap (32 MB), whichever side freed it.
inline void FixAllocatorThresholds()
{
    ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

// main() of a benchmark program that compares: the usual run, then the ratios. check is run
// first and must confirm that ours and the references agree.
template <typename Check>
int RunPairedBenchmarks(int argc, char** argv, Check check)
{
    if (!check()) {
        std::fprintf(stderr, "Ours and the reference disagree; nothing is timed.\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    PrintRatios();
    benchmark::Shutdown();
    return 0;
}

} // namespace paired
