#pragma once
// The resource replacer of the build: rewrites the version resource and the icon of the client
// executable in place. Each call reads the executable, replaces the resource and writes the file
// through a temporary file, so a failed call leaves the executable as it was.
#include "builder/version_stamp_block.h"

#include <cstdint>
#include <filesystem>
#include <string>

enum : int {
    kResourceReplaceFailed = 1, // the executable or the icon file could not be read, or the
                                // executable not written; the reason is in the error text
};

// Stamps the block's versions and texts as the executable's version resource; the file version
// and product version also appear as the texts "FileVersion" and "ProductVersion". Empty texts
// are left out. 0 on success, otherwise kResourceReplaceFailed with the reason in error.
int ReplaceVersionResources(const std::filesystem::path& executable, const VersionStampBlock& block,
                            std::string& error);
// Replaces the executable's icon group iconId by the images of the icon file. 0 on success,
// otherwise kResourceReplaceFailed with the reason in error.
int ReplaceIconResource(const std::filesystem::path& executable, const std::filesystem::path& icon,
                        uint16_t iconId, std::string& error);
