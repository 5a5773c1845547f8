// Enhanced metafiles: played by our own small player (emf_player.h), since no library on this
// system reads them; written as one device-independent bitmap stretched over the frame.
#include "foundation/emf_player.h"
#include "foundation/image_codec.h"

namespace {

constexpr uint32_t kEmfWriteHeaderBytes = 88;
constexpr uint32_t kEmfStretchFixedBytes = 80;
constexpr uint32_t kEmfEofBytes = 20;
constexpr size_t kBmpFileHeaderBytes = 14;
constexpr size_t kBmpInfoBytes = 40;

void PutEmf32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out += char(value >> (8 * i) & 0xFF);
}

} // namespace

int DecodeEmf(ImageBytes in, CRasterImage& image)
{
    return CEmfPlayer(in).Play(image);
}

int EncodeEmf(const CRasterImage& image, std::string& out)
{
    std::string bmp;
    int rc = EncodeBmp(image, ImageWriteOptions(), bmp);
    if (rc != kImageOk)
        return rc;
    const std::string info = bmp.substr(kBmpFileHeaderBytes, kBmpInfoBytes);
    const std::string bits = bmp.substr(kBmpFileHeaderBytes + kBmpInfoBytes);
    const uint32_t width = image.GetWidth(), height = image.GetHeight();
    const uint32_t stretchBytes = kEmfStretchFixedBytes + uint32_t(info.size() + bits.size());
    const uint32_t total = kEmfWriteHeaderBytes + stretchBytes + kEmfEofBytes;
    // A reference device of 72 pixels an inch, so that the frame reads back at the image's size.
    out.clear();
    for (uint32_t v : {1u, kEmfWriteHeaderBytes, 0u, 0u, width - 1, height - 1, 0u, 0u,
                       width * 2540 / 72, height * 2540 / 72, 0x464D4520u, 0x10000u, total, 3u, 1u, 0u,
                       0u, 0u, 720u, 720u, 254u, 254u})
        PutEmf32(out, v);
    for (uint32_t v : {81u, stretchBytes, 0u, 0u, width - 1, height - 1, 0u, 0u, 0u, 0u, width, height,
                       kEmfStretchFixedBytes, uint32_t(info.size()), kEmfStretchFixedBytes + uint32_t(info.size()),
                       uint32_t(bits.size()), 0u, 0xCC0020u, width, height})
        PutEmf32(out, v);
    out += info;
    out += bits;
    for (uint32_t v : {14u, kEmfEofBytes, 0u, 16u, kEmfEofBytes})
        PutEmf32(out, v);
    return kImageOk;
}
