/*
 * Times a search without regard to case whose only match lies at the very end, behind 1,024 to
 * 65,536 other letters.
 */
#include "platform/ansi_text.h"

#include <benchmark/benchmark.h>

#include <string>

static void BM_AnsiFindNoCase(benchmark::State& state)
{
    std::string text(static_cast<size_t>(state.range(0)), 'a');
    text += "%ProductName%";
    for (auto _ : state)
        benchmark::DoNotOptimize(AnsiFindNoCase(text, "%productname%"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AnsiFindNoCase)->Range(1 << 10, 1 << 16)->Complexity();
