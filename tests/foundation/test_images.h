#pragma once
// Small pictures made in code for the image tests.
#include "foundation/raster_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

// Every pixel tells its own position (up to 4096 x 4096), so that a crop can be checked exactly.
inline void MakeCoordinateImage(CRasterImage& image, uint32_t width, uint32_t height)
{
    ASSERT_EQ(image.Allocate(width, height, 24), kImageOk);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* p = image.GetPixels() + image.GetRowBytes() * y + x * 3;
            p[0] = uint8_t(x & 0xFF);
            p[1] = uint8_t(y & 0xFF);
            p[2] = uint8_t((x >> 8) << 4 | (y >> 8));
        }
}

// Slow gradients, which JPEG keeps close, steep enough across that a shifted crop shows.
inline void MakeGradientImage(CRasterImage& image, uint32_t width, uint32_t height)
{
    ASSERT_EQ(image.Allocate(width, height, 24), kImageOk);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* p = image.GetPixels() + image.GetRowBytes() * y + x * 3;
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(y * 255 / height);
            p[2] = 128;
        }
}

// A greyscale JPEG file, which the image writers here do not produce.
inline std::string GreyJpegBytes(uint32_t width, uint32_t height)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(width);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x)
            row[x] = JSAMPLE((x + y) & 0xFF);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

// A bottom-up, uncompressed Windows bitmap built byte by byte: the headers as given, a grey
// palette for depths up to 8 bits, and every pixel byte 0x12 (rows padded to 4 bytes). pixelRows
// limits the rows actually present, so that headers can promise more than the file holds.
inline std::string BmpBytes(int32_t width, int32_t height, int bitsPerPixel, uint32_t pixelRows)
{
    auto le = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(char((value >> (8 * i)) & 0xFF));
    };
    uint32_t colours = bitsPerPixel <= 8 ? 1u << bitsPerPixel : 0;
    uint32_t rowBytes = (uint32_t(width > 0 ? width : 0) * bitsPerPixel + 31) / 32 * 4;
    uint32_t offset = 14 + 40 + colours * 4;
    std::string out = "BM";
    le(out, offset + rowBytes * pixelRows, 4);
    le(out, 0, 4);
    le(out, offset, 4);
    le(out, 40, 4);
    le(out, uint32_t(width), 4);
    le(out, uint32_t(height), 4);
    le(out, 1, 2);
    le(out, uint32_t(bitsPerPixel), 2);
    le(out, 0, 4);                       // uncompressed
    le(out, rowBytes * pixelRows, 4);
    le(out, 3780, 4);
    le(out, 3780, 4);
    le(out, colours, 4);
    le(out, 0, 4);
    for (uint32_t i = 0; i < colours; ++i) {
        uint8_t grey = uint8_t(i * 255 / (colours - 1));
        le(out, grey | grey << 8 | grey << 16, 4);
    }
    out.append(size_t(rowBytes) * pixelRows, char(0x12));
    return out;
}
