/*
 * XORs a byte stream with a key stream made by combining one byte from each cyclic buffer. SetKey
 * must have filled the buffers before Process runs; the constructor does so for a non-empty key.
 * Buffer positions carry over between calls, so a stream may be processed in pieces.
 */
#include "import_v1/stream_scrambler.h"

#include "import_v1/server_file_key.h"

CStreamScrambler::CStreamScrambler(const std::string& key, uint32_t direction, uint32_t chaining)
    : m_nDirection(direction), m_nChaining(chaining)
{
    if (!key.empty())
        SetKey(key);
}

bool CStreamScrambler::SetKey(const std::string& key)
{
    // The expansion reads at least one key byte; an empty key has none.
    if (key.empty())
        return false;
    const size_t n = key.size();
    std::array<uint8_t, kExpandedKeyLength> expanded{};
    uint8_t accumulator = 0;
    // Arithmetic wraps modulo 256, and the key repeats when shorter than 72 bytes. For the key
    // "AB" the first round gives accumulator 65 * 157 = 221 and expanded byte 66 + 65 * 221 = 95.
    for (uint32_t i = 0; i < kExpandedKeyLength; ++i) {
        uint8_t c = static_cast<uint8_t>(key[i % n]);
        accumulator = static_cast<uint8_t>(accumulator + (c + i) * kServerKeyMultiplier);
        expanded[i] = static_cast<uint8_t>(static_cast<uint8_t>(key[(i + 1) % n]) + c * accumulator);
    }
    // With three buffers this is (72 - 3) / 3 = 23, so lengths 23, 24 and 25 use up the 72 bytes
    // exactly.
    const uint32_t baseLength = (kExpandedKeyLength - (m_nBuffers * (m_nBuffers - 1)) / 2) / m_nBuffers;
    if (baseLength == 0)
        return false;
    bool ok = true;
    uint32_t offset = 0;
    for (uint32_t i = 0; i < m_nBuffers; ++i) {
        // Init stands before && so that each buffer is tried even after one has refused.
        ok = m_buffers[i].Init(expanded.data() + offset, baseLength + i) && ok;
        offset += baseLength + i;
    }
    return ok;
}

void CStreamScrambler::SetPosition(uint64_t position)
{
    for (CCyclicKeyBuffer& buffer : m_buffers)
        buffer.SetPosition(position);
}

void CStreamScrambler::Reset()
{
    for (CCyclicKeyBuffer& buffer : m_buffers)
        buffer.Reset();
}

void CStreamScrambler::Process(uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        uint8_t key = 0;
        for (CCyclicKeyBuffer& buffer : m_buffers)
            key ^= buffer.Next();
        uint8_t stored = bytes[i];
        // Both directions chain on the scrambled byte: the one read here, the one produced below.
        // That keeps reader and writer in step.
        if (m_nDirection) {
            bytes[i] = stored ^ m_nLastRead ^ key;
            if (m_nChaining == 1)
                m_nLastRead = stored;
        } else {
            bytes[i] = stored ^ m_nLastWritten ^ key;
            if (m_nChaining == 1)
                m_nLastWritten = bytes[i];
        }
    }
}
