/*
 * Computes MD5 over input that arrives in pieces of any size. Md5Update gathers bytes into 64-byte
 * blocks and passes each full one to Transform, which folds it into the four state words; Md5Final
 * adds the padding and length and writes out the digest. CMD5Digest wraps one such context, and
 * its text, buffer and stream calls all feed Update and end in GetHexDigest. Finishing wipes the
 * context, so it is initialised again each time before more input can come. CMD5Text keeps the
 * finished digest of a single text.
 */
#include "foundation/md5_digest.h"

#include "foundation/little_endian.h"
#include "foundation/regular_file.h"

#include <bit>
#include <cstring>

namespace {

// A multiple of the 64-byte block, so a full read after a Reset leaves no partial block in the
// context.
constexpr std::size_t kStreamBlock = 4096;

// n must lie between 1 and 31, since shifting a 32-bit value by 32 is undefined; the steps below
// use 4 to 23. Rotating 0x80000001 by 4 gives 0x00000018: the top bit comes back in as bit 3.
std::uint32_t RotateLeft(std::uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

// The four auxiliary functions of RFC 1321. F in a form with one operation fewer; G as a sum,
// valid because its two terms never share a set bit, so the halves can run in parallel.
std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return z ^ (x & (y ^ z)); }
std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & z) + (y & ~z); }
std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }

// One step: a = b + ((a + f(b, c, d) + word + constant) <<< shift). Written out 64 times below,
// with the sine constants and rotations as literals, so no step needs a table or a branch.
#define MD5_STEP(f, a, b, c, d, word, constant, shift)                   \
    a += f(b, c, d) + (word) + std::uint32_t(constant);                 \
    a = b + RotateLeft(a, shift)

// Folds one 64-byte block into the state. Each step overwrites one variable, and the roles rotate
// (a, d, c, b) instead of the values being moved, so the order of the steps matters.
void Transform(std::uint32_t state[4], const unsigned char* block)
{
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = LoadLe32(block + 4 * i);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];

    MD5_STEP(F, a, b, c, d, x[0], 0xd76aa478, 7);
    MD5_STEP(F, d, a, b, c, x[1], 0xe8c7b756, 12);
    MD5_STEP(F, c, d, a, b, x[2], 0x242070db, 17);
    MD5_STEP(F, b, c, d, a, x[3], 0xc1bdceee, 22);
    MD5_STEP(F, a, b, c, d, x[4], 0xf57c0faf, 7);
    MD5_STEP(F, d, a, b, c, x[5], 0x4787c62a, 12);
    MD5_STEP(F, c, d, a, b, x[6], 0xa8304613, 17);
    MD5_STEP(F, b, c, d, a, x[7], 0xfd469501, 22);
    MD5_STEP(F, a, b, c, d, x[8], 0x698098d8, 7);
    MD5_STEP(F, d, a, b, c, x[9], 0x8b44f7af, 12);
    MD5_STEP(F, c, d, a, b, x[10], 0xffff5bb1, 17);
    MD5_STEP(F, b, c, d, a, x[11], 0x895cd7be, 22);
    MD5_STEP(F, a, b, c, d, x[12], 0x6b901122, 7);
    MD5_STEP(F, d, a, b, c, x[13], 0xfd987193, 12);
    MD5_STEP(F, c, d, a, b, x[14], 0xa679438e, 17);
    MD5_STEP(F, b, c, d, a, x[15], 0x49b40821, 22);

    // The second round takes the words from 1 in steps of 5, modulo 16: 1, 6, 11, 0 and so on. The
    // third starts at 5 in steps of 3, the fourth at 0 in steps of 7, so each round uses each word
    // once.
    MD5_STEP(G, a, b, c, d, x[1], 0xf61e2562, 5);
    MD5_STEP(G, d, a, b, c, x[6], 0xc040b340, 9);
    MD5_STEP(G, c, d, a, b, x[11], 0x265e5a51, 14);
    MD5_STEP(G, b, c, d, a, x[0], 0xe9b6c7aa, 20);
    MD5_STEP(G, a, b, c, d, x[5], 0xd62f105d, 5);
    MD5_STEP(G, d, a, b, c, x[10], 0x02441453, 9);
    MD5_STEP(G, c, d, a, b, x[15], 0xd8a1e681, 14);
    MD5_STEP(G, b, c, d, a, x[4], 0xe7d3fbc8, 20);
    MD5_STEP(G, a, b, c, d, x[9], 0x21e1cde6, 5);
    MD5_STEP(G, d, a, b, c, x[14], 0xc33707d6, 9);
    MD5_STEP(G, c, d, a, b, x[3], 0xf4d50d87, 14);
    MD5_STEP(G, b, c, d, a, x[8], 0x455a14ed, 20);
    MD5_STEP(G, a, b, c, d, x[13], 0xa9e3e905, 5);
    MD5_STEP(G, d, a, b, c, x[2], 0xfcefa3f8, 9);
    MD5_STEP(G, c, d, a, b, x[7], 0x676f02d9, 14);
    MD5_STEP(G, b, c, d, a, x[12], 0x8d2a4c8a, 20);

    MD5_STEP(H, a, b, c, d, x[5], 0xfffa3942, 4);
    MD5_STEP(H, d, a, b, c, x[8], 0x8771f681, 11);
    MD5_STEP(H, c, d, a, b, x[11], 0x6d9d6122, 16);
    MD5_STEP(H, b, c, d, a, x[14], 0xfde5380c, 23);
    MD5_STEP(H, a, b, c, d, x[1], 0xa4beea44, 4);
    MD5_STEP(H, d, a, b, c, x[4], 0x4bdecfa9, 11);
    MD5_STEP(H, c, d, a, b, x[7], 0xf6bb4b60, 16);
    MD5_STEP(H, b, c, d, a, x[10], 0xbebfbc70, 23);
    MD5_STEP(H, a, b, c, d, x[13], 0x289b7ec6, 4);
    MD5_STEP(H, d, a, b, c, x[0], 0xeaa127fa, 11);
    MD5_STEP(H, c, d, a, b, x[3], 0xd4ef3085, 16);
    MD5_STEP(H, b, c, d, a, x[6], 0x04881d05, 23);
    MD5_STEP(H, a, b, c, d, x[9], 0xd9d4d039, 4);
    MD5_STEP(H, d, a, b, c, x[12], 0xe6db99e5, 11);
    MD5_STEP(H, c, d, a, b, x[15], 0x1fa27cf8, 16);
    MD5_STEP(H, b, c, d, a, x[2], 0xc4ac5665, 23);

    MD5_STEP(I, a, b, c, d, x[0], 0xf4292244, 6);
    MD5_STEP(I, d, a, b, c, x[7], 0x432aff97, 10);
    MD5_STEP(I, c, d, a, b, x[14], 0xab9423a7, 15);
    MD5_STEP(I, b, c, d, a, x[5], 0xfc93a039, 21);
    MD5_STEP(I, a, b, c, d, x[12], 0x655b59c3, 6);
    MD5_STEP(I, d, a, b, c, x[3], 0x8f0ccc92, 10);
    MD5_STEP(I, c, d, a, b, x[10], 0xffeff47d, 15);
    MD5_STEP(I, b, c, d, a, x[1], 0x85845dd1, 21);
    MD5_STEP(I, a, b, c, d, x[8], 0x6fa87e4f, 6);
    MD5_STEP(I, d, a, b, c, x[15], 0xfe2ce6e0, 10);
    MD5_STEP(I, c, d, a, b, x[6], 0xa3014314, 15);
    MD5_STEP(I, b, c, d, a, x[13], 0x4e0811a1, 21);
    MD5_STEP(I, a, b, c, d, x[4], 0xf7537e82, 6);
    MD5_STEP(I, d, a, b, c, x[11], 0xbd3af235, 10);
    MD5_STEP(I, c, d, a, b, x[2], 0x2ad7d2bb, 15);
    MD5_STEP(I, b, c, d, a, x[9], 0xeb86d391, 21);

    // The result is added to the old state, not stored over it, which chains this block to the
    // ones before.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

#undef MD5_STEP

void Md5Init(MD5Context& ctx)
{
    ctx.state[0] = 0x67452301;
    ctx.state[1] = 0xefcdab89;
    ctx.state[2] = 0x98badcfe;
    ctx.state[3] = 0x10325476;
    ctx.count[0] = ctx.count[1] = 0;
}

// Afterwards the buffer holds fewer than 64 bytes, and their number follows from the bit count
// alone. With 60 bytes held and 10 given, 4 complete the block and the other 6 start the next one.
void Md5Update(MD5Context& ctx, const unsigned char* input, std::size_t length)
{
    // Must be taken before the count is advanced: it is where the bytes already held end.
    std::size_t index = (ctx.count[0] >> 3) & 0x3F;
    // Added in 64 bits so that a carry out of the low word reaches the high one.
    const std::uint64_t bits = (std::uint64_t(ctx.count[1]) << 32 | ctx.count[0]) + (std::uint64_t(length) << 3);
    ctx.count[0] = static_cast<std::uint32_t>(bits);
    ctx.count[1] = static_cast<std::uint32_t>(bits >> 32);

    std::size_t used = 0;
    const std::size_t room = 64 - index;
    if (length >= room) {
        std::memcpy(ctx.buffer + index, input, room);
        Transform(ctx.state, ctx.buffer);
        for (used = room; used + 64 <= length; used += 64)
            Transform(ctx.state, input + used);
        index = 0;
    }
    if (length > used)
        std::memcpy(ctx.buffer + index, input + used, length - used);
}

void Md5Final(MD5Context& ctx, unsigned char digest[16])
{
    // The length is saved before padding, because Md5Update counts the padding bytes too. A 3-byte
    // message gives 0x18 followed by seven zeros.
    unsigned char bits[8];
    for (int i = 0; i < 8; ++i)
        bits[i] = static_cast<unsigned char>(ctx.count[i / 4] >> (8 * (i % 4)));
    static const unsigned char padding[64] = {0x80};
    const std::size_t index = (ctx.count[0] >> 3) & 0x3F;
    // Pads to 56 bytes modulo 64, leaving room for the 8 length bytes that complete the last
    // block. With 3 bytes held it adds 53; with 60 held the length no longer fits, so it adds 60
    // and runs into another block. At least the 0x80 byte is added.
    Md5Update(ctx, padding, index < 56 ? 56 - index : 120 - index);
    Md5Update(ctx, bits, 8);
    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<unsigned char>(ctx.state[i / 4] >> (8 * (i % 4)));
    std::memset(&ctx, 0, sizeof ctx);
}

// Each byte gives two digits, high half first, so 0x0a becomes "0a" and leading zeros are kept.
void FormatHex(const unsigned char digest[16], char out[33])
{
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        out[2 * i] = digits[digest[i] >> 4];
        out[2 * i + 1] = digits[digest[i] & 0xF];
    }
    out[32] = '\0';
}

} // namespace

CMD5Digest::CMD5Digest() : m_digest{}
{
    Md5Init(m_context);
}

std::string CMD5Digest::HashText(std::string_view text)
{
    Update(text.data(), text.size());
    return GetHexDigest();
}

std::string CMD5Digest::HashBuffer(const void* buffer, std::size_t length)
{
    // Returns before the context is touched, so bytes from earlier Update calls stay pending.
    if (!buffer)
        return {};
    Update(buffer, length);
    return GetHexDigest();
}

std::string CMD5Digest::HashFile(const std::filesystem::path& path)
{
    std::FILE* file = OpenRegularFileStream(path);
    if (!file)
        return {};
    // HashStream reports a read error as an empty string, so the file is closed on either outcome.
    std::string hex = HashStream(file);
    std::fclose(file);
    return hex;
}

std::string CMD5Digest::HashStream(std::FILE* file)
{
    Reset();
    unsigned char block[kStreamBlock];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0)
        Update(block, n);
    // A read error (a folder, a failing disk) must not pass for the digest of a shorter file.
    if (std::ferror(file)) {
        // Drops the bytes read so far, which would otherwise be part of the next digest.
        Reset();
        return {};
    }
    return GetHexDigest();
}

void CMD5Digest::Update(const void* buffer, std::size_t length)
{
    if (buffer)
        Md5Update(m_context, static_cast<const unsigned char*>(buffer), length);
}

std::string CMD5Digest::GetHexDigest()
{
    Md5Final(m_context, m_digest);
    // Md5Final leaves the context all zero, which is not MD5's starting state.
    Md5Init(m_context);
    char hex[33];
    FormatHex(m_digest, hex);
    return hex;
}

void CMD5Digest::GetDigest(unsigned char* digest)
{
    Md5Final(m_context, m_digest);
    Md5Init(m_context);
    // Even with a null target the running digest is finished and restarted.
    if (digest)
        std::memcpy(digest, m_digest, kDigestSize);
}

void CMD5Digest::Reset()
{
    Md5Init(m_context);
}

CMD5Text::CMD5Text(const char* text)
{
    SetText(text);
}

void CMD5Text::SetText(const char* text)
{
    // A null text leaves the old digits in place; this flag alone makes GetHexDigest return null.
    m_bValid = text != nullptr;
    if (!m_bValid)
        return;
    CMD5Digest digest;
    digest.Update(text, std::strlen(text));
    digest.GetDigest(m_digest);
    FormatHex(m_digest, m_szHexDigest);
}

const char* CMD5Text::GetHexDigest() const
{
    return m_bValid ? m_szHexDigest : nullptr;
}
