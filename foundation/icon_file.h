#pragma once
// An icon file (".ico"): its directory and the image of each entry, as a program's icon
// resources store them (RT_ICON images, one RT_GROUP_ICON directory). Every entry is checked
// against the file, so a truncated or hostile file gives an error, never a read outside it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct IconImage {
    uint8_t width = 0;  // 0 stands for 256
    uint8_t height = 0; // 0 stands for 256
    uint8_t colorCount = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    std::string data; // a DIB without file header, or a PNG file
};

class CIconFile {
public:
    // More images than this are refused: no icon needs them, and each takes a resource id.
    static constexpr size_t kMaxImages = 256;
    static constexpr uint64_t kMaxFileSize = 64u * 1024 * 1024;

    CIconFile() = default;
    virtual ~CIconFile() = default;

    bool LoadFile(const std::filesystem::path& path, std::string* error = nullptr);
    // On failure the icon has no images.
    bool Parse(std::string_view bytes, std::string* error = nullptr);

    const std::vector<IconImage>& GetImages() const { return m_images; }

    // The RT_GROUP_ICON resource naming the images by the resource ids given, one per image in
    // image order (imageIds must hold as many ids as there are images).
    std::string BuildGroupResource(const std::vector<uint16_t>& imageIds) const;

private:
    std::vector<IconImage> m_images;
};
