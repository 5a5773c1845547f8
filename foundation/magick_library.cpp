#include "foundation/magick_library.h"

#include "foundation/image_codec.h"
#include "foundation/library_entry.h"
#include "foundation/raster_image.h"
#include "foundation/third_party_leak_scope.h"

#include <magick/MagickCore.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// What the library may do, on top of the system's own policy: read these three formats from
// memory and nothing else.
constexpr const char* kPolicy =
    "<policymap>"
    "<policy domain=\"delegate\" rights=\"none\" pattern=\"*\"/>"
    "<policy domain=\"filter\" rights=\"none\" pattern=\"*\"/>"
    "<policy domain=\"path\" rights=\"none\" pattern=\"@*\"/>"
    "<policy domain=\"coder\" rights=\"none\" pattern=\"*\"/>"
    "<policy domain=\"coder\" rights=\"read\" pattern=\"{PSD,PCD,WMF}\"/>"
    "<policy domain=\"resource\" name=\"thread\" value=\"1\"/>"
    "</policymap>";

struct SMagickEntryPoints {
    decltype(&::MagickCoreGenesis) m_Genesis = nullptr;
    decltype(&::SetMagickSecurityPolicy) m_SetPolicy = nullptr;
    decltype(&::SetMagickResourceLimit) m_SetLimit = nullptr;
    decltype(&::AcquireExceptionInfo) m_AcquireException = nullptr;
    decltype(&::DestroyExceptionInfo) m_DestroyException = nullptr;
    decltype(&::AcquireImageInfo) m_AcquireImageInfo = nullptr;
    decltype(&::DestroyImageInfo) m_DestroyImageInfo = nullptr;
    decltype(&::SetImageInfoProgressMonitor) m_SetMonitor = nullptr;
    decltype(&::BlobToImage) m_BlobToImage = nullptr;
    decltype(&::DestroyImageList) m_DestroyImageList = nullptr;
    decltype(&::ExportImagePixels) m_ExportPixels = nullptr;
    decltype(&::TransformImageColorspace) m_TransformColorspace = nullptr;
    bool m_bReady = false;
};

// The limits of every read, as the program's own decoders have them.
void SetLimits(const SMagickEntryPoints& p)
{
    p.m_SetLimit(WidthResource, kMaxImageSide);
    p.m_SetLimit(HeightResource, kMaxImageSide);
    p.m_SetLimit(AreaResource, kMaxImagePixels);
    p.m_SetLimit(MemoryResource, 1024ull * 1024 * 1024);
    p.m_SetLimit(MapResource, 1024ull * 1024 * 1024);
    // No pixel cache on disk and no temporary files: an image that does not fit in memory fails.
    p.m_SetLimit(DiskResource, 0);
    p.m_SetLimit(FileResource, 0);
    p.m_SetLimit(ThreadResource, 1);
    p.m_SetLimit(ListLengthResource, 64);
}

SMagickEntryPoints OpenMagickLibrary()
{
    void* library = ::dlopen(CMagickLibrary::kFileName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return {};
    SMagickEntryPoints p;
    const bool complete = LookUpEntry(library, "MagickCoreGenesis", p.m_Genesis) &&
                          LookUpEntry(library, "SetMagickSecurityPolicy", p.m_SetPolicy) &&
                          LookUpEntry(library, "SetMagickResourceLimit", p.m_SetLimit) &&
                          LookUpEntry(library, "AcquireExceptionInfo", p.m_AcquireException) &&
                          LookUpEntry(library, "DestroyExceptionInfo", p.m_DestroyException) &&
                          LookUpEntry(library, "AcquireImageInfo", p.m_AcquireImageInfo) &&
                          LookUpEntry(library, "DestroyImageInfo", p.m_DestroyImageInfo) &&
                          LookUpEntry(library, "SetImageInfoProgressMonitor", p.m_SetMonitor) &&
                          LookUpEntry(library, "BlobToImage", p.m_BlobToImage) &&
                          LookUpEntry(library, "DestroyImageList", p.m_DestroyImageList) &&
                          LookUpEntry(library, "ExportImagePixels", p.m_ExportPixels) &&
                          LookUpEntry(library, "TransformImageColorspace", p.m_TransformColorspace);
    if (!complete)
        return {};
    // The library's start-up keeps tables for the life of the process.
    [[maybe_unused]] CThirdPartyLeakScope startUp;
    p.m_Genesis(nullptr, MagickFalse);
    ExceptionInfo* exception = p.m_AcquireException();
    // Without its confinement the library is not used at all.
    const bool confined = p.m_SetPolicy(kPolicy, exception) == MagickTrue;
    p.m_DestroyException(exception);
    if (!confined)
        return {};
    SetLimits(p);
    p.m_bReady = true;
    return p;
}

const SMagickEntryPoints& Magick()
{
    static const SMagickEntryPoints entryPoints = OpenMagickLibrary();
    return entryPoints;
}

using Clock = std::chrono::steady_clock;

// Stops a read that runs past its deadline; the readers report progress row by row.
MagickBooleanType WithinDeadline(const char*, const MagickOffsetType, const MagickSizeType,
                                 void* deadline)
{
    return Clock::now() < *static_cast<const Clock::time_point*>(deadline) ? MagickTrue
                                                                            : MagickFalse;
}

int Export(const SMagickEntryPoints& p, Image* image, MagickPixels& pixels,
           ExceptionInfo* exception)
{
    if (CheckImageDimensions(image->columns, image->rows) != kImageOk)
        return kImageTooLarge;
    // Photo CD's samples are luma and chroma, a Photoshop file's may be CMYK or Lab.
    if (image->colorspace != sRGBColorspace && image->colorspace != RGBColorspace &&
        p.m_TransformColorspace(image, sRGBColorspace) != MagickTrue)
        return kImageBadData;
    pixels.width = uint32_t(image->columns);
    pixels.height = uint32_t(image->rows);
    pixels.rgba.resize(size_t(pixels.width) * pixels.height * 4);
    if (p.m_ExportPixels(image, 0, 0, image->columns, image->rows, "RGBA", CharPixel,
                         pixels.rgba.data(), exception) != MagickTrue)
        return kImageBadData;
    pixels.paletteRgb.clear();
    if (image->storage_class == PseudoClass && image->colormap && image->colors <= 256) {
        for (size_t i = 0; i < image->colors; ++i) {
            const PixelPacket& colour = image->colormap[i];
            for (Quantum sample : {colour.red, colour.green, colour.blue})
                pixels.paletteRgb.push_back(uint8_t(ScaleQuantumToChar(sample)));
        }
    }
    return kImageOk;
}

} // namespace

bool CMagickLibrary::IsAvailable()
{
    return Magick().m_bReady;
}

int CMagickLibrary::Read(const char* coder, const uint8_t* data, size_t size,
                         MagickPixels& pixels)
{
    const SMagickEntryPoints& p = Magick();
    if (!p.m_bReady)
        return kImageNoImage;
    if (!data || size == 0)
        return kImageBadData;
    ImageInfo* info = p.m_AcquireImageInfo();
    ExceptionInfo* exception = p.m_AcquireException();
    // The coder named, not one guessed from the bytes; one image only: a Photoshop file's merged
    // picture without its layers, a Photo CD's 768 x 512 base image (its reader's default, which
    // a scene count would replace by a smaller one).
    std::snprintf(info->filename, sizeof info->filename, "%s:", coder);
    std::snprintf(info->magick, sizeof info->magick, "%s", coder);
    info->affirm = MagickTrue;
    info->scene = 0;
    info->number_scenes = std::strcmp(coder, "PCD") == 0 ? 0 : 1;
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(kReadSeconds);
    p.m_SetMonitor(info, WithinDeadline, &deadline);
    Image* image = nullptr;
    {
        // The metafile reader abandons its metafile and a copy of the read's settings when a
        // file breaks off in certain records (some tens of kilobytes, nothing we can free).
        [[maybe_unused]] CThirdPartyLeakScope failingRead;
        image = p.m_BlobToImage(info, data, size, exception);
    }
    int rc = kImageBadData;
    // A reader that met an error may still hand back what it read so far: that is no image.
    if (image && exception->severity < ErrorException)
        rc = Export(p, image, pixels, exception);
    else if (Clock::now() >= deadline || exception->severity == ResourceLimitError)
        rc = kImageTooLarge;
    if (image)
        p.m_DestroyImageList(image);
    p.m_DestroyException(exception);
    p.m_DestroyImageInfo(info);
    return rc;
}
