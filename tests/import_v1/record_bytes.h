#pragma once
// Hand-laid archive bytes for the version-1.0 record tests, written without the archive class so
// that the fixtures check it rather than mirror it.
#include <cstdint>
#include <string>
#include <string_view>

class RecordBytes {
public:
    RecordBytes& Word(uint16_t value)
    {
        m_bytes += static_cast<char>(value & 0xFF);
        m_bytes += static_cast<char>(value >> 8);
        return *this;
    }
    RecordBytes& DWord(uint32_t value)
    {
        Word(static_cast<uint16_t>(value & 0xFFFF));
        return Word(static_cast<uint16_t>(value >> 16));
    }
    // A short text (below 255 bytes): one length byte, then the bytes.
    RecordBytes& Text(std::string_view text)
    {
        m_bytes += static_cast<char>(text.size());
        m_bytes += text;
        return *this;
    }
    // A new class tag with schema 1.
    RecordBytes& NewClass(std::string_view name)
    {
        Word(0xFFFF).Word(1).Word(static_cast<uint16_t>(name.size()));
        m_bytes += name;
        return *this;
    }
    RecordBytes& Raw(std::string_view bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};
