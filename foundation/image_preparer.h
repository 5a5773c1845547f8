#pragma once
// Prepares a picture chosen by the author for a screen: loads it, brings it to 24 bits, cuts it
// to the largest area a screen shows (497 x 362 pixels) and writes it as a numbered copy,
// "QMIMG<n>.JPG" for JPEG sources and "QMIMG<n>.BMP" for all others, in the output folder.
// Copies stay after the preparer is gone; the numbering makes each one a new file.
#include <cstdint>
#include <string>

class CRasterImage;

// Preparation modes: which part of an oversized picture is kept.
enum : int {
    kPrepareTopBanner = 1,     // the top-right part
    kPrepareSideBanner = 2,    // the top-left part
    kPrepareBody = 3,          // the top-left part
    kPrepareBodyFill = 4,      // the top-left part
    kPrepareKeepWhole = 5,     // no cropping (as is any other mode)
};

constexpr uint32_t kPreparedMaxWidth = 497;
constexpr uint32_t kPreparedMaxHeight = 362;

class CImagePreparer {
public:
    CImagePreparer() = default;
    virtual ~CImagePreparer() = default;

    // The folder the copies are written to, native or stored form; an empty or missing folder
    // means the system's temporary folder.
    void SetOutputFolder(std::string folder) { m_strOutputFolder = std::move(folder); }
    const std::string& GetOutputFolder() const { return m_strOutputFolder; }

    // True when the prepared copy was written. preparedPath is emptied first and set to the
    // copy's path, in the stored form (backslashes), as soon as its name is chosen. On failure
    // the reason is in GetErrorText().
    bool Prepare(const std::string& sourcePath, std::string& preparedPath, int mode);
    const std::string& GetErrorText() const { return m_strErrorText; }
    // Whether the last Prepare failed on a file that could not be read or written (a full disk,
    // a FIFO, no permission, a file beyond the size limit), with the system's reason in the error
    // text, rather than on a picture that could not be decoded or a file that was not found.
    bool HasFileError() const { return m_bFileError; }

    // The first "folder\QMIMG<n>.<extension>" (n = 1, 2, ...) that does not exist; empty when
    // every number is taken. folder is in the stored form without a trailing backslash.
    static std::string MakeTempName(const std::string& folder, const std::string& extension);

private:
    std::string ResolveOutputFolder() const;
    bool CropForMode(CRasterImage& image, int mode, bool& changed);
    bool WriteCopy(const std::string& sourcePath, const CRasterImage& image, bool isJpeg,
                   bool changed, const std::string& preparedPath);
    void SetError(const char* text, int code);
    void SetFileError(const char* text, int code, const std::string& reason);

    std::string m_strOutputFolder;
    std::string m_strErrorText;
    bool m_bFileError = false;
};

// Resizes the image (mode 0) to the height, the width scaled in proportion (truncated). False
// when there is no image, it already has that height, or the resize fails.
bool ScaleImageToHeight(CRasterImage* image, uint32_t height);
