/*
 * Reads an icon file into memory and builds the matching group resource from it. LoadFile limits
 * the file size, reads the bytes and leaves the format checks to Parse, which fills m_images only
 * after every entry has passed. BuildGroupResource then writes those images' directory with
 * resource ids instead of file offsets.
 */
#include "foundation/icon_file.h"

#include "foundation/atomic_file.h"
#include "foundation/fail.h"
#include "foundation/little_endian.h"

#include <system_error>

namespace {

constexpr uint64_t kDirectorySize = 6;
constexpr uint64_t kFileEntrySize = 16;
constexpr uint16_t kTypeIcon = 1;

} // namespace

bool CIconFile::LoadFile(const std::filesystem::path& path, std::string* error)
{
    // Cleared here as well as in Parse, so that a file which cannot be read leaves no old images
    // behind.
    m_images.clear();
    std::error_code code;
    uint64_t size = std::filesystem::file_size(path, code);
    if (code)
        return Fail(error, "Cannot read " + path.string() + ": " + code.message());
    // Checked before the whole file is brought into memory.
    if (size > kMaxFileSize)
        return Fail(error, path.string() + " is too large to be an icon file");
    std::string bytes;
    if (!ReadFileBytes(path, bytes, error))
        return false;
    std::string parseError;
    if (Parse(bytes, &parseError))
        return true;
    return Fail(error, path.string() + ": " + parseError);
}

bool CIconFile::Parse(std::string_view bytes, std::string* error)
{
    m_images.clear();
    // The size test comes first, so the header fields are read only when they are there.
    if (bytes.size() < kDirectorySize || Le16At(bytes, 0) != 0 || Le16At(bytes, 2) != kTypeIcon)
        return Fail(error, "not an icon file");
    uint16_t count = Le16At(bytes, 4);
    if (count == 0 || count > kMaxImages)
        return Fail(error, "an icon file holds 1 to 256 images, not " + std::to_string(count));
    // Two images, for example, need 6 + 2 * 16 = 38 bytes before any image data.
    if (kDirectorySize + count * kFileEntrySize > bytes.size())
        return Fail(error, "truncated icon directory");
    std::vector<IconImage> images;
    for (uint16_t i = 0; i < count; ++i) {
        uint64_t entry = kDirectorySize + i * kFileEntrySize;
        IconImage image;
        image.width = static_cast<uint8_t>(bytes[entry]);
        image.height = static_cast<uint8_t>(bytes[entry + 1]);
        image.colorCount = static_cast<uint8_t>(bytes[entry + 2]);
        image.planes = Le16At(bytes, entry + 4);
        image.bitCount = Le16At(bytes, entry + 6);
        // Held in 64 bits so that offset + size cannot wrap: two large 32-bit values would
        // otherwise add up to a small, acceptable end.
        uint64_t size = Le32At(bytes, entry + 8);
        uint64_t offset = Le32At(bytes, entry + 12);
        if (size == 0 || offset + size > bytes.size())
            return Fail(error, "image " + std::to_string(i + 1) + " lies outside the icon file");
        image.data = std::string(bytes.substr(offset, size));
        images.push_back(std::move(image));
    }
    m_images = std::move(images);
    return true;
}

std::string CIconFile::BuildGroupResource(const std::vector<uint16_t>& imageIds) const
{
    std::string group;
    AppendLe16(group, 0);
    AppendLe16(group, kTypeIcon);
    AppendLe16(group, static_cast<uint32_t>(m_images.size()));
    for (size_t i = 0; i < m_images.size(); ++i) {
        const IconImage& image = m_images[i];
        group.push_back(static_cast<char>(image.width));
        group.push_back(static_cast<char>(image.height));
        group.push_back(static_cast<char>(image.colorCount));
        group.push_back('\0');
        AppendLe16(group, image.planes);
        AppendLe16(group, image.bitCount);
        uint32_t size = static_cast<uint32_t>(image.data.size());
        // The 32-bit size goes out as two halves, low half first: 70000 is written as 4464, then
        // 1.
        AppendLe16(group, size & 0xFFFF);
        AppendLe16(group, size >> 16);
        // The id takes 2 bytes where the file entry has a 4-byte offset, so an entry here is 14
        // bytes, not 16. at() throws when there are too few ids.
        AppendLe16(group, imageIds.at(i));
    }
    return group;
}
