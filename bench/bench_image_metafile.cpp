// Reading an enhanced metafile as a drawing program writes a banner (a page of 500 x 60 pixels
// with 2,000 shapes and a photograph stretched behind them) beside reading the same pixels as a
// PNG file, the usual form of a banner.
#include "foundation/atomic_file.h"
#include "foundation/raster_image.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 60;
constexpr int kShapes = 2000;

// Shifting out the low byte first gives the little-endian order metafiles use, whatever the host's
// own order is.
void Put32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char(value >> (8 * i) & 0xFF));
}

// The size field counts the whole record: 8 bytes of type and size, 4 per parameter, then the
// tail. Selecting an object with one parameter gives 12.
std::string Record(uint32_t type, const std::vector<uint32_t>& params, const std::string& tail = {})
{
    std::string out;
    Put32(out, type);
    Put32(out, uint32_t(8 + params.size() * 4 + tail.size()));
    for (uint32_t p : params)
        Put32(out, p);
    return out + tail;
}

std::string Photograph()
{
    // Bitmap rows are padded to a multiple of 4 bytes; 500 pixels of 3 bytes make 1500, which
    // needs no padding.
    const uint32_t stride = (kWidth * 3 + 3) / 4 * 4;
    std::string dib;
    // A 40-byte bitmap header: 0x180001 packs one plane and 24 bits per pixel, and the positive
    // height means the bottom row comes first.
    for (uint32_t v : {40u, uint32_t(kWidth), uint32_t(kHeight), 0x180001u, 0u, stride * kHeight, 0u, 0u, 0u, 0u})
        Put32(dib, v);
    for (int y = 0; y < kHeight; ++y) {
        std::string row(stride, '\0');
        for (int x = 0; x < kWidth; ++x) {
            row[x * 3] = char(x * 255 / kWidth);
            row[x * 3 + 1] = char(y * 255 / kHeight);
            row[x * 3 + 2] = char((x + y) & 0xFF);
        }
        dib += row;
    }
    return dib;
}

std::string Banner()
{
    // The offsets count from the record's start: 8 + 18 parameters * 4 = 80 for the bitmap header,
    // and 80 + 40 = 120 for the pixels. Adding a parameter would move both.
    std::string body = Record(81, {0, 0, kWidth - 1, kHeight - 1, 0, 0, 0, 0, kWidth, kHeight, 80, 40, 120,
                                   uint32_t(Photograph().size() - 40), 0, 0xCC0020, kWidth, kHeight},
                              Photograph());
    for (int i = 0; i < kShapes; ++i) {
        // The steps share no factor with the page's sides, so places repeat only after 1500
        // shapes; shape 100 lands at x 200, y 20.
        const uint32_t x = uint32_t(i * 37 % kWidth), y = uint32_t(i * 11 % kHeight);
        body += Record(39, {1, 0, uint32_t(i * 0x10307), 0});
        body += Record(37, {1});
        body += Record(i % 2 ? 42 : 43, {x, y, x + 12, y + 9});
        // A triangle with 16-bit points, each packed as x in the low half and y in the high half.
        body += Record(86, {0, 0, 0, 0, 3, y << 16 | x, y << 16 | (x + 8), (y + 8) << 16 | x});
    }
    body += Record(14, {0, 16, 20});
    // The frame is in hundredths of a millimetre, at the 72 dots per inch that 720 pixels over 254
    // mm give.
    std::string header = Record(1, {0, 0, kWidth - 1, kHeight - 1, 0, 0, kWidth * 2540 / 72, kHeight * 2540 / 72,
                                    0x464D4520, 0x10000, 0, 0, 2, 0, 0, 0, 720, 720, 254, 254});
    std::string file = header + body;
    const uint32_t size = uint32_t(file.size());
    // The file's total length belongs at byte 48 and is known only once the body is joined on.
    for (int i = 0; i < 4; ++i)
        file[48 + i] = char(size >> (8 * i) & 0xFF);
    return file;
}

void ReadEach(benchmark::State& state, const std::string& bytes)
{
    for (auto _ : state) {
        CRasterImage image;
        if (image.LoadMemory(bytes.data(), bytes.size()) != kImageOk)
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(image.GetPixels());
    }
}

void BM_EnhancedMetafileBanner(benchmark::State& state)
{
    // Static, so the banner is built once, outside the timed loop, however often the benchmark is
    // called.
    static const std::string emf = Banner();
    ReadEach(state, emf);
}
BENCHMARK(BM_EnhancedMetafileBanner)->Unit(benchmark::kMillisecond);

void BM_SameBannerAsPng(benchmark::State& state)
{
    // The PNG is made from the decoded metafile, so both benchmarks yield the same picture.
    static const std::string png = [] {
        const std::string emf = Banner();
        CRasterImage image;
        image.LoadMemory(emf.data(), emf.size());
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("bench_image_metafile_" + std::to_string(getpid()) + ".png");
        image.SaveFile(path.string(), kFormatPng);
        std::string bytes;
        ReadFileBytes(path, bytes);
        std::filesystem::remove(path);
        return bytes;
    }();
    ReadEach(state, png);
}
BENCHMARK(BM_SameBannerAsPng)->Unit(benchmark::kMillisecond);

} // namespace
