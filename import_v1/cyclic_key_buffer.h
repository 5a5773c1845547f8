#pragma once
// A byte sequence read cyclically: the key stream of one lane of the server-file scrambler.
#include <cstddef>
#include <cstdint>
#include <vector>

class CCyclicKeyBuffer {
public:
    // Takes the bytes when the buffer has none yet; false, changing nothing, when it has some.
    bool Init(const uint8_t* bytes, uint32_t length);
    // The byte at the position; the position then advances, back to 0 after the last byte. An
    // empty buffer gives 0.
    uint8_t Next();
    // Sets the position to p modulo the length and returns p divided by the length (0 for an
    // empty buffer).
    uint64_t SetPosition(uint64_t p);
    void Reset() { m_nPosition = 0; }

    uint32_t GetLength() const { return static_cast<uint32_t>(m_bytes.size()); }
    uint32_t GetPosition() const { return m_nPosition; }

private:
    std::vector<uint8_t> m_bytes;
    uint32_t m_nPosition = 0;
};
