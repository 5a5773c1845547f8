#include "foundation/blowfish.h"
#include "foundation/crc.h"
#include "foundation/md5_digest.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Payload(std::size_t size)
{
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(i * 131 + 7);
    return data;
}

void SetThroughput(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

} // namespace

static void BM_MD5(benchmark::State& state)
{
    const std::string data = Payload(static_cast<std::size_t>(state.range(0)));
    CMD5Digest digest;
    for (auto _ : state)
        benchmark::DoNotOptimize(digest.HashBuffer(data.data(), data.size()));
    SetThroughput(state);
}
BENCHMARK(BM_MD5)->Arg(64)->Arg(1 << 20);

static void BM_Crc32(benchmark::State& state)
{
    const std::string data = Payload(static_cast<std::size_t>(state.range(0)));
    CCrc32 crc(0xEDB88320);
    for (auto _ : state)
        benchmark::DoNotOptimize(crc.Calculate(data.data(), data.size(), 0xFFFFFFFF));
    SetThroughput(state);
}
BENCHMARK(BM_Crc32)->Arg(64)->Arg(1 << 20);

static void BM_BlowfishEncrypt(benchmark::State& state)
{
    const auto size = static_cast<std::uint32_t>(state.range(0));
    std::string data = Payload(CBlowfish::GetPaddedLength(size, true));
    CBlowfish bf;
    bf.SetKey("benchmark key", 13);
    for (auto _ : state) {
        bf.EncryptBuffer(data.data(), data.data(), size, true);
        benchmark::ClobberMemory();
    }
    SetThroughput(state);
}
BENCHMARK(BM_BlowfishEncrypt)->Arg(64)->Arg(1 << 20);

static void BM_BlowfishDecrypt(benchmark::State& state)
{
    const auto size = static_cast<std::uint32_t>(state.range(0));
    std::string data = Payload(size);
    CBlowfish bf;
    bf.SetKey("benchmark key", 13);
    for (auto _ : state) {
        bf.DecryptBuffer(data.data(), data.data(), size);
        benchmark::ClobberMemory();
    }
    SetThroughput(state);
}
BENCHMARK(BM_BlowfishDecrypt)->Arg(1 << 20);

// The key schedule runs 521 encipherings; every text and file operation pays it once.
static void BM_BlowfishSetKey(benchmark::State& state)
{
    CBlowfish bf;
    for (auto _ : state)
        benchmark::DoNotOptimize(bf.SetKey("benchmark key", 13));
}
BENCHMARK(BM_BlowfishSetKey);
