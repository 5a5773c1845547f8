/*
 * Measures the program's own MD5, CRC-32 and Blowfish, first alone on small and medium buffers,
 * then in turn with OpenSSL and zlib on one large buffer. The inputs come from a fixed formula, so
 * runs are comparable. Before the benchmarks can mean anything, main loads the OpenSSL providers
 * and passes on a check that both sides give the same results; the providers stay loaded until the
 * benchmarks are done.
 */
#include "foundation/blowfish.h"
#include "foundation/crc.h"
#include "foundation/md5_digest.h"
#include "paired_ratio.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kKey[] = "benchmark key";
// The characters of kKey without the terminating zero; both ciphers are given this length, and a
// different one on either side would make another key.
constexpr int kKeyLength = 13;
// Large enough that per-call overhead vanishes and the data does not fit in any cache.
constexpr std::size_t kLargeSize = std::size_t(64) << 20;

std::string Payload(std::size_t size)
{
    std::string data(size, '\0');
    // The cast keeps the low byte, so the data starts 7, 138, 13 and repeats every 256 bytes.
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<char>(i * 131 + 7);
    return data;
}

const std::string& LargePayload()
{
    // Made at the first call and shared by all comparisons, which therefore write their output
    // elsewhere.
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
    // The benchmark's first argument is taken as the bytes handled in one iteration.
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
        // The order matters: the cipher is chosen without a key, its key length set, and only then
        // the key given. Padding is off because a padded decryption holds back the last block, and
        // Run would count too few bytes. Any failed step leaves ok false.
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
        // The output must already be as long as the input. Without padding only whole 8-byte
        // blocks come out, so an input of another length fails the comparison of the sizes.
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
    // Bytes 1 2 3 4 become 4 3 2 1; a rest of fewer than four bytes stays as it is. Swapping twice
    // gives the data back.
    for (std::size_t i = 0; i + 4 <= data.size(); i += 4) {
        std::swap(data[i], data[i + 3]);
        std::swap(data[i + 1], data[i + 2]);
    }
    return data;
}

// The comparisons mean nothing unless both sides compute the same function.
bool ReferencesAgree()
{
    // 4,096 bytes are 512 whole cipher blocks, so neither side needs padding.
    const std::string data = Payload(4096);
    std::string ours(data.size(), '\0');
    CBlowfish bf;
    bf.SetKey(kKey, kKeyLength);
    bf.EncryptBuffer(data.data(), ours.data(), static_cast<std::uint32_t>(data.size()), false);
    BlowfishContext reference(true);
    std::string theirs(data.size(), '\0');
    // The reference takes swapped input and its output is swapped back before it is compared with
    // ours.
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
    // The lengths are compared first, so that the bytes compared are ones both sides have written.
    if (mdLength != sizeof digest || std::memcmp(md, digest, sizeof digest) != 0)
        return false;

    CCrc32 crc(0xEDB88320);
    const uLong zlibCrc = crc32(0, Bytes(data), static_cast<uInt>(data.size()));
    // Calculate takes the start value from its caller and leaves out the final inversion; zlib's
    // crc32 does both itself, so the inversion is added here.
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
    // The buffer has room for the padded result, since the encryption below pads and works in
    // place; size remains the length of the input.
    std::string data = Payload(CBlowfish::GetPaddedLength(size, true));
    CBlowfish bf;
    bf.SetKey(kKey, kKeyLength);
    for (auto _ : state) {
        // Each iteration enciphers the output of the one before, which spares a copy that would be
        // timed as well.
        bf.EncryptBuffer(data.data(), data.data(), size, true);
        benchmark::ClobberMemory();
    }
    SetThroughput(state);
}
BENCHMARK(BM_BlowfishEncrypt)->Arg(64)->Arg(1 << 20);

static void BM_BlowfishDecrypt(benchmark::State& state)
{
    const auto size = static_cast<std::uint32_t>(state.range(0));
    // This was never enciphered, but any whole number of 8-byte blocks can be deciphered, and 1 <<
    // 20 is a multiple of 8.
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
    // The result is handed to DoNotOptimize so that the compiler cannot drop the call.
    for (auto _ : state)
        benchmark::DoNotOptimize(bf.SetKey(kKey, kKeyLength));
}
BENCHMARK(BM_BlowfishSetKey);

// Ours against the reference implementations on one large buffer, the two in turn.

static void BM_CompareMD5(benchmark::State& state)
{
    // Fetched before the comparison starts, so that making the 64 MiB is not part of the timed
    // work.
    const std::string& data = LargePayload();
    CMD5Digest digest;
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    paired::Compare(
        state, "MD5, 64 MiB", "OpenSSL", 0,
        [&] { benchmark::DoNotOptimize(digest.HashBuffer(data.data(), data.size())); },
        [&] {
            EVP_Digest(data.data(), data.size(), md, &length, EVP_md5(), nullptr);
            benchmark::DoNotOptimize(md);
        });
}

static void BM_CompareCrc32(benchmark::State& state)
{
    const std::string& data = LargePayload();
    CCrc32 crc(0xEDB88320);
    paired::Compare(
        state, "CRC-32, 64 MiB", "zlib", 1.0,
        [&] { benchmark::DoNotOptimize(crc.Calculate(data.data(), data.size(), 0xFFFFFFFF)); },
        [&] { benchmark::DoNotOptimize(crc32(0, Bytes(data), static_cast<uInt>(data.size()))); });
}

static void CompareBlowfish(benchmark::State& state, bool encrypt)
{
    const std::string& data = LargePayload();
    // Both sides write here, which keeps the shared payload unchanged and gives them the same
    // memory to fill.
    std::string out(data.size(), '\0');
    CBlowfish bf;
    bf.SetKey(kKey, kKeyLength);
    BlowfishContext cipher(encrypt);
    if (!cipher.ok) {
        // SkipWithError only marks the run as failed; the return is what keeps the unusable cipher
        // from being run.
        state.SkipWithError("OpenSSL Blowfish unavailable");
        return;
    }
    // 64 MiB fits both this type and the int that OpenSSL takes for a length.
    const auto size = static_cast<std::uint32_t>(data.size());
    paired::Compare(
        state, encrypt ? "Blowfish encrypt, 64 MiB" : "Blowfish decrypt, 64 MiB", "OpenSSL", 0,
        [&] {
            if (encrypt)
                bf.EncryptBuffer(data.data(), out.data(), size, false);
            else
                bf.DecryptBuffer(data.data(), out.data(), size);
            // Makes the compiler treat the written output as used, so the work cannot be left out.
            benchmark::ClobberMemory();
        },
        [&] {
            // The halves are not swapped here: the output then differs from ours, but the number
            // of blocks is the same, and swapping would add time that is not the cipher's.
            cipher.Run(data, out);
            benchmark::ClobberMemory();
        });
}

BENCHMARK(BM_CompareMD5)->Apply(paired::Setup);
BENCHMARK(BM_CompareCrc32)->Apply(paired::Setup);
// One function serves both directions; the captured name tells them apart in the results.
BENCHMARK_CAPTURE(CompareBlowfish, encrypt, true)->Apply(paired::Setup);
BENCHMARK_CAPTURE(CompareBlowfish, decrypt, false)->Apply(paired::Setup);

int main(int argc, char** argv)
{
    // Blowfish lives in the legacy provider from OpenSSL 3 on; the default one serves MD5.
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    // Once a provider is loaded explicitly, OpenSSL no longer loads the default one by itself, so
    // MD5 would be missing without this line.
    OSSL_PROVIDER* standard = OSSL_PROVIDER_load(nullptr, "default");
    const int result = paired::RunPairedBenchmarks(argc, argv, [&] {
        return legacy && standard && ReferencesAgree();
    });
    // Only after the run, since the ciphers and digests fetched in it come from these providers.
    OSSL_PROVIDER_unload(standard);
    OSSL_PROVIDER_unload(legacy);
    return result;
}
