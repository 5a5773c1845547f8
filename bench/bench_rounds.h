#pragma once
// A smoke run (RV_BENCH_SMOKE set to anything but "0"): CI runs every benchmark program once this
// way, to prove that each still builds and runs. Every timed loop then runs once and its figures
// mean nothing.
#include <cstdlib>
#include <cstring>

inline bool BenchSmokeRun()
{
    const char* value = std::getenv("RV_BENCH_SMOKE");
    return value && *value && std::strcmp(value, "0") != 0;
}

// The rounds a timed loop runs: rounds, or one in a smoke run.
inline int BenchRounds(int rounds)
{
    return BenchSmokeRun() ? 1 : rounds;
}
