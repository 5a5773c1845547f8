#pragma once
// MD5 digests (RFC 1321) of texts, buffers and files, as 32 lower-case hexadecimal digits.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// The RFC's context: state words, the message length in bits (low word first) and the bytes of
// the block not yet processed.
struct MD5Context {
    std::uint32_t state[4];
    std::uint32_t count[2];
    unsigned char buffer[64];
};

// One running digest. Every operation that finishes a digest starts a fresh one afterwards, so
// one object can digest one thing after another.
class CMD5Digest {
public:
    static constexpr std::size_t kDigestSize = 16;

    CMD5Digest();

    // Continue the current context (fresh unless Update was called) and finish it.
    std::string HashText(std::string_view text);
    std::string HashBuffer(const void* buffer, std::size_t length);  // empty for a null buffer
    // Empty when the file cannot be opened or read: a partial digest is never returned.
    std::string HashFile(const std::filesystem::path& path);
    // Starts afresh and digests the file from its current position to its end.
    std::string HashStream(std::FILE* file);

    void Update(const void* buffer, std::size_t length);  // a null buffer is ignored
    std::string GetHexDigest();
    void GetDigest(unsigned char* digest);  // 16 bytes; nothing is written for a null buffer
    void Reset();

private:
    MD5Context m_context;
    unsigned char m_digest[kDigestSize];
};

// The digest of one zero-terminated text, computed when the text is given.
class CMD5Text {
public:
    CMD5Text() = default;
    explicit CMD5Text(const char* text);
    virtual ~CMD5Text() = default;

    void SetText(const char* text);  // a null text clears the digest
    // The 32 hexadecimal digits, or null while no text was given.
    const char* GetHexDigest() const;

private:
    bool m_bValid = false;
    unsigned char m_digest[CMD5Digest::kDigestSize] = {};
    char m_szHexDigest[2 * CMD5Digest::kDigestSize + 1] = {};
};
