// Loads arbitrary bytes as an image: by content, as the two formats only a name can tell, and
// through the metafile and Photo CD readers, whose marks a mutation seldom makes.
#include "foundation/raster_image.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CRasterImage image;
    for (int format : {kFormatUnknown, kFormatTga, kFormatWbmp, kFormatWmf, kFormatEmf, kFormatPhotoCd}) {
        if (image.LoadMemory(data, size, true, format) != kImageOk)
            continue;
        std::vector<uint8_t> rgb;
        std::vector<uint8_t> alpha;
        image.GetRgbAlpha(rgb, alpha);
    }
    return 0;
}
