/*
 * Resizes interleaved 8-bit channel data. ResampleChannels passes the nearest filter to
 * ResampleNearest, which copies one source pixel for each destination pixel. For the other filters
 * Contributions turns Kernel and Support into a weight list for each output column and row; the
 * image is then resized across into a float buffer and from there down into dst. Values are
 * rounded to bytes once, at the end, so the first pass adds no byte rounding of its own.
 */
#include "foundation/image_resample.h"

#include "foundation/image_codec.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One cubic family, shaped by b and c and zero from a distance of 2 on. With b = 0 and c = 0.5 it
// gives 1 at 0 and 0 at 1, so source values are kept where the centres coincide.
double Cubic(double x, double b, double c)
{
    x = std::fabs(x);
    if (x < 1)
        return ((12 - 9 * b - 6 * c) * x * x * x + (-18 + 12 * b + 6 * c) * x * x + (6 - 2 * b)) / 6;
    if (x < 2)
        return ((-b - 6 * c) * x * x * x + (6 * b + 30 * c) * x * x + (-12 * b - 48 * c) * x + (8 * b + 24 * c)) / 6;
    return 0;
}

double Sinc(double x)
{
    // The division below would be 0 / 0 here; the limit is 1.
    if (x == 0)
        return 1;
    x *= M_PI;
    return std::sin(x) / x;
}

double Kernel(ResampleFilter filter, double x)
{
    switch (filter) {
    // Half open, so that a pixel on the border of two neighbouring boxes counts in just one.
    case ResampleFilter::Box: return x >= -0.5 && x < 0.5 ? 1 : 0;
    case ResampleFilter::Triangle: return std::max(0.0, 1 - std::fabs(x));
    case ResampleFilter::CatmullRom: return Cubic(x, 0, 0.5);
    case ResampleFilter::Mitchell: return Cubic(x, 1.0 / 3, 1.0 / 3);
    case ResampleFilter::BSpline: return Cubic(x, 1, 0);
    // Lanczos3 lands here. Nearest doesn't, because ResampleChannels handles it before any weights
    // are made.
    default: return std::fabs(x) < 3 ? Sinc(x) * Sinc(x / 3) : 0;
    }
}

// Must cover the range where Kernel isn't zero, or Contributions would cut weights off; the
// default of 2 serves the cubic filters.
double Support(ResampleFilter filter)
{
    switch (filter) {
    case ResampleFilter::Box: return 0.5;
    case ResampleFilter::Triangle: return 1;
    case ResampleFilter::Lanczos3: return 3;
    default: return 2;
    }
}

// weights[k] belongs to source pixel first + k, and the weights add up to 1 apart from float
// rounding.
struct Contribution {
    uint32_t first = 0;
    std::vector<float> weights;
};

// Which source pixels make each destination pixel, and how much.
std::vector<Contribution> Contributions(uint32_t srcSize, uint32_t dstSize, ResampleFilter filter)
{
    double scale = double(dstSize) / srcSize;
    // Shrinking stretches the kernel so that no source pixels are skipped: 100 to 25 gives a scale
    // of 0.25 and widen = 4, so a triangle reaches 4 pixels to each side.
    double widen = scale < 1 ? 1 / scale : 1;
    double support = Support(filter) * widen;
    std::vector<Contribution> result(dstSize);
    for (uint32_t i = 0; i < dstSize; ++i) {
        // Pixel centres lie at halves. With a scale of 0.25 the first centre is 0.5 / 0.25 = 2,
        // the middle of source pixels 0 to 3.
        double centre = (i + 0.5) / scale;
        long lo = std::max(0L, long(std::floor(centre - support)));
        long hi = std::min(long(srcSize) - 1, long(std::ceil(centre + support)));
        Contribution& c = result[i];
        double total = 0;
        std::vector<double> weights;
        for (long j = lo; j <= hi; ++j) {
            double w = Kernel(filter, (j + 0.5 - centre) / widen);
            weights.push_back(w);
            total += w;
        }
        if (total == 0) { // a box narrower than one pixel: take the nearest one
            long nearest = std::clamp(long(centre), lo, hi);
            weights.assign(size_t(hi - lo + 1), 0);
            weights[size_t(nearest - lo)] = 1;
            total = 1;
        }
        // Zero weights at either end cost time and add nothing.
        size_t begin = 0;
        size_t end = weights.size();
        while (begin + 1 < end && weights[begin] == 0)
            ++begin;
        while (end > begin + 1 && weights[end - 1] == 0)
            --end;
        c.first = uint32_t(lo + long(begin));
        // Dividing by the total keeps flat areas at their brightness, also at the borders, where
        // part of the kernel falls outside the image.
        for (size_t k = begin; k < end; ++k)
            c.weights.push_back(float(weights[k] / total));
    }
    return result;
}

void ResampleNearest(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, int channels, uint8_t* dst,
                     uint32_t dstWidth, uint32_t dstHeight)
{
    for (uint32_t y = 0; y < dstHeight; ++y) {
        // Multiplying in 64 bits avoids overflow, and y < dstHeight keeps the result below
        // srcHeight: 4 rows reduced to 2 take rows 0 and 2.
        uint32_t sy = uint32_t(uint64_t(y) * srcHeight / dstHeight);
        for (uint32_t x = 0; x < dstWidth; ++x) {
            uint32_t sx = uint32_t(uint64_t(x) * srcWidth / dstWidth);
            std::copy_n(src + (size_t(sy) * srcWidth + sx) * channels, channels,
                        dst + (size_t(y) * dstWidth + x) * channels);
        }
    }
}

} // namespace

bool ResampleChannels(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, int channels, uint8_t* dst,
                      uint32_t dstWidth, uint32_t dstHeight, ResampleFilter filter)
{
    if (filter == ResampleFilter::Nearest) {
        ResampleNearest(src, srcWidth, srcHeight, channels, dst, dstWidth, dstHeight);
        return true;
    }
    // The buffer between the passes can be larger than both images: 10 x 10000 to 10000 x 10 needs
    // 10000 x 10000. It is therefore checked before it is allocated, and dst is untouched on
    // failure.
    if (CheckImageDimensions(dstWidth, srcHeight) != kImageOk)
        return false;
    std::vector<Contribution> across = Contributions(srcWidth, dstWidth, filter);
    std::vector<Contribution> down = Contributions(srcHeight, dstHeight, filter);
    size_t tempRow = size_t(dstWidth) * channels;
    std::vector<float> temp(tempRow * srcHeight);
    for (uint32_t y = 0; y < srcHeight; ++y) {
        const uint8_t* row = src + size_t(y) * srcWidth * channels;
        for (uint32_t x = 0; x < dstWidth; ++x) {
            const Contribution& c = across[x];
            for (int ch = 0; ch < channels; ++ch) {
                float sum = 0;
                for (size_t k = 0; k < c.weights.size(); ++k)
                    sum += c.weights[k] * row[(c.first + k) * channels + ch];
                temp[tempRow * y + size_t(x) * channels + ch] = sum;
            }
        }
    }
    // Row by row, so that the inner loops run over whole rows.
    std::vector<float> sum(tempRow);
    for (uint32_t y = 0; y < dstHeight; ++y) {
        const Contribution& c = down[y];
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (size_t k = 0; k < c.weights.size(); ++k) {
            const float* source = &temp[tempRow * (c.first + k)];
            float w = c.weights[k];
            for (size_t i = 0; i < tempRow; ++i)
                sum[i] += w * source[i];
        }
        uint8_t* out = dst + tempRow * y;
        // The cubic and Lanczos kernels can have negative weights, so a sum may leave 0 to 255;
        // the clamp keeps the conversion defined, and 0.5 makes it round to the nearest value.
        for (size_t i = 0; i < tempRow; ++i)
            out[i] = uint8_t(std::clamp(sum[i] + 0.5f, 0.0f, 255.0f));
    }
    return true;
}
