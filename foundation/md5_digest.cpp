#include "foundation/md5_digest.h"

#include <cstring>

namespace {

// floor(|sin(i + 1)| * 2^32), the RFC's table T.
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee,
    0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be,
    0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa,
    0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c,
    0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05,
    0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039,
    0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1,
    0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left-rotation amounts, four per round.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

constexpr std::size_t kStreamBlock = 4096;

std::uint32_t RotateLeft(std::uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

void Transform(std::uint32_t state[4], const unsigned char block[64])
{
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        const unsigned char* p = block + 4 * i;
        x[i] = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
               (std::uint32_t(p[3]) << 24);
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int k;
        const int round = i / 16;
        if (round == 0) {
            f = (b & c) | (~b & d);
            k = i;
        } else if (round == 1) {
            f = (d & b) | (~d & c);
            k = (5 * i + 1) % 16;
        } else if (round == 2) {
            f = b ^ c ^ d;
            k = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            k = (7 * i) % 16;
        }
        const std::uint32_t rotated = b + RotateLeft(a + f + x[k] + kSine[i], kShift[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void Md5Init(MD5Context& ctx)
{
    ctx.state[0] = 0x67452301;
    ctx.state[1] = 0xefcdab89;
    ctx.state[2] = 0x98badcfe;
    ctx.state[3] = 0x10325476;
    ctx.count[0] = ctx.count[1] = 0;
}

void Md5Update(MD5Context& ctx, const unsigned char* input, std::size_t length)
{
    std::size_t index = (ctx.count[0] >> 3) & 0x3F;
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
    unsigned char bits[8];
    for (int i = 0; i < 8; ++i)
        bits[i] = static_cast<unsigned char>(ctx.count[i / 4] >> (8 * (i % 4)));
    static const unsigned char padding[64] = {0x80};
    const std::size_t index = (ctx.count[0] >> 3) & 0x3F;
    Md5Update(ctx, padding, index < 56 ? 56 - index : 120 - index);
    Md5Update(ctx, bits, 8);
    for (int i = 0; i < 16; ++i)
        digest[i] = static_cast<unsigned char>(ctx.state[i / 4] >> (8 * (i % 4)));
    std::memset(&ctx, 0, sizeof ctx);
}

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
    if (!buffer)
        return {};
    Update(buffer, length);
    return GetHexDigest();
}

std::string CMD5Digest::HashFile(const std::filesystem::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return {};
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
    Md5Init(m_context);
    char hex[33];
    FormatHex(m_digest, hex);
    return hex;
}

void CMD5Digest::GetDigest(unsigned char* digest)
{
    Md5Final(m_context, m_digest);
    Md5Init(m_context);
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
