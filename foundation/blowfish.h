#pragma once
// Blowfish (64-bit blocks, 16 rounds) in electronic-codebook mode with our pad rule, for buffers,
// texts and whole files. The class holds no key of its own: every key comes from the caller.
//
// Block layout: a block is 8 bytes; its left half is the little-endian word of bytes 0-3 and its
// right half the little-endian word of bytes 4-7. Published vectors, written big-endian, match
// once the four bytes of each half are reversed.
//
// Pad rule: a padded buffer ends in n bytes of value n, 1 <= n <= 8.
//
// Plain file form (written by EncryptFile): the enciphered blocks alone, the last one carrying the
// pad bytes. Headed file form (only read): "QMBlowfish", the unpadded length as a 32-bit
// little-endian word, then the enciphered blocks.
#include <cstdint>
#include <filesystem>
#include <string>

class CBlowfish {
public:
    // Results of the file operations.
    enum : int {
        ErrNone = 0,
        ErrFileNotFound = 1000,
        ErrFileGeneric = 1001,  // any other open failure, or a read or write that failed
        ErrAccessDenied = 1004,
        ErrOutOfMemory = 1012,
        ErrSharingViolation = 1014,
        ErrBadPath = 1019,
        ErrEmptyKey = 34001,    // the key text was null or empty
        ErrBadHeader = 34002,   // headed form: the stored length does not fit the file
        ErrBadPadding = 34003,  // plain form: not whole blocks or invalid pad bytes (wrong key?)
    };

    static constexpr std::uint32_t kBlockSize = 8;
    static constexpr char kHeaderMagic[] = "QMBlowfish";
    static constexpr std::uint32_t kHeaderMagicLength = 10;
    static constexpr std::uint32_t kHeaderSize = 14;  // magic and the 32-bit length

    CBlowfish();
    CBlowfish(const CBlowfish&) = delete;
    CBlowfish& operator=(const CBlowfish&) = delete;

    // Runs the key schedule over the key bytes, used cyclically; bytes beyond the 72nd have no
    // effect. An empty key is refused (false) and leaves the previous schedule in place.
    bool SetKey(const void* key, std::uint32_t length);

    void EncryptBlock(std::uint32_t& left, std::uint32_t& right) const;
    void DecryptBlock(std::uint32_t& left, std::uint32_t& right) const;

    // With the final flag: the length with its low three bits cleared, plus 8 (a whole multiple
    // of 8 gains a pad block). Without it: the next multiple of 8 at or above the length.
    static std::uint32_t GetPaddedLength(std::uint32_t length, bool final);

    // Enciphers GetPaddedLength(length, padFinal) bytes, padding the final partial block, and
    // returns that padded length. Source and destination may be the same buffer; the
    // destination (and, in place, the buffer) must hold the padded length.
    std::uint32_t EncryptBuffer(const void* source, void* destination, std::uint32_t length,
                                bool padFinal) const;
    // Deciphers (length + 7) / 8 whole blocks; the buffers must hold whole blocks.
    void DecryptBuffer(const void* source, void* destination, std::uint32_t length) const;

    // The pad count of a deciphered buffer, 0 when it ends in no valid pad bytes.
    static std::uint32_t GetPadCount(const void* buffer, std::uint32_t length);
    static std::uint32_t GetUnpaddedLength(const void* buffer, std::uint32_t length);
    // Checks the pad bytes and zeroes them in place, so the buffer reads as a zero-terminated
    // text. A last byte of 0 (no pad) is accepted unchanged. False leaves the buffer as it is.
    static bool RemovePadding(void* buffer, std::uint32_t length);

    // The file forms in memory, in place. EncryptBytes turns the bytes into the plain form;
    // DecryptBytes turns a headed or plain form into the deciphered bytes, and on failure leaves
    // them as they were. Results are codes of the list above.
    int EncryptBytes(std::string& data, const char* key);
    int DecryptBytes(std::string& data, const char* key);
    // Enciphers the source file into the destination in the plain form. The destination is
    // replaced only when the whole job succeeded. Returns one of the codes above; *error (when
    // given) gets a sentence naming the file. The key never appears in an error text.
    int EncryptFile(const std::filesystem::path& source, const std::filesystem::path& destination,
                    const char* key, std::string* error = nullptr);
    // Deciphers a headed or plain file into the destination. The destination is written only on
    // success, so a wrong key or damaged data never leaves deciphered garbage behind.
    int DecryptFile(const std::filesystem::path& source, const std::filesystem::path& destination,
                    const char* key, std::string* error = nullptr);

    // In place, with the key text (null or empty: nothing happens and the result is false).
    // EncryptText pads the final block; the buffer must hold GetPaddedLength(length, true).
    bool EncryptText(void* buffer, std::uint32_t length, const char* key);
    bool DecryptText(void* buffer, std::uint32_t length, const char* key);

    static bool HasHeader(const void* buffer, std::uint32_t length);
    // The stored unpadded length of a headed buffer, 0 when the buffer is shorter than a header.
    static std::uint32_t GetHeaderLength(const void* buffer, std::uint32_t length);

    // The code for a failed file open, from its errno value.
    static int MapFileError(int systemError);

private:
    std::uint32_t F(std::uint32_t x) const;
    bool SetKeyText(const char* key);

    std::uint32_t m_P[18];
    std::uint32_t m_S[1024];  // S0..S3 in one block, 256 words each
};
