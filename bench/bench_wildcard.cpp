#include "foundation/wildcard.h"

#include <benchmark/benchmark.h>

#include <string>

// Folder searches match every entry of a folder against the pattern.
static void BM_MatchWildcard(benchmark::State& state)
{
    std::string name(static_cast<size_t>(state.range(0)), 'a');
    name += ".xml";
    for (auto _ : state)
        benchmark::DoNotOptimize(MatchWildcard("*A*.XmL", name));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MatchWildcard)->Range(8, 1 << 12)->Complexity();
