/*
 * Sums bytes into a running register, at one of three widths, from memory, an open stream or a
 * whole file. The file call opens the path and passes the stream to the block reader, which feeds
 * each block to the virtual Calculate with the stored value as its start. Neither call resets the
 * register, so a second file summed with the same object carries on from the first.
 */
#include "foundation/checksum.h"

#include "foundation/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>
#include <vector>

namespace {

constexpr std::uint32_t kFileBlockSize = 2048;

// Sum sets the modulus, as the start and every step are cut to its width. With 8 bits, 0xFFFFFFFF
// starts as 0xFF and adding byte 2 gives 0x01. A null buffer adds nothing.
template <typename Sum>
std::uint32_t AddBytes(const void* buffer, std::size_t length, std::uint32_t initial)
{
    auto sum = static_cast<Sum>(initial);
    const auto* p = static_cast<const unsigned char*>(buffer);
    for (std::size_t i = 0; p && i < length; ++i)
        sum = static_cast<Sum>(sum + p[i]);
    return sum;
}

} // namespace

std::uint32_t CChecksum::Continue(const void* buffer, std::size_t length)
{
    return Calculate(buffer, length, m_nValue);
}

std::uint32_t CChecksum::ComputeFileChecksum(const std::filesystem::path& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenRegularFileStream(path), &std::fclose);
    if (!file)
        throw std::filesystem::filesystem_error("Cannot open", path,
                                                std::error_code(errno, std::generic_category()));
    try {
        // No byte limit: a file beyond 4 GB is checksummed whole.
        return ComputeStreamChecksum(file.get(), UINT64_MAX, kFileBlockSize);
    } catch (const std::system_error& e) {
        throw std::filesystem::filesystem_error("Cannot read", path, e.code());
    }
}

std::uint32_t CChecksum::ComputeStreamChecksum(std::FILE* file, std::uint64_t maximum,
                                               std::uint32_t blockSize)
{
    const auto block = static_cast<std::uint32_t>(std::min<std::uint64_t>(blockSize, maximum));
    if (block == 0)
        return ~m_nValue;  // nothing may be read; a zero block would never reach the end
    std::vector<unsigned char> buffer(block);
    std::uint64_t remaining = maximum;
    for (;;) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(block, remaining));
        const std::size_t got = std::fread(buffer.data(), 1, wanted, file);
        // Tested before the sum, so a failed block never reaches the register.
        if (std::ferror(file))
            throw std::system_error(errno ? errno : EIO, std::generic_category(), "Cannot read");
        Calculate(buffer.data(), got, m_nValue);
        remaining -= got;
        // A short read now means the end: 5000 bytes arrive as 2048, 2048 and 904. The complement
        // covers all 32 bits, so an 8-bit register of 0x01 returns 0xFFFFFFFE.
        if (got < wanted || remaining == 0)
            return ~m_nValue;
    }
}

std::uint32_t CChecksum8::Calculate(const void* buffer, std::size_t length, std::uint32_t initial)
{
    return m_nValue = AddBytes<std::uint8_t>(buffer, length, initial);
}

std::uint32_t CChecksum16::Calculate(const void* buffer, std::size_t length, std::uint32_t initial)
{
    return m_nValue = AddBytes<std::uint16_t>(buffer, length, initial);
}

std::uint32_t CChecksum32::Calculate(const void* buffer, std::size_t length, std::uint32_t initial)
{
    return m_nValue = AddBytes<std::uint32_t>(buffer, length, initial);
}
