#pragma once
// What the target-version page's Get button reads from a chosen file, by target kind: the file
// version, the product version, the creation or last-write time (local, "%Y-%m-%dT%H:%M:%S") or
// the CRC-32. A file without version information gives the text that says so as its value; a file
// that cannot give the value otherwise leaves the box as it is and says why. Safe to run off the
// UI thread.
#include "foundation/progress.h"

#include <cstdint>
#include <filesystem>
#include <string>

struct STargetReading {
    bool ok = false;
    std::string value;
    // When not ok: the message box to show (empty message: cancelled, nothing to say).
    std::string caption;
    std::string message;
};

class CProjectWizardTargetReader {
public:
    static constexpr const char* kNoCreationDate =
        "The file system does not keep a creation date for the selected file.";
    static constexpr const char* kNoModifiedDate =
        "The file system does not keep a last modified date for the selected file.";

    static STargetReading Read(int32_t kind, const std::filesystem::path& path, const CancelFlag* cancel = nullptr);

private:
    static STargetReading ReadVersion(int32_t kind, const std::filesystem::path& path, const CancelFlag* cancel);
    static STargetReading ReadDate(int32_t kind, const std::filesystem::path& path);
};
