#include "foundation/blowfish.h"
#include "foundation/crc.h"
#include "foundation/md5_digest.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kKey[] = "benchmark key";
constexpr int kKeyLength = 13;
// Large enough that per-call overhead vanishes and the data does not fit in any cache.
constexpr std::size_t kLargeSize = std::size_t(64) << 20;

std::string Payload(std::size_t size)
{
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(i * 131 + 7);
    return data;
}

const std::string& LargePayload()
{
    static const std::string data = Payload(kLargeSize);
    return data;
}

void SetThroughput(benchmark::State& state, std::size_t size)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(size));
}

void SetThroughput(benchmark::State& state)
{
    SetThroughput(state, static_cast<std::size_t>(state.range(0)));
}

const unsigned char* Bytes(const std::string& data)
{
    return reinterpret_cast<const unsigned char*>(data.data());
}

unsigned char* Bytes(std::string& data)
{
    return reinterpret_cast<unsigned char*>(data.data());
}

// ECB without padding, keyed with the same 13 bytes as ours (the cipher's default key length is
// 16, so the length must be set before the key).
struct BlowfishContext {
    explicit BlowfishContext(bool encrypt) : ctx(EVP_CIPHER_CTX_new())
    {
        const int enc = encrypt ? 1 : 0;
        const auto* key = reinterpret_cast<const unsigned char*>(kKey);
        ok = ctx && EVP_CipherInit_ex(ctx, EVP_bf_ecb(), nullptr, nullptr, nullptr, enc) == 1 &&
             EVP_CIPHER_CTX_set_key_length(ctx, kKeyLength) == 1 &&
             EVP_CipherInit_ex(ctx, nullptr, nullptr, key, nullptr, enc) == 1 &&
             EVP_CIPHER_CTX_set_padding(ctx, 0) == 1;
    }
    ~BlowfishContext() { EVP_CIPHER_CTX_free(ctx); }
    BlowfishContext(const BlowfishContext&) = delete;
    BlowfishContext& operator=(const BlowfishContext&) = delete;

    bool Run(const std::string& in, std::string& out) const
    {
        int written = 0;
        return EVP_CipherUpdate(ctx, Bytes(out), &written, Bytes(in), static_cast<int>(in.size())) == 1 &&
               written == static_cast<int>(in.size());
    }

    EVP_CIPHER_CTX* ctx;
    bool ok = false;
};

// Our halves are little-endian words, the reference's big-endian: reversing the bytes of every
// half on the way in and out maps one onto the other.
std::string SwapHalves(std::string data)
{
    for (std::size_t i = 0; i + 4 <= data.size(); i += 4) {
        std::swap(data[i], data[i + 3]);
        std::swap(data[i + 1], data[i + 2]);
    }
    return data;
}

// The comparisons mean nothing unless both sides compute the same function.
bool ReferencesAgree()
{
    const std::string data = Payload(4096);
    std::string ours(data.size(), '\0');
    CBlowfish bf;
    bf.SetKey(kKey, kKeyLength);
    bf.EncryptBuffer(data.data(), ours.data(), static_cast<std::uint32_t>(data.size()), false);
    BlowfishContext reference(true);
    std::string theirs(data.size(), '\0');
    if (!reference.ok || !reference.Run(SwapHalves(data), theirs) || SwapHalves(theirs) != ours)
        return false;

    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int mdLength = 0;
    if (EVP_Digest(data.data(), data.size(), md, &mdLength, EVP_md5(), nullptr) != 1)
        return false;
    unsigned char digest[CMD5Digest::kDigestSize];
    CMD5Digest md5;
    md5.Update(data.data(), data.size());
    md5.GetDigest(digest);
    if (mdLength != sizeof digest || std::memcmp(md, digest, sizeof digest) != 0)
        return false;

    CCrc32 crc(0xEDB88320);
    const uLong zlibCrc = crc32(0, Bytes(data), static_cast<uInt>(data.size()));
    return (crc.Calculate(data.data(), data.size(), 0xFFFFFFFF) ^ 0xFFFFFFFF) == zlibCrc;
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
    bf.SetKey(kKey, kKeyLength);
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
    bf.SetKey(kKey, kKeyLength);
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
        benchmark::DoNotOptimize(bf.SetKey(kKey, kKeyLength));
}
BENCHMARK(BM_BlowfishSetKey);

// Ours against the reference implementations on one large buffer. Each pair is named
// "Compare/<subject>/ours" and "Compare/<subject>/<reference>"; main prints their ratio.

static void BM_CompareMD5Ours(benchmark::State& state)
{
    const std::string& data = LargePayload();
    CMD5Digest digest;
    for (auto _ : state)
        benchmark::DoNotOptimize(digest.HashBuffer(data.data(), data.size()));
    SetThroughput(state, data.size());
}
BENCHMARK(BM_CompareMD5Ours)->Name("Compare/MD5/ours")->Unit(benchmark::kMillisecond);

static void BM_CompareMD5OpenSSL(benchmark::State& state)
{
    const std::string& data = LargePayload();
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_Digest(data.data(), data.size(), md, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(md);
    }
    SetThroughput(state, data.size());
}
BENCHMARK(BM_CompareMD5OpenSSL)->Name("Compare/MD5/OpenSSL")->Unit(benchmark::kMillisecond);

static void BM_CompareCrc32Ours(benchmark::State& state)
{
    const std::string& data = LargePayload();
    CCrc32 crc(0xEDB88320);
    for (auto _ : state)
        benchmark::DoNotOptimize(crc.Calculate(data.data(), data.size(), 0xFFFFFFFF));
    SetThroughput(state, data.size());
}
BENCHMARK(BM_CompareCrc32Ours)->Name("Compare/CRC-32/ours")->Unit(benchmark::kMillisecond);

static void BM_CompareCrc32Zlib(benchmark::State& state)
{
    const std::string& data = LargePayload();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, Bytes(data), static_cast<uInt>(data.size())));
    SetThroughput(state, data.size());
}
BENCHMARK(BM_CompareCrc32Zlib)->Name("Compare/CRC-32/zlib")->Unit(benchmark::kMillisecond);

static void CompareBlowfishOurs(benchmark::State& state, bool encrypt)
{
    const std::string& data = LargePayload();
    std::string out(data.size(), '\0');
    CBlowfish bf;
    bf.SetKey(kKey, kKeyLength);
    const auto size = static_cast<std::uint32_t>(data.size());
    for (auto _ : state) {
        if (encrypt)
            bf.EncryptBuffer(data.data(), out.data(), size, false);
        else
            bf.DecryptBuffer(data.data(), out.data(), size);
        benchmark::ClobberMemory();
    }
    SetThroughput(state, data.size());
}

static void CompareBlowfishOpenSSL(benchmark::State& state, bool encrypt)
{
    const std::string& data = LargePayload();
    std::string out(data.size(), '\0');
    BlowfishContext cipher(encrypt);
    if (!cipher.ok) {
        state.SkipWithError("OpenSSL Blowfish unavailable");
        return;
    }
    for (auto _ : state) {
        cipher.Run(data, out);
        benchmark::ClobberMemory();
    }
    SetThroughput(state, data.size());
}

BENCHMARK_CAPTURE(CompareBlowfishOurs, encrypt, true)
    ->Name("Compare/BlowfishEncrypt/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompareBlowfishOpenSSL, encrypt, true)
    ->Name("Compare/BlowfishEncrypt/OpenSSL")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompareBlowfishOurs, decrypt, false)
    ->Name("Compare/BlowfishDecrypt/ours")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompareBlowfishOpenSSL, decrypt, false)
    ->Name("Compare/BlowfishDecrypt/OpenSSL")->Unit(benchmark::kMillisecond);

namespace {

// Console output as usual, plus the throughput of every comparison run, keyed by subject and
// side. A median (with repetitions) takes precedence over a single run's figure.
class CCompareReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, so redirected results stay plain text.
    CCompareReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            Record(run);
    }

    void PrintRatios() const
    {
        if (m_subjects.empty())
            return;
        std::printf("\nTime ratio ours/reference (above 1: ours is slower):\n");
        for (const auto& [subject, sides] : m_subjects) {
            const auto ours = sides.find("ours");
            if (ours == sides.end() || ours->second <= 0)
                continue;
            for (const auto& [side, rate] : sides) {
                if (side != "ours")
                    std::printf("  %-16s %-8s %7.1f MiB/s  ours %7.1f MiB/s  ratio %.2f\n",
                                subject.c_str(), side.c_str(), rate / kMiB, ours->second / kMiB,
                                rate / ours->second);
            }
        }
    }

private:
    static constexpr double kMiB = 1024.0 * 1024.0;

    void Record(const Run& run)
    {
        if (run.error_occurred || (!run.aggregate_name.empty() && run.aggregate_name != "median"))
            return;
        const std::string& name = run.run_name.function_name;
        const std::string prefix = "Compare/";
        if (name.rfind(prefix, 0) != 0)
            return;
        const auto slash = name.rfind('/');
        const auto counter = run.counters.find("bytes_per_second");
        if (slash <= prefix.size() || counter == run.counters.end())
            return;
        const std::string subject = name.substr(prefix.size(), slash - prefix.size());
        double& slot = m_subjects[subject][name.substr(slash + 1)];
        if (slot == 0 || run.aggregate_name == "median")
            slot = counter->second.value;
    }

    std::map<std::string, std::map<std::string, double>> m_subjects;
};

} // namespace

int main(int argc, char** argv)
{
    // Blowfish lives in the legacy provider from OpenSSL 3 on; the default one serves MD5.
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER* standard = OSSL_PROVIDER_load(nullptr, "default");
    if (!legacy || !standard || !ReferencesAgree()) {
        std::fprintf(stderr, "The reference implementations are missing or disagree with ours.\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CCompareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    OSSL_PROVIDER_unload(standard);
    OSSL_PROVIDER_unload(legacy);
    return 0;
}
