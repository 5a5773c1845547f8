/*
 * Enciphers and deciphers buffers, texts, strings and files in 8-byte blocks, with a key worked
 * into the object's tables m_P and m_S. The file calls read the source whole, change it in memory
 * through EncryptBytes or DecryptBytes, and write the destination only when that succeeded. Calls
 * that take a key text set the key of the object itself, so EncryptBuffer and DecryptBuffer go on
 * with whichever key was set last, and one object cannot serve two keys at the same time.
 * Enciphering makes the plain form, ending in pad bytes; deciphering also takes a headed form that
 * stores its length.
 */
#include "foundation/blowfish.h"

#include "foundation/atomic_file.h"
#include "foundation/blowfish_tables.h"
#include "foundation/regular_file.h"
#include "foundation/unique_fd.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Files are read and enciphered a chunk at a time; every chunk but the last is whole blocks.
constexpr std::size_t kCipherChunkSize = 32768;

// Least significant byte first on any machine: 01 02 03 04 loads as 0x04030201. SetKey packs the
// key bytes the other way round.
std::uint32_t LoadWord(const unsigned char* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

void StoreWord(unsigned char* p, std::uint32_t value)
{
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
    p[2] = static_cast<unsigned char>(value >> 16);
    p[3] = static_cast<unsigned char>(value >> 24);
}

int FailWithCode(std::string* error, int code, const std::string& text)
{
    if (error)
        *error = text;
    return code;
}

std::string Quoted(const fs::path& path)
{
    return "\"" + path.string() + "\"";
}

// Expects errno from the call that just failed and takes it first, as building the text may change
// it.
int OpenFailure(const fs::path& path, std::string* error)
{
    int cause = errno;
    return FailWithCode(error, CBlowfish::MapFileError(cause),
                        "Cannot open " + Quoted(path) + ": " + std::strerror(cause));
}

// Reads the whole source, keeping room for one pad block so enciphering in place needs no
// second copy.
int ReadSource(const fs::path& path, std::string& data, std::string* error)
{
    int fd = OpenRegularFile(path);
    if (fd < 0)
        return OpenFailure(path, error);
    CUniqueFd file(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return OpenFailure(path, error);
    // A folder is given EISDIR by hand, so it is told like a failed open and comes out as
    // ErrAccessDenied.
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return OpenFailure(path, error);
    }
    try {
        data.clear();
        data.reserve(static_cast<std::size_t>(st.st_size) + CBlowfish::kBlockSize);
        char chunk[kCipherChunkSize];
        for (;;) {
            ssize_t n = ReadRetrying(fd, chunk, sizeof chunk);
            if (n < 0)
                return FailWithCode(error, CBlowfish::ErrFileGeneric,
                                    "Cannot read " + Quoted(path) + ": " + std::strerror(errno));
            if (n == 0)
                return CBlowfish::ErrNone;
            data.append(chunk, static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        return FailWithCode(error, CBlowfish::ErrOutOfMemory,
                            "Not enough memory to read " + Quoted(path));
    }
}

int WriteDestination(const fs::path& path, std::string_view data, std::string* error)
{
    // Cleared so that a failure that sets no errno becomes ErrFileGeneric and not the code of some
    // earlier error.
    errno = 0;
    std::string text;
    if (WriteFileAtomic(path, data, &text))
        return CBlowfish::ErrNone;
    int cause = errno;
    return FailWithCode(error, cause ? CBlowfish::MapFileError(cause) : CBlowfish::ErrFileGeneric,
                        text);
}

void DecryptRange(const CBlowfish& cipher, char* data, std::size_t length)
{
    // Blocks do not depend on each other, so going by chunks gives the same bytes as one call
    // would, and each n fits 32 bits even when length does not.
    for (std::size_t offset = 0; offset < length; offset += kCipherChunkSize) {
        auto n = static_cast<std::uint32_t>(std::min(kCipherChunkSize, length - offset));
        cipher.DecryptBuffer(data + offset, data + offset, n);
    }
}

// Headed form: the stored length must fit the enciphered bytes, and every byte it covers must
// lie in a whole block (a trailing partial block cannot be deciphered).
int DecipherHeaded(const CBlowfish& cipher, std::string& data, std::string_view& plain)
{
    const std::size_t stored = CBlowfish::GetHeaderLength(data.data(), CBlowfish::kHeaderSize);
    const std::size_t body = data.size() - CBlowfish::kHeaderSize;
    const std::size_t whole = body & ~std::size_t(7);
    // With 20 body bytes, 16 lie in whole blocks: a stored length of 14 passes, 18 runs into the
    // partial block, and 11 leaves 9 bytes over, more than one block. A refusal comes before data
    // is changed.
    if (stored > body || body - stored > CBlowfish::kBlockSize || stored > whole)
        return CBlowfish::ErrBadHeader;
    char* blocks = data.data() + CBlowfish::kHeaderSize;
    DecryptRange(cipher, blocks, whole);
    plain = std::string_view(blocks, stored);
    return CBlowfish::ErrNone;
}

// Plain form: whole blocks whose last one ends in 1 to 8 valid pad bytes; anything else means a
// wrong key or damaged data. The last block is checked on a copy first, so a refused buffer is
// left as it was.
int DecipherPlain(const CBlowfish& cipher, std::string& data, std::string_view& plain)
{
    // data must not be empty, or the last block would be looked for before its start; DecryptBytes
    // returns early in that case.
    if (data.size() % CBlowfish::kBlockSize != 0)
        return CBlowfish::ErrBadPadding;
    char lastBlock[CBlowfish::kBlockSize];
    cipher.DecryptBuffer(data.data() + data.size() - CBlowfish::kBlockSize, lastBlock,
                         CBlowfish::kBlockSize);
    const std::uint32_t pad = CBlowfish::GetPadCount(lastBlock, CBlowfish::kBlockSize);
    if (pad == 0)
        return CBlowfish::ErrBadPadding;
    DecryptRange(cipher, data.data(), data.size());
    plain = std::string_view(data.data(), data.size() - pad);
    return CBlowfish::ErrNone;
}

bool IsEmptyKey(const char* key)
{
    return !key || !*key;
}

} // namespace

CBlowfish::CBlowfish()
{
    // Defined contents before a key is set, so a missing SetKey is a wrong result, never UB.
    std::memcpy(m_P, kBlowfishInitP, sizeof m_P);
    std::memcpy(m_S, kBlowfishInitS, sizeof m_S);
}

// Starts again from the initial tables, so a new key does not build on the one before. A refused
// key leaves the tables as they were.
bool CBlowfish::SetKey(const void* key, std::uint32_t length)
{
    if (!key || length == 0)
        return false;
    const auto* k = static_cast<const unsigned char*>(key);
    std::memcpy(m_P, kBlowfishInitP, sizeof m_P);
    std::memcpy(m_S, kBlowfishInitS, sizeof m_S);
    std::uint32_t j = 0;
    for (std::uint32_t& p : m_P) {
        // The key bytes repeat without a break from word to word: a 3-byte key gives k0 k1 k2 k0,
        // then k1 k2 k0 k1.
        std::uint32_t word = 0;
        for (int b = 0; b < 4; ++b) {
            word = (word << 8) | k[j];
            j = (j + 1) % length;
        }
        p ^= word;
    }
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    // Each step enciphers the result of the one before with the tables as replaced so far, so the
    // order is fixed: m_P, then m_S, with left and right carried over between the loops. That is 9
    // + 512 = 521 blocks for each key set.
    for (std::uint32_t i = 0; i < 18; i += 2) {
        EncryptBlock(left, right);
        m_P[i] = left;
        m_P[i + 1] = right;
    }
    for (std::uint32_t i = 0; i < 1024; i += 2) {
        EncryptBlock(left, right);
        m_S[i] = left;
        m_S[i + 1] = right;
    }
    return true;
}

// Each byte of x picks from its own quarter of m_S: 0x01020304 takes the entries 1, 258, 515 and
// 772. The additions are modulo 2^32.
inline std::uint32_t CBlowfish::F(std::uint32_t x) const
{
    return ((m_S[x >> 24] + m_S[256 + ((x >> 16) & 0xFF)]) ^ m_S[512 + ((x >> 8) & 0xFF)]) +
           m_S[768 + (x & 0xFF)];
}

void CBlowfish::EncryptBlock(std::uint32_t& left, std::uint32_t& right) const
{
    std::uint32_t l = left;
    std::uint32_t r = right;
    // Two rounds per line, so the halves trade places without a swap.
    l ^= m_P[0];  r ^= F(l) ^ m_P[1];
    l ^= F(r) ^ m_P[2];  r ^= F(l) ^ m_P[3];
    l ^= F(r) ^ m_P[4];  r ^= F(l) ^ m_P[5];
    l ^= F(r) ^ m_P[6];  r ^= F(l) ^ m_P[7];
    l ^= F(r) ^ m_P[8];  r ^= F(l) ^ m_P[9];
    l ^= F(r) ^ m_P[10]; r ^= F(l) ^ m_P[11];
    l ^= F(r) ^ m_P[12]; r ^= F(l) ^ m_P[13];
    l ^= F(r) ^ m_P[14]; r ^= F(l) ^ m_P[15];
    l ^= F(r) ^ m_P[16];
    r ^= m_P[17];
    // The halves go out crossed, which lets DecryptBlock undo this with the same steps and m_P
    // read backwards.
    left = r;
    right = l;
}

void CBlowfish::DecryptBlock(std::uint32_t& left, std::uint32_t& right) const
{
    std::uint32_t l = left;
    std::uint32_t r = right;
    l ^= m_P[17]; r ^= F(l) ^ m_P[16];
    l ^= F(r) ^ m_P[15]; r ^= F(l) ^ m_P[14];
    l ^= F(r) ^ m_P[13]; r ^= F(l) ^ m_P[12];
    l ^= F(r) ^ m_P[11]; r ^= F(l) ^ m_P[10];
    l ^= F(r) ^ m_P[9];  r ^= F(l) ^ m_P[8];
    l ^= F(r) ^ m_P[7];  r ^= F(l) ^ m_P[6];
    l ^= F(r) ^ m_P[5];  r ^= F(l) ^ m_P[4];
    l ^= F(r) ^ m_P[3];  r ^= F(l) ^ m_P[2];
    l ^= F(r) ^ m_P[1];
    r ^= m_P[0];
    left = r;
    right = l;
}

// A final length grows by 1 to 8, so there is a pad byte to read back even after whole blocks: 13
// gives 16, and 16 gives 24. Otherwise it is only rounded up: 13 gives 16, and 16 stays 16.
std::uint32_t CBlowfish::GetPaddedLength(std::uint32_t length, bool final)
{
    if (final)
        return (length & ~std::uint32_t(7)) + kBlockSize;
    return (length + 7) & ~std::uint32_t(7);
}

// destination needs room for the padded length, which is returned. It may be the same buffer as
// source, since each block is copied out before its result is stored.
std::uint32_t CBlowfish::EncryptBuffer(const void* source, void* destination,
                                       std::uint32_t length, bool padFinal) const
{
    const std::uint32_t padded = GetPaddedLength(length, padFinal);
    const auto* in = static_cast<const unsigned char*>(source);
    auto* out = static_cast<unsigned char*>(destination);
    for (std::uint32_t offset = 0; offset < padded; offset += kBlockSize) {
        unsigned char block[kBlockSize];
        // With length 13, the block at 8 holds 5 data bytes and three bytes of value 3. With
        // length 16 and padFinal, the block at 16 holds no data and is eight bytes of value 8.
        const std::uint32_t data = std::min(kBlockSize, length - std::min(length, offset));
        if (data)
            std::memcpy(block, in + offset, data);
        std::memset(block + data, static_cast<int>(kBlockSize - data), kBlockSize - data);
        std::uint32_t left = LoadWord(block);
        std::uint32_t right = LoadWord(block + 4);
        EncryptBlock(left, right);
        StoreWord(out + offset, left);
        StoreWord(out + offset + 4, right);
    }
    return padded;
}

// Works in whole blocks: a length of 13 reads and writes 16 bytes, so both buffers must reach that
// far. Pad bytes stay in the result.
void CBlowfish::DecryptBuffer(const void* source, void* destination, std::uint32_t length) const
{
    const auto* in = static_cast<const unsigned char*>(source);
    auto* out = static_cast<unsigned char*>(destination);
    // Counted in 64 bits, since length + 7 could wrap in 32.
    const std::uint64_t blocks = (std::uint64_t(length) + 7) / 8;
    for (std::uint64_t i = 0; i < blocks; ++i) {
        std::uint32_t left = LoadWord(in + i * 8);
        std::uint32_t right = LoadWord(in + i * 8 + 4);
        DecryptBlock(left, right);
        StoreWord(out + i * 8, left);
        StoreWord(out + i * 8 + 4, right);
    }
}

// The last byte n tells how many pad bytes there are, and counts only if the n - 1 bytes before it
// are n as well: an end of 5 3 3 3 gives 3, an end of 5 2 3 gives 0.
std::uint32_t CBlowfish::GetPadCount(const void* buffer, std::uint32_t length)
{
    if (!buffer || length < kBlockSize)
        return 0;
    const auto* p = static_cast<const unsigned char*>(buffer);
    const std::uint32_t n = p[length - 1];
    if (n == 0 || n > kBlockSize)
        return 0;
    for (std::uint32_t i = length - n; i < length - 1; ++i) {
        if (p[i] != n)
            return 0;
    }
    return n;
}

// Without valid padding length comes back unchanged, so the result alone does not tell whether the
// key was right.
std::uint32_t CBlowfish::GetUnpaddedLength(const void* buffer, std::uint32_t length)
{
    return length - GetPadCount(buffer, length);
}

bool CBlowfish::RemovePadding(void* buffer, std::uint32_t length)
{
    if (!buffer || length < kBlockSize)
        return false;
    auto* p = static_cast<unsigned char*>(buffer);
    if (p[length - 1] == 0)
        return true;  // no pad bytes: the buffer already reads as a terminated text
    const std::uint32_t n = GetPadCount(buffer, length);
    if (n == 0)
        return false;
    // The pad bytes become zeros while the buffer keeps its length, so a text in it ends at the
    // first of them.
    std::memset(p + length - n, 0, n);
    return true;
}

bool CBlowfish::SetKeyText(const char* key)
{
    if (!key)
        return false;
    // Only the first 72 key bytes reach the schedule, so a longer text needs no more.
    return SetKey(key, static_cast<std::uint32_t>(::strnlen(key, 72)));
}

int CBlowfish::EncryptBytes(std::string& data, const char* key)
{
    if (!SetKeyText(key))
        return ErrEmptyKey;
    const std::size_t length = data.size();
    // An empty source gives an empty result; otherwise the last block carries 1 to 8 pad bytes.
    try {
        data.resize(length == 0 ? 0 : (length & ~std::size_t(7)) + kBlockSize);
    } catch (const std::bad_alloc&) {
        return ErrOutOfMemory;
    }
    // Only the last chunk is padded; padding an earlier one would write 8 bytes over the next
    // chunk before it was read. 40000 bytes go as 32768 and 7232, and the second grows to 7240,
    // which fills the 40008 made above.
    for (std::size_t offset = 0; offset < length; offset += kCipherChunkSize) {
        auto n = static_cast<std::uint32_t>(std::min(kCipherChunkSize, length - offset));
        EncryptBuffer(data.data() + offset, data.data() + offset, n, offset + n == length);
    }
    return ErrNone;
}

int CBlowfish::DecryptBytes(std::string& data, const char* key)
{
    if (!SetKeyText(key))
        return ErrEmptyKey;
    if (data.empty())
        return ErrNone;
    // The size is cut to kHeaderSize before the cast, so that data past 4 GiB does not turn into a
    // small length.
    const bool headed = HasHeader(data.data(),
                                  static_cast<std::uint32_t>(std::min<std::size_t>(data.size(), kHeaderSize)));
    std::string_view plain;
    const int code = headed ? DecipherHeaded(*this, data, plain) : DecipherPlain(*this, data, plain);
    if (code != ErrNone)
        return code;
    // plain points into data, so its offset is taken before data changes. The tail goes first, so
    // that erase moves only the plain bytes.
    const std::size_t offset = static_cast<std::size_t>(plain.data() - data.data());
    data.resize(offset + plain.size());
    data.erase(0, offset);
    return ErrNone;
}

int CBlowfish::EncryptFile(const fs::path& source, const fs::path& destination, const char* key,
                           std::string* error)
{
    if (IsEmptyKey(key))
        return FailWithCode(error, ErrEmptyKey, "The cipher key is empty.");
    std::string data;
    if (int code = ReadSource(source, data, error))
        return code;
    // ErrEmptyKey cannot come back here: the check above turns away the same keys that SetKeyText
    // would.
    if (EncryptBytes(data, key) == ErrOutOfMemory)
        return FailWithCode(error, ErrOutOfMemory,
                            "Not enough memory to encipher " + Quoted(source));
    return WriteDestination(destination, data, error);
}

int CBlowfish::DecryptFile(const fs::path& source, const fs::path& destination, const char* key,
                           std::string* error)
{
    if (IsEmptyKey(key))
        return FailWithCode(error, ErrEmptyKey, "The cipher key is empty.");
    std::string data;
    if (int code = ReadSource(source, data, error))
        return code;
    // A refused source returns before the write below, so the destination stays as it was.
    const int code = DecryptBytes(data, key);
    if (code == ErrBadHeader)
        return FailWithCode(error, ErrBadHeader,
                            "The length stored in " + Quoted(source) + " does not fit its contents.");
    if (code == ErrBadPadding)
        return FailWithCode(error, ErrBadPadding,
                            "Cannot decipher " + Quoted(source) + ": the key is wrong or the file is damaged.");
    return WriteDestination(destination, data, error);
}

// buffer must have room for GetPaddedLength(length, true) bytes, up to 8 more than length: a text
// of 16 bytes needs 24.
bool CBlowfish::EncryptText(void* buffer, std::uint32_t length, const char* key)
{
    if (!SetKeyText(key))
        return false;
    EncryptBuffer(buffer, buffer, length, true);
    return true;
}

// The pad bytes are neither checked nor taken off; a caller does that afterwards with
// RemovePadding or GetUnpaddedLength.
bool CBlowfish::DecryptText(void* buffer, std::uint32_t length, const char* key)
{
    if (!SetKeyText(key))
        return false;
    DecryptBuffer(buffer, buffer, length);
    return true;
}

bool CBlowfish::HasHeader(const void* buffer, std::uint32_t length)
{
    return buffer && length >= kHeaderSize &&
           std::memcmp(buffer, kHeaderMagic, kHeaderMagicLength) == 0;
}

// 0 stands both for a buffer that is too short and for a stored length of 0, so HasHeader has to
// be asked first. The value is only what the bytes claim; DecipherHeaded holds it against the real
// size.
std::uint32_t CBlowfish::GetHeaderLength(const void* buffer, std::uint32_t length)
{
    if (!buffer || length < kHeaderSize)
        return 0;
    return LoadWord(static_cast<const unsigned char*>(buffer) + kHeaderMagicLength);
}

// Takes an errno value; one that is not listed, 0 included, gives ErrFileGeneric.
int CBlowfish::MapFileError(int systemError)
{
    switch (systemError) {
    case ENOENT:
        return ErrFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return ErrBadPath;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return ErrAccessDenied;
    case EBUSY:
    case ETXTBSY:
        return ErrSharingViolation;
    default:
        return ErrFileGeneric;
    }
}
