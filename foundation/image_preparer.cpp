/*
 * Turns a chosen picture into a copy of limited size on disk. Prepare loads the source, converts
 * it to 24 bits, crops it in CropForMode, takes a free name from MakeTempName and hands over to
 * WriteCopy; a failed load, crop, naming or write ends the run with the reason in m_strErrorText.
 * The changed flag passes through these steps and decides whether a JPEG is copied byte for byte
 * or encoded again. ScaleImageToHeight stands apart and uses none of this state.
 */
#include "foundation/image_preparer.h"

#include "foundation/atomic_file.h"
#include "foundation/file_exists.h"
#include "foundation/native_path.h"
#include "foundation/raster_image.h"
#include "platform/shell_folders.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool StoredPathExists(const std::string& path)
{
    std::error_code ec;
    // This overload of exists reports trouble through ec instead of throwing, and then returns
    // false.
    return fs::exists(ToNativePath(path), ec);
}

bool CopyFileBytes(const std::string& from, const std::string& to, std::string& error)
{
    std::string bytes;
    // The write runs only after a successful read, so a failed read creates no file at the target.
    return ReadFileBytes(ToNativePath(from), bytes, &error) &&
           WriteFileAtomic(ToNativePath(to), bytes, &error);
}

} // namespace

bool CImagePreparer::Prepare(const std::string& sourcePath, std::string& preparedPath, int mode)
{
    preparedPath.clear();
    // Reset because one object can prepare several pictures. The error text is not reset here, so
    // it has a meaning only after a false result.
    m_bFileError = false;
    if (sourcePath.empty()) {
        m_strErrorText = "Source path is empty.";
        return false;
    }
    if (!StoredPathExists(sourcePath)) {
        m_strErrorText = "File not found.";
        return false;
    }
    CRasterImage image;
    int rc = image.LoadFile(sourcePath, true, kFormatUnknown, 0);
    if (rc != kImageOk) {
        // A file that could not be read is the disk's or the system's fault, not the picture's.
        if (!image.GetFileError().empty())
            SetFileError("Failed to load image", rc, image.GetFileError());
        else
            SetError("Failed to load image", rc);
        return false;
    }
    std::string folder = ResolveOutputFolder();
    bool isJpeg = image.GetFormat() == kFormatJpeg || image.GetFormat() == kFormatJpegGrey;
    bool changed = false;
    if (image.GetBitsPerPixel() != 24) {
        // Should the conversion fail the image stays as it was; the save converts on its own.
        image.ConvertTo24Bit();
        // Set even when the conversion fails, so that WriteCopy saves the image and doesn't copy a
        // file of another depth.
        changed = true;
    }
    if (!CropForMode(image, mode, changed))
        return false;
    preparedPath = MakeTempName(folder, isJpeg ? "JPG" : "BMP");
    if (preparedPath.empty()) {
        m_strErrorText = "No free name for the prepared copy in " + folder + ".";
        return false;
    }
    return WriteCopy(sourcePath, image, isJpeg, changed, preparedPath);
}

std::string CImagePreparer::ResolveOutputFolder() const
{
    std::string folder = m_strOutputFolder;
    if (folder.empty() || !StoredFolderExists(folder))
        folder = GetTempFolderPath();
    std::string stored = ToStoredPath(folder);
    // MakeTempName adds its own backslash, so "C:\Temp\" must become "C:\Temp" first.
    while (!stored.empty() && stored.back() == '\\')
        stored.pop_back();
    return stored;
}

bool CImagePreparer::CropForMode(CRasterImage& image, int mode, bool& changed)
{
    uint32_t width = image.GetWidth();
    uint32_t height = image.GetHeight();
    if (width <= kPreparedMaxWidth && height <= kPreparedMaxHeight)
        return true;
    if (mode < kPrepareTopBanner || mode > kPrepareBodyFill)
        return true;
    // Each side is limited by itself and nothing is scaled: 600 x 300 keeps 497 x 300, and a top
    // banner is then cut from left = 600 - 497 = 103 to 600.
    uint32_t keepWidth = std::min(width, kPreparedMaxWidth);
    uint32_t keepHeight = std::min(height, kPreparedMaxHeight);
    // The top banner keeps its right end, where its picture usually sits; the others their left.
    int left = mode == kPrepareTopBanner ? int(width - keepWidth) : 0;
    int rc = image.Crop(left, 0, left + int(keepWidth), int(keepHeight));
    if (rc != kImageOk) {
        SetError("Failed to crop image", rc);
        return false;
    }
    changed = true;
    return true;
}

bool CImagePreparer::WriteCopy(const std::string& sourcePath, const CRasterImage& image, bool isJpeg,
                               bool changed, const std::string& preparedPath)
{
    // An untouched JPEG is copied as it is, so that it loses nothing to a second compression.
    if (isJpeg && !changed) {
        std::string error;
        if (CopyFileBytes(sourcePath, preparedPath, error))
            return true;
        m_strErrorText = "Failed to copy image. " + error;
        m_bFileError = true;
        return false;
    }
    int rc = image.SaveFile(preparedPath, isJpeg ? kFormatJpeg : kFormatBmp);
    if (rc == kImageOk)
        return true;
    // errno must still hold the value the failed write left, so no call that could change it may
    // come between SaveFile and this line.
    if (rc == kImageWriteFailed)
        SetFileError("Failed to save image", rc, std::strerror(errno));
    else
        SetError("Failed to save image", rc);
    return false;
}

void CImagePreparer::SetFileError(const char* text, int code, const std::string& reason)
{
    m_strErrorText = std::string(text) + ": " + ImageResultText(code) + " (" + reason + ").";
    m_bFileError = true;
}

void CImagePreparer::SetError(const char* text, int code)
{
    m_strErrorText = std::string(text) + ": " + ImageResultText(code) + ".";
}

std::string CImagePreparer::MakeTempName(const std::string& folder, const std::string& extension)
{
    // The lowest free number wins, so a deleted copy's number is used again. Nothing is created
    // here: two calls without a write between them give the same name.
    for (int n = 1; n < INT_MAX; ++n) {
        std::string name = folder + "\\QMIMG" + std::to_string(n) + "." + extension;
        if (!StoredPathExists(name))
            return name;
    }
    return {};
}

bool ScaleImageToHeight(CRasterImage* image, uint32_t height)
{
    if (!image || !image->HasImage() || image->GetHeight() == height)
        return false;
    // The product needs 64 bits, as two 32-bit factors can overflow. For 640 x 480 and height 100
    // the width is 64000 / 480 = 133.
    uint64_t width = uint64_t(image->GetWidth()) * height / image->GetHeight();
    if (width > UINT32_MAX)
        return false;
    return image->Resize({uint32_t(width), height}, 0) == kImageOk;
}
