/*
 * Holds the size limits and palette helpers shared by the image codecs.
 */
#include "foundation/image_codec.h"

int CheckImageDimensions(uint64_t width, uint64_t height)
{
    if (width == 0 || height == 0)
        return kImageBadData;
    // The sides are tested first, so the product is formed only from limited values.
    if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels)
        return kImageTooLarge;
    return kImageOk;
}

int NearestPaletteIndex(const RgbQuad* palette, int count, int r, int g, int b)
{
    int best = 0;
    // Above the largest distance between 8-bit colours, 3 * 255 * 255 = 195075. Ties keep the
    // lower index.
    int bestDistance = 1 << 30;
    for (int i = 0; i < count; ++i) {
        int dr = palette[i].red - r;
        int dg = palette[i].green - g;
        int db = palette[i].blue - b;
        int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

void FillGreyPalette(ImagePalette& palette, int count, bool reservedIsGrey)
{
    for (int i = 0; i < count; ++i) {
        // Four entries give 0, 85, 170, 255; a single entry avoids dividing by zero.
        uint8_t v = uint8_t(count > 1 ? i * 255 / (count - 1) : 0);
        palette[i] = RgbQuad{v, v, v, reservedIsGrey ? v : uint8_t(0)};
    }
}
