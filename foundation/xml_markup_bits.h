#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The '<' and '>' of a text as bits, sixty-four characters at a time. The parse asks for the next
// of either at ever later offsets: most answers then come from bits at hand, with no loop whose
// end the processor cannot foresee, and the text is read once, ahead of the tags that need it.
// Each block read is also looked through for a NUL byte, so that a text read from a file needs no
// pass of its own to find one.
class CXmlMarkupBits {
public:
    CXmlMarkupBits(const char* data, size_t length) : m_data(data), m_length(length) {}
    // The offset of the first '<' (or '>') at or after from, or npos.
    size_t NextLt(size_t from) { return Next<false>(from); }
    size_t NextGt(size_t from) { return Next<true>(from); }
    // Whether the text holds a NUL byte: the blocks read so far were looked through on the way,
    // the rest is now.
    bool HoldsNul()
    {
        CheckUpTo(m_length);
        return m_bNul;
    }

private:
    template <bool bGt>
    [[gnu::always_inline]] size_t Next(size_t from)
    {
        for (;;) {
            const size_t base = from & ~size_t{63};
            if (base != m_base) {
                if (base >= m_length)
                    return std::string::npos;
                Load(base);
            }
            const std::uint64_t bits = (bGt ? m_gt : m_lt) & (~std::uint64_t{0} << (from & 63));
            if (bits)
                return base + static_cast<size_t>(__builtin_ctzll(bits));
            from = base + 64;
        }
    }
    void Load(size_t base)
    {
        // Blocks the parse stepped over (a long comment, a long name) are looked through apart.
        CheckUpTo(base);
        m_base = base;
        m_lt = m_gt = 0;
        const char* block = m_data + base;
        size_t n = 0;
#if defined(__SSE2__)
        if (base + 64 <= m_length) {
            const __m128i lt = _mm_set1_epi8('<');
            const __m128i gt = _mm_set1_epi8('>');
            // The least byte in each lane: one step per sixteen characters, and a NUL is least.
            __m128i least = _mm_set1_epi8(-1);
            for (; n < 64; n += 16) {
                const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + n));
                m_lt |= static_cast<std::uint64_t>(static_cast<unsigned>(
                            _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lt))))
                        << n;
                m_gt |= static_cast<std::uint64_t>(static_cast<unsigned>(
                            _mm_movemask_epi8(_mm_cmpeq_epi8(chunk, gt))))
                        << n;
                least = _mm_min_epu8(least, chunk);
            }
            m_bNul |= _mm_movemask_epi8(_mm_cmpeq_epi8(least, _mm_setzero_si128())) != 0;
            m_checked = base + 64;
            return;
        }
#endif
        bool bNul = false;
        const size_t end = std::min<size_t>(64, m_length - base);
        for (; n < end; ++n) {
            m_lt |= std::uint64_t{block[n] == '<'} << n;
            m_gt |= std::uint64_t{block[n] == '>'} << n;
            bNul |= block[n] == '\0';
        }
        m_bNul |= bNul;
        // Only this block: without SSE2 every block comes this way, not just the last.
        m_checked = base + end;
    }
    // Looks through what lies between the blocks read and end.
    void CheckUpTo(size_t end)
    {
        if (end <= m_checked)
            return;
        m_bNul |= std::memchr(m_data + m_checked, 0, end - m_checked) != nullptr;
        m_checked = end;
    }

    const char* m_data;
    size_t m_length;
    size_t m_base = std::string::npos; // offset of the block whose bits are at hand
    std::uint64_t m_lt = 0;
    std::uint64_t m_gt = 0;
    size_t m_checked = 0; // the text up to here was looked through for a NUL
    bool m_bNul = false;
};
