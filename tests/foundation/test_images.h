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

// An uncompressed Photoshop file built byte by byte: mode 3 (RGB) takes rgb as width x height
// R, G, B triples; modes 1 (grey) and 2 (indexed) take one byte a pixel, mode 2 with the colour
// map given as 256 R, G, B triples (missing entries black).
inline std::string PsdBytes(uint32_t width, uint32_t height, int mode, const std::vector<uint8_t>& pixels,
                            const std::vector<uint8_t>& paletteRgb = {})
{
    auto be = [](std::string& out, uint32_t value, int bytes) {
        for (int i = bytes - 1; i >= 0; --i)
            out.push_back(char((value >> (8 * i)) & 0xFF));
    };
    const int channels = mode == 3 ? 3 : 1;
    std::string out = "8BPS";
    be(out, 1, 2);
    out.append(6, '\0');
    be(out, uint32_t(channels), 2);
    be(out, height, 4);
    be(out, width, 4);
    be(out, 8, 2);
    be(out, uint32_t(mode), 2);
    if (mode == 2) {
        be(out, 768, 4);
        for (int channel = 0; channel < 3; ++channel)
            for (size_t i = 0; i < 256; ++i)
                out.push_back(char(i * 3 + channel < paletteRgb.size() ? paletteRgb[i * 3 + channel] : 0));
    } else {
        be(out, 0, 4);
    }
    be(out, 0, 4); // image resources
    be(out, 0, 4); // layers
    be(out, 0, 2); // raw
    const size_t count = size_t(width) * height;
    for (int channel = 0; channel < channels; ++channel)
        for (size_t i = 0; i < count; ++i)
            out.push_back(char(i * channels + channel < pixels.size() ? pixels[i * channels + channel] : 0));
    return out;
}

// A placeable Windows metafile of one inch by half an inch: its left half a red rectangle, its
// right half a blue one, no outlines.
inline std::string WmfBytes()
{
    std::string records;
    auto word = [](std::string& out, uint32_t value) {
        out.push_back(char(value & 0xFF));
        out.push_back(char(value >> 8 & 0xFF));
    };
    auto record = [&](uint16_t function, std::vector<uint16_t> params) {
        const uint32_t words = 3 + uint32_t(params.size());
        word(records, words & 0xFFFF);
        word(records, words >> 16);
        word(records, function);
        for (uint16_t p : params)
            word(records, p);
    };
    record(0x0103, {8});                    // anisotropic mapping
    record(0x020B, {0, 0});                 // window origin
    record(0x020C, {720, 1440});            // window extent, y then x
    record(0x02FC, {0, 0x00FF, 0x0000, 0}); // solid red brush
    record(0x02FC, {0, 0x0000, 0x00FF, 0}); // solid blue brush
    record(0x02FA, {5, 0, 0, 0, 0});        // no pen
    record(0x012D, {2});
    record(0x012D, {0});
    record(0x041B, {720, 720, 0, 0});       // bottom, right, top, left
    record(0x012D, {1});
    record(0x041B, {720, 1440, 0, 720});
    record(0x0000, {});
    std::string header;
    const uint16_t placeable[] = {0xCDD7, 0x9AC6, 0, 0, 0, 1440, 720, 1440, 0, 0};
    uint16_t checksum = 0;
    for (uint16_t w : placeable) {
        word(header, w);
        checksum ^= w;
    }
    word(header, checksum);
    const uint32_t totalWords = 9 + uint32_t(records.size() / 2);
    for (uint32_t w : {1u, 9u, 0x0300u, totalWords & 0xFFFF, totalWords >> 16, 3u, 8u, 0u, 0u})
        word(header, w);
    return header + records;
}

// A Photo CD image pack: the identifying header and a 768 x 512 base image whose upper half has
// luma 0x40 and lower half 0xC0, all neutral chroma (grey when read).
inline std::string PhotoCdBytes()
{
    std::string out(0xC0000, '\0');
    out.replace(0x800, 7, "PCD_IPI");
    size_t at = 0x30000;
    for (int y = 0; y < 512; y += 2) {
        out.replace(at, 1536, 1536, char(y < 256 ? 0x40 : 0xC0));
        out.replace(at + 1536, 384, 384, char(156));
        out.replace(at + 1920, 384, 384, char(137));
        at += 2304;
    }
    return out;
}

// One record of an enhanced metafile: its type, its size and its 32-bit parameters, then any
// bytes that follow them.
inline std::string EmfRecord(uint32_t type, std::vector<int32_t> params, const std::string& tail = {})
{
    std::string out;
    auto put = [&out](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            out.push_back(char(value >> (8 * i) & 0xFF));
    };
    put(type);
    put(uint32_t(8 + params.size() * 4 + tail.size()));
    for (int32_t p : params)
        put(uint32_t(p));
    return out + tail;
}

// An enhanced metafile of width x height pixels at 72 an inch (its reference device too, so that
// logical units are pixels until a record maps them), with a table of 8 objects, the records
// given and an end record.
inline std::string EmfFile(int width, int height, const std::vector<std::string>& records)
{
    std::string body;
    for (const std::string& r : records)
        body += r;
    body += EmfRecord(14, {0, 16, 20});
    const int frameX = width * 2540 / 72, frameY = height * 2540 / 72;
    std::string header = EmfRecord(1, {0, 0, width - 1, height - 1, 0, 0, frameX, frameY, 0x464D4520, 0x10000,
                                       0, int32_t(records.size() + 2), 8, 0, 0, 0, 720, 720, 254, 254});
    const uint32_t total = uint32_t(header.size() + body.size());
    for (int i = 0; i < 4; ++i)
        header[48 + i] = char(total >> (8 * i) & 0xFF);
    return header + body;
}

// A banner of one inch by half an inch drawn as an enhanced metafile: its left half a red
// rectangle, its right half a blue ellipse on white, no outlines.
inline std::string EmfBytes()
{
    return EmfFile(72, 36, {EmfRecord(39, {1, 0, 0x0000FF, 0}), EmfRecord(39, {2, 0, 0xFF0000, 0}),
                            EmfRecord(37, {int32_t(0x80000008)}), EmfRecord(37, {1}),
                            EmfRecord(43, {0, 0, 36, 36}), EmfRecord(37, {2}), EmfRecord(42, {36, 0, 72, 36})});
}
