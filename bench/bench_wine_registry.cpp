// Reading a Wine registry file: the time to parse a generated "system.reg"-like text, and the
// memory its keys and values take beside the text (both counted while the text is held, as the
// store holds it while it parses), as a multiple of the file's size.
// Usage: bench_wine_registry [--benchmark_filter=...]; the counter "memory_per_file_byte" is the
// multiple (the goal is at most 2).
#include "platform/wine_registry_parser.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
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

size_t AllocatedBytes()
{
    return mallinfo2().uordblks;
}

void BM_ParseWineRegistry(benchmark::State& state)
{
    const std::string text = GenerateRegistry(static_cast<size_t>(state.range(0)) << 20);
    double ratio = 0;
    for (auto _ : state) {
        const size_t before = AllocatedBytes();
        CWineRegistryParser parser;
        if (!parser.Parse(text)) {
            state.SkipWithError(parser.GetError().c_str());
            return;
        }
        // The text counts once: the store holds it while the parse runs.
        ratio = static_cast<double>(AllocatedBytes() - before + text.size()) / static_cast<double>(text.size());
        benchmark::DoNotOptimize(parser.GetRoot());
    }
    state.counters["memory_per_file_byte"] = ratio;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseWineRegistry)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace
