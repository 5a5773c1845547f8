#pragma once
// The values of the three file tools (Tools > Calculate CRC, Calculate MD5, Get File Version):
// the CRC-32 of a file as an unsigned decimal number, its MD5 digest in lower-case hex, and the
// file version of its version resource. Safe to run off the UI thread.
#include "foundation/progress.h"

#include <filesystem>
#include <string>

class CFileToolValues {
public:
    enum Mode : int { kCrc = 0, kMd5 = 1, kVersion = 2 };

    static constexpr char kNoVersion[] = "The selected file does not contain version information.";

    // False with *error naming the file when it cannot be read, or when *cancel was set during
    // the work (then *error is empty). A file without version information is not an error: its
    // value is kNoVersion.
    static bool Compute(Mode mode, const std::filesystem::path& path, std::string* value,
                        std::string* error, const CancelFlag* cancel = nullptr);

    static std::string CalculateCrc(const std::filesystem::path& path);
    static std::string CalculateMd5(const std::filesystem::path& path);
    static std::string GetVersionText(const std::filesystem::path& path);
};
