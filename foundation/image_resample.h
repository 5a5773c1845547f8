#pragma once
// Resampling interleaved 8-bit channels with a separable filter.
#include <cstdint>

enum class ResampleFilter { Nearest, Box, Triangle, CatmullRom, Mitchell, Lanczos3, BSpline };

// dst holds dstWidth x dstHeight x channels bytes. Shrinking widens the filter so that every
// source pixel contributes (Box then averages areas). Returns false when the intermediate
// buffer would be larger than the image limits allow.
bool ResampleChannels(const uint8_t* src, uint32_t srcWidth, uint32_t srcHeight, int channels, uint8_t* dst,
                      uint32_t dstWidth, uint32_t dstHeight, ResampleFilter filter);
