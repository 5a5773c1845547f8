#pragma once
// Scrambles or descrambles a byte stream with three cyclic key buffers (23, 24 and 25 bytes
// expanded from a key text), optionally chaining each byte to the one before it. With chaining
// off scrambling and descrambling are the same operation and the key stream repeats every
// 13,800 bytes.
#include "import_v1/cyclic_key_buffer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class CStreamScrambler {
public:
    static constexpr uint32_t kBufferCount = 3;
    static constexpr uint32_t kExpandedKeyLength = 72;

    // direction: non-zero descrambles data that is read, 0 scrambles data that is written.
    // A non-empty key is set at once.
    CStreamScrambler(const std::string& key, uint32_t direction, uint32_t chaining);

    // Expands the key into the three buffers; false when the key is empty or the buffers already
    // hold a key.
    bool SetKey(const std::string& key);
    void SetDirection(uint32_t direction) { m_nDirection = direction; }
    void SetChaining(uint32_t chaining) { m_nChaining = chaining; }
    bool IsChaining() const { return m_nChaining == 1; }
    // Aligns every buffer with the stream position (position modulo its length).
    void SetPosition(uint64_t position);
    void Reset();
    // Scrambles or descrambles the bytes in place.
    void Process(uint8_t* bytes, size_t count);

private:
    uint32_t m_nBuffers = kBufferCount;
    std::array<CCyclicKeyBuffer, kBufferCount> m_buffers;
    uint32_t m_nDirection;
    uint32_t m_nChaining;
    uint8_t m_nLastRead = 0;
    uint8_t m_nLastWritten = 0;
};
