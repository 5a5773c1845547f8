#pragma once
// Reads one member of a password-protected zip archive (the welcome dialog's "Data\intro.izp")
// into memory.
#include <cstddef>
#include <string>

class CArchiveImageExtractor {
public:
    // Extracts the member named entryName (letter case ignored; surrounding double quotes
    // dropped) into buffer, which must hold size bytes, the member's uncompressed size. The
    // password may be empty for a member without one. Returns 0, or libzip's error code
    // (ZIP_ER_NOENT for a missing member, ZIP_ER_WRONGPASSWD, ZIP_ER_INCONS for a size that
    // does not match).
    static int ExtractToMemory(const std::string& archivePath, const std::string& entryName,
                               std::string& buffer, size_t size, const std::string& password);
};
