/*
 * Computes one text value for a file: its CRC, its MD5 digest or its version. Compute rejects
 * anything but a regular file, then chooses the branch by mode and reports failures through
 * *error. The CRC is read here in blocks, while the other two values come from their own classes.
 */
#include "foundation/file_tool_values.h"

#include "foundation/crc.h"
#include "foundation/file_version_info.h"
#include "foundation/md5_digest.h"

#include <fstream>
#include <vector>

namespace {

constexpr std::uint32_t kZipPolynomial = 0xEDB88320;
constexpr size_t kBlockSize = 64 * 1024;

// The CRC of the ZIP format, read block by block so a cancel lands between blocks.
bool CrcOfFile(const std::filesystem::path& path, std::uint32_t* crc, const CancelFlag* cancel,
               bool* cancelled)
{
    // Failure to open, a read error and a cancel all return false; only *cancelled tells the last
    // one apart.
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    CCrc32 checksum(kZipPolynomial);
    std::vector<char> block(kBlockSize);
    std::uint32_t state = 0xFFFFFFFF;
    while (file) {
        if (IsCancelled(cancel)) {
            *cancelled = true;
            return false;
        }
        // The last read is usually short, and gcount gives what really arrived: 100000 bytes come
        // as 65536 and then 34464.
        file.read(block.data(), static_cast<std::streamsize>(block.size()));
        state = checksum.Continue(block.data(), static_cast<size_t>(file.gcount()));
    }
    // Reaching the end also sets the stream's fail bit, so only bad() shows a real read error.
    if (file.bad())
        return false;
    *crc = ~state;
    return true;
}

} // namespace

bool CFileToolValues::Compute(Mode mode, const std::filesystem::path& path, std::string* value,
                              std::string* error, const CancelFlag* cancel)
{
    const std::string cannotRead = "The file \"" + path.string() + "\" cannot be read.";
    std::error_code ec;
    // The error_code form reports a missing or unreachable path as false instead of throwing.
    // Folders are turned away here too.
    if (!std::filesystem::is_regular_file(path, ec)) {
        *error = cannotRead;
        return false;
    }
    if (mode == kCrc) {
        std::uint32_t crc = 0;
        bool cancelled = false;
        if (!CrcOfFile(path, &crc, cancel, &cancelled)) {
            *error = cancelled ? std::string() : cannotRead;
            return false;
        }
        *value = std::to_string(crc);
        return true;
    }
    if (mode == kMd5) {
        *value = CMD5Digest().HashFile(path);
        if (value->empty()) {
            *error = cannotRead;
            return false;
        }
        return true;
    }
    *value = GetVersionText(path);
    // Any mode other than kCrc and kMd5 ends here, and a missing version still counts as success.
    return true;
}

// The error text is dropped, so an empty result is the only sign of failure.
std::string CFileToolValues::CalculateCrc(const std::filesystem::path& path)
{
    std::string value;
    std::string error;
    return Compute(kCrc, path, &value, &error) ? value : std::string();
}

std::string CFileToolValues::CalculateMd5(const std::filesystem::path& path)
{
    return CMD5Digest().HashFile(path);
}

std::string CFileToolValues::GetVersionText(const std::filesystem::path& path)
{
    const std::string version = CFileVersionInfo().GetFileVersion(path);
    return version.empty() ? kNoVersion : version;
}
