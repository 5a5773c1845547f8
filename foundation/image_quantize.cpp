/*
 * Maps 24-bit pixels to palette indices in two ways. QuantizeRgb makes the palette itself: if
 * TryExactPalette finds more than 256 colours, it counts the pixels in coarse bins, lets MedianCut
 * divide the used bins into boxes and averages each box into one entry. DitherToPalette takes a
 * finished palette and spreads each pixel's error to its neighbours. Outside the exact case, both
 * look colours up by BinOf, so colours that share a bin get the same index.
 */
#include "foundation/image_quantize.h"

#include "foundation/image_codec.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kBins = 32768; // 5 bits per channel

// Drops the low 3 bits of each channel and packs the rest: (255, 128, 8) gives 31 << 10 | 16 << 5
// | 1 = 32257.
int BinOf(int r, int g, int b)
{
    return (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
}

int Channel(int bin, int channel)
{
    return (bin >> (10 - 5 * channel)) & 31;
}

// Exact palette of an image with at most 256 colours; false when it has more.
bool TryExactPalette(const uint8_t* rgb, size_t pixelCount, uint8_t* indices, ImagePalette& palette, int& used)
{
    std::unordered_map<uint32_t, uint8_t> seen;
    for (size_t i = 0; i < pixelCount; ++i) {
        const uint8_t* p = rgb + i * 3;
        uint32_t key = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        auto it = seen.find(key);
        if (it == seen.end()) {
            // Tested only for a new colour, so exactly 256 colours pass and the last index, 255,
            // still fits uint8_t. On false, indices is partly written; QuantizeRgb then fills it
            // anew.
            if (seen.size() == 256)
                return false;
            uint8_t index = uint8_t(seen.size());
            palette[index] = RgbQuad{p[2], p[1], p[0], 0};
            it = seen.emplace(key, index).first;
        }
        indices[i] = it->second;
    }
    used = int(seen.size());
    return true;
}

// sum adds up the full 8-bit channel values of a bin's pixels, so the averaged palette is finer
// than the 5-bit bins.
struct Histogram {
    std::vector<uint32_t> count = std::vector<uint32_t>(kBins);
    std::vector<uint64_t> sum[3] = {std::vector<uint64_t>(kBins), std::vector<uint64_t>(kBins),
                                    std::vector<uint64_t>(kBins)};
};

// pixels must stay equal to the sum of the histogram counts of bins: MedianCut chooses by it and
// QuantizeRgb divides by it.
struct Box {
    std::vector<int> bins;
    uint64_t pixels = 0;
};

// The box must hold at least one bin, since both iterators are dereferenced. On a tie the earlier
// channel wins.
int WidestChannel(const Box& box)
{
    int best = 0;
    int bestRange = -1;
    for (int c = 0; c < 3; ++c) {
        auto [lo, hi] = std::minmax_element(box.bins.begin(), box.bins.end(),
                                            [c](int a, int b) { return Channel(a, c) < Channel(b, c); });
        int range = Channel(*hi, c) - Channel(*lo, c);
        if (range > bestRange) {
            bestRange = range;
            best = c;
        }
    }
    return best;
}

// Splits at the pixel-weighted median of the widest channel.
Box SplitBox(Box& box, const Histogram& hist)
{
    int c = WidestChannel(box);
    std::sort(box.bins.begin(), box.bins.end(), [c](int a, int b) { return Channel(a, c) < Channel(b, c); });
    uint64_t half = box.pixels / 2;
    uint64_t running = 0;
    size_t cut = 1;
    // Moves the cut up until the bins below it hold at least half of the pixels. Counts of 5, 1, 1
    // and 3 give half = 5, so the cut stays at 1.
    for (; cut < box.bins.size(); ++cut) {
        running += hist.count[box.bins[cut - 1]];
        if (running >= half)
            break;
    }
    // When the last bin holds more than half of the pixels, cut can run up to the size. The limit
    // leaves that bin to the upper box, so with two or more bins neither part is empty.
    cut = std::min(cut, box.bins.size() - 1);
    Box upper;
    upper.bins.assign(box.bins.begin() + long(cut), box.bins.end());
    box.bins.resize(cut);
    upper.pixels = 0;
    for (int bin : upper.bins)
        upper.pixels += hist.count[bin];
    box.pixels -= upper.pixels;
    return upper;
}

std::vector<Box> MedianCut(const Histogram& hist)
{
    std::vector<Box> boxes(1);
    for (int bin = 0; bin < kBins; ++bin) {
        if (hist.count[bin]) {
            boxes[0].bins.push_back(bin);
            boxes[0].pixels += hist.count[bin];
        }
    }
    while (boxes.size() < 256) {
        // A box with a single bin can't be split and counts as 0, so it comes out on top only when
        // no box can be split any more.
        auto it = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            return (a.bins.size() > 1 ? a.pixels : 0) < (b.bins.size() > 1 ? b.pixels : 0);
        });
        if (it->bins.size() < 2)
            break;
        // SplitBox must finish before push_back, which may move the boxes and invalidate the
        // iterator.
        Box upper = SplitBox(*it, hist);
        boxes.push_back(std::move(upper));
    }
    return boxes;
}

} // namespace

int QuantizeRgb(const uint8_t* rgb, size_t pixelCount, uint8_t* indices, ImagePalette& palette)
{
    int used = 0;
    if (TryExactPalette(rgb, pixelCount, indices, palette, used))
        return used;
    Histogram hist;
    for (size_t i = 0; i < pixelCount; ++i) {
        const uint8_t* p = rgb + i * 3;
        int bin = BinOf(p[0], p[1], p[2]);
        ++hist.count[bin];
        for (int c = 0; c < 3; ++c)
            hist.sum[c][bin] += p[c];
    }
    std::vector<Box> boxes = MedianCut(hist);
    for (size_t n = 0; n < boxes.size(); ++n) {
        uint64_t sums[3] = {0, 0, 0};
        for (int bin : boxes[n].bins)
            for (int c = 0; c < 3; ++c)
                sums[c] += hist.sum[c][bin];
        uint64_t count = std::max<uint64_t>(boxes[n].pixels, 1);
        palette[n] = RgbQuad{uint8_t(sums[2] / count), uint8_t(sums[1] / count), uint8_t(sums[0] / count), 0};
    }
    std::vector<uint8_t> lut(kBins);
    for (size_t n = 0; n < boxes.size(); ++n)
        for (int bin : boxes[n].bins)
            lut[bin] = uint8_t(n);
    for (size_t i = 0; i < pixelCount; ++i) {
        const uint8_t* p = rgb + i * 3;
        indices[i] = lut[BinOf(p[0], p[1], p[2])];
    }
    return int(boxes.size());
}

void DitherToPalette(const uint8_t* rgb, uint32_t width, uint32_t height, const RgbQuad* palette, int count,
                     uint8_t* indices)
{
    // -1 marks a bin not searched yet. The first colour met in a bin settles the entry for later
    // ones, which saves a palette search for each pixel.
    std::vector<int16_t> nearest(kBins, -1);
    // Errors of this row and the next, with one spare pixel on each side.
    std::vector<int> errors[2] = {std::vector<int>((width + 2) * 3), std::vector<int>((width + 2) * 3)};
    for (uint32_t y = 0; y < height; ++y) {
        std::vector<int>& cur = errors[y % 2];
        std::vector<int>& next = errors[(y + 1) % 2];
        // The two buffers swap roles on each row, so next still holds the errors of a row already
        // done.
        std::fill(next.begin(), next.end(), 0);
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = rgb + (size_t(y) * width + x) * 3;
            int v[3];
            // Errors are stored in sixteenths. Without the clamp a value such as 300 would give
            // 300 >> 3 = 37, which overflows the 5 bits BinOf has for a channel.
            for (int c = 0; c < 3; ++c)
                v[c] = std::clamp(p[c] + cur[(x + 1) * 3 + c] / 16, 0, 255);
            int bin = BinOf(v[0], v[1], v[2]);
            if (nearest[bin] < 0)
                nearest[bin] = int16_t(NearestPaletteIndex(palette, count, v[0], v[1], v[2]));
            const RgbQuad& q = palette[nearest[bin]];
            indices[size_t(y) * width + x] = uint8_t(nearest[bin]);
            int err[3] = {v[0] - q.red, v[1] - q.green, v[2] - q.blue};
            // The shares 7, 3, 5 and 1 add up to the 16 divided by above. Because of the spare
            // pixel, x + 1 is this column, so the edge columns need no tests.
            for (int c = 0; c < 3; ++c) {
                cur[(x + 2) * 3 + c] += err[c] * 7;
                next[x * 3 + c] += err[c] * 3;
                next[(x + 1) * 3 + c] += err[c] * 5;
                next[(x + 2) * 3 + c] += err[c];
            }
        }
    }
}
