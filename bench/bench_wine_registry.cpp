// Reading a Wine registry file: the time to parse a generated "system.reg"-like text, and the
// peak memory of the parse with its keys and values as a multiple of the file's size. The text is
// handed to the parser as the store hands over the file it read, so it counts once; every
// allocation made while the parse runs counts at its peak.
// Usage: bench_wine_registry [--benchmark_filter=...]; the counter "peak_per_file_byte" is the
// multiple, and each row's label says whether the goal (at most 2) is met.
#include "platform/wine_registry_parser.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>

namespace {

// Keys as Wine writes them: a class identifier's server with its threading model, a program's
// settings with a string, a number and a binary value continued over lines.
std::string GenerateRegistry(size_t bytes)
{
    std::string text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n";
    char line[512];
    for (unsigned i = 0; text.size() < bytes; ++i) {
        std::snprintf(line, sizeof line,
                      "[Software\\\\Classes\\\\CLSID\\\\{%08X-1A2B-3C4D-5E6F-7A8B9C0D1E2F}\\\\InprocServer32] "
                      "1700000000\n#time=1d9a1b2c3d4e5f6\n@=\"C:\\\\windows\\\\system32\\\\ole%u.dll\"\n"
                      "\"ThreadingModel\"=\"Both\"\n\n",
                      i, i % 97);
        text += line;
        std::snprintf(line, sizeof line,
                      "[Software\\\\Vendor %u\\\\Product\\\\Settings] 1700000000\n#time=1d9a1b2c3d4e5f6\n"
                      "\"InstallPath\"=\"C:\\\\Program Files\\\\Vendor %u\"\n\"Count\"=dword:%08x\n"
                      "\"Window\"=hex:2c,00,00,00,00,00,00,00,01,00,00,00,ff,ff,ff,ff,ff,ff,ff,ff,\\\n"
                      "  00,00,00,00,00,00,00,00,80,02,00,00,e0,01,00,00\n\n",
                      i, i, i);
        text += line;
    }
    return text;
}

constexpr double kGoal = 2.0;

// The bytes allocated through new now, and the most since the last ResetPeak.
std::atomic<size_t> g_nAllocated{0};
std::atomic<size_t> g_nPeak{0};

void ResetPeak()
{
    g_nPeak = g_nAllocated.load();
}

void BM_ParseWineRegistry(benchmark::State& state)
{
    const std::string text = GenerateRegistry(static_cast<size_t>(state.range(0)) << 20);
    double ratio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string file = text;
        const size_t before = g_nAllocated;
        ResetPeak();
        state.ResumeTiming();
        CWineRegistryParser parser;
        if (!parser.Parse(std::move(file))) {
            state.SkipWithError(parser.GetError().c_str());
            return;
        }
        benchmark::DoNotOptimize(parser.GetRoot());
        state.PauseTiming();
        ratio = static_cast<double>(g_nPeak - before + text.size()) / static_cast<double>(text.size());
        state.ResumeTiming();
    }
    state.counters["peak_per_file_byte"] = ratio;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    char label[64];
    std::snprintf(label, sizeof label, "goal <= %.1f x the file %s", kGoal, ratio <= kGoal ? "met" : "NOT met");
    state.SetLabel(label);
}
// 16 MB for the time; a file near the store's 256 MB limit, once, for the memory.
BENCHMARK(BM_ParseWineRegistry)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseWineRegistry)->Arg(250)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// Every allocation of the program is counted by its usable size.
void* operator new(size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    const size_t now = g_nAllocated += malloc_usable_size(block);
    size_t peak = g_nPeak;
    while (now > peak && !g_nPeak.compare_exchange_weak(peak, now)) {
    }
    return block;
}

// The block came from malloc in the operator new above, which the compiler cannot see.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept
{
    if (!block)
        return;
    g_nAllocated -= malloc_usable_size(block);
    std::free(block);
}
#pragma GCC diagnostic pop

void operator delete(void* block, size_t) noexcept
{
    operator delete(block);
}
