#pragma once
// Reducing 24-bit colour to a palette of at most 256 entries.
#include "foundation/raster_image.h"

#include <cstddef>
#include <cstdint>

// Maps packed R, G, B pixels to palette indices and fills the palette; returns the entries used.
// An image with at most 256 colours keeps them exactly; others are reduced by median cut.
int QuantizeRgb(const uint8_t* rgb, size_t pixelCount, uint8_t* indices, ImagePalette& palette);

// Floyd-Steinberg dithering of packed R, G, B rows to the first count entries of palette.
void DitherToPalette(const uint8_t* rgb, uint32_t width, uint32_t height, const RgbQuad* palette, int count,
                     uint8_t* indices);
