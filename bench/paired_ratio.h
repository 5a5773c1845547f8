#pragma once
// Our code against a reference doing the same job, timed in turn (ours, reference, ours, ...) in
// the same run, so that a machine whose speed drifts affects both sides alike. Each benchmark
// checks first that both sides produce the same result, then records the median of each side and
// the median of the pair-by-pair ratios; RunPairedBenchmarks prints every recorded ratio at the
// end, beside its goal.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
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
    double goal = 0;   // the largest ratio aimed for; 0 when none is set
    int pairs = 0;
};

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
double TimeBatch(Job& job, int batch)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i)
        job();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / batch;
}

template <typename Job>
int BatchSize(Job& job)
{
    const double once = TimeBatch(job, 1);
    return once >= kShortestTiming ? 1 : static_cast<int>(kShortestTiming / std::max(once, 1e-7)) + 1;
}

// What a comparing benchmark is registered with: ->Apply(paired::Setup).
inline void Setup(benchmark::internal::Benchmark* b)
{
    b->Iterations(kPairs)->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Runs ours and reference in turn for every iteration of state (registered with Setup); the
// iteration time is ours, per run of the job. A side that returns false
// ends the benchmark with an error.
template <typename Ours, typename Reference>
void Compare(benchmark::State& state, const std::string& name, const std::string& reference,
             double goal, Ours ours, Reference theirs)
{
    std::vector<double> oursTimes;
    std::vector<double> theirTimes;
    std::vector<double> ratios;
    const int oursBatch = BatchSize(ours);
    const int theirBatch = BatchSize(theirs);
    for (auto _ : state) {
        const double a = TimeBatch(ours, oursBatch);
        const double b = TimeBatch(theirs, theirBatch);
        oursTimes.push_back(a);
        theirTimes.push_back(b);
        ratios.push_back(b > 0 ? a / b : 0);
        state.SetIterationTime(a);
    }
    Ratio r{name, reference, Median(oursTimes), Median(theirTimes), Median(ratios), goal,
            static_cast<int>(ratios.size())};
    state.counters["ratio"] = r.ratio;
    state.counters[reference + "_ms"] = 1000 * r.referenceSeconds;
    Ratios().push_back(std::move(r));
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
    std::printf("\nRatio ours/reference, medians of interleaved pairs (above 1: ours is slower):\n");
    for (const Ratio& r : Ratios()) {
        std::printf("  %-34s vs %-10s ours %9.3f ms  ref %9.3f ms  ratio %5.2f", r.name.c_str(),
                    r.reference.c_str(), 1000 * r.oursSeconds, 1000 * r.referenceSeconds, r.ratio);
        if (r.goal > 0)
            std::printf("  goal <= %.2f %s", r.goal, r.ratio <= r.goal ? "met" : "NOT met");
        std::printf("  (%d pairs)\n", r.pairs);
    }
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
