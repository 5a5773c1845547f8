#include "foundation/icon_file.h"

#include "foundation/atomic_file.h"

#include <system_error>

namespace {

constexpr uint64_t kDirectorySize = 6;
constexpr uint64_t kFileEntrySize = 16;
constexpr uint16_t kTypeIcon = 1;

uint16_t U16(std::string_view bytes, uint64_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

uint32_t U32(std::string_view bytes, uint64_t at)
{
    return U16(bytes, at) | (static_cast<uint32_t>(U16(bytes, at + 2)) << 16);
}

void PutU16(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool CIconFile::LoadFile(const std::filesystem::path& path, std::string* error)
{
    m_images.clear();
    std::error_code code;
    uint64_t size = std::filesystem::file_size(path, code);
    if (code)
        return Fail(error, "Cannot read " + path.string() + ": " + code.message());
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
    if (bytes.size() < kDirectorySize || U16(bytes, 0) != 0 || U16(bytes, 2) != kTypeIcon)
        return Fail(error, "not an icon file");
    uint16_t count = U16(bytes, 4);
    if (count == 0 || count > kMaxImages)
        return Fail(error, "an icon file holds 1 to 256 images, not " + std::to_string(count));
    if (kDirectorySize + count * kFileEntrySize > bytes.size())
        return Fail(error, "truncated icon directory");
    std::vector<IconImage> images;
    for (uint16_t i = 0; i < count; ++i) {
        uint64_t entry = kDirectorySize + i * kFileEntrySize;
        IconImage image;
        image.width = static_cast<uint8_t>(bytes[entry]);
        image.height = static_cast<uint8_t>(bytes[entry + 1]);
        image.colorCount = static_cast<uint8_t>(bytes[entry + 2]);
        image.planes = U16(bytes, entry + 4);
        image.bitCount = U16(bytes, entry + 6);
        uint64_t size = U32(bytes, entry + 8);
        uint64_t offset = U32(bytes, entry + 12);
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
    PutU16(group, 0);
    PutU16(group, kTypeIcon);
    PutU16(group, static_cast<uint32_t>(m_images.size()));
    for (size_t i = 0; i < m_images.size(); ++i) {
        const IconImage& image = m_images[i];
        group.push_back(static_cast<char>(image.width));
        group.push_back(static_cast<char>(image.height));
        group.push_back(static_cast<char>(image.colorCount));
        group.push_back('\0');
        PutU16(group, image.planes);
        PutU16(group, image.bitCount);
        uint32_t size = static_cast<uint32_t>(image.data.size());
        PutU16(group, size & 0xFFFF);
        PutU16(group, size >> 16);
        PutU16(group, imageIds.at(i));
    }
    return group;
}
