/*
 * Loads a picture whose extension and content must agree, and changes its size or depth through a
 * second image that replaces the first only on success. The size and depth fields mirror the
 * image, so whatever replaces or frees the pixels must refresh them, as TakeResult and Free do.
 */
#include "foundation/simple_image.h"

#include "platform/ansi_text.h"
#include "foundation/native_path.h"

#include <filesystem>
#include <system_error>

namespace {

int FileTypeOf(const std::string& path)
{
    // The last dot of the whole path counts: for "a.b/pic" the extension is "B/PIC", which matches
    // no type.
    size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return kSimpleImageNoType;
    std::string extension = AnsiUpper(std::string_view(path).substr(dot + 1));
    if (extension == "BMP")
        return kSimpleImageBmp;
    if (extension == "JPG" || extension == "JPEG")
        return kSimpleImageJpeg;
    return kSimpleImageNoType;
}

bool IsFormatOfType(int format, int fileType)
{
    if (fileType == kSimpleImageBmp)
        return format == kFormatBmp || format == kFormatBmp8 || format == kFormatBmp1;
    return format == kFormatJpeg || format == kFormatJpegGrey;
}

} // namespace

void CSimpleImage::Free()
{
    m_image.FreePixels();
    m_bLoaded = false;
    m_nFileType = kSimpleImageNoType;
    m_nWidth = 0;
    m_nHeight = 0;
    m_nBitsPerPixel = 0;
}

int CSimpleImage::LoadFile(const std::string& path)
{
    // Freed before any check, so even a load refused for its name drops the previous picture.
    Free();
    std::error_code ec;
    // With the error code, a failed query does not throw and counts as a missing file.
    if (path.empty() || !std::filesystem::exists(ToNativePath(path), ec))
        return kSimpleImageNoFile;
    int fileType = FileTypeOf(path);
    if (fileType == kSimpleImageNoType)
        return kSimpleImageUnsupported;
    // The content decides the depth: a palette BMP loads at 8 bits, a greyscale JPEG at 8, ...
    int rc = m_image.LoadFile(path, false, kFormatUnknown, 0);
    // A JPEG renamed to ".bmp" may decode well, but is refused here.
    if (rc == kImageOk && !IsFormatOfType(m_image.GetFormat(), fileType))
        rc = kImageBadData;
    if (rc != kImageOk) {
        Free();
        return rc;
    }
    m_bLoaded = true;
    m_nFileType = fileType;
    m_nWidth = m_image.GetWidth();
    m_nHeight = m_image.GetHeight();
    m_nBitsPerPixel = m_image.GetBitsPerPixel();
    return kImageOk;
}

int CSimpleImage::Resize(uint32_t width, uint32_t height)
{
    if (!m_bLoaded)
        return 1;
    if (width == m_nWidth && height == m_nHeight)
        return kImageOk;
    CRasterImage resized;
    int rc = resized.ResizeFrom(m_image, width, height, 1);
    if (rc == kImageOk)
        TakeResult(resized);
    return rc;
}

int CSimpleImage::ReduceTo8Bit()
{
    if (!m_bLoaded)
        return 1;
    CRasterImage reduced;
    int rc = m_image.ConvertTo8BitInto(reduced);
    if (rc == kImageOk)
        TakeResult(reduced);
    return rc;
}

void CSimpleImage::TakeResult(CRasterImage& result)
{
    // File type and loaded flag stay: a JPEG reduced to 8 bits still reports kSimpleImageJpeg.
    m_image.TakeFrom(result);
    m_nWidth = m_image.GetWidth();
    m_nHeight = m_image.GetHeight();
    m_nBitsPerPixel = m_image.GetBitsPerPixel();
}
