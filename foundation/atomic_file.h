#pragma once
// Every file a user would miss is saved by writing a new file beside the target and renaming it over.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Writes data to path through a temporary file in the same folder; the target is either the old
// file or the complete new one. On failure returns false, sets *error (when given) and leaves the
// target untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data,
                     std::string* error = nullptr);

// As WriteFileAtomic, for data too large to be held whole: write puts it into the temporary's
// descriptor (which it must not close) and answers false, with errno set, when it cannot.
bool WriteFileAtomicWith(const std::filesystem::path& path, const std::function<bool(int fd)>& write,
                         std::string* error = nullptr);

// Copies the file source to path as WriteFileAtomic writes it; the bytes need not pass through
// this process.
bool CopyFileAtomic(const std::filesystem::path& source, const std::filesystem::path& path,
                    std::string* error = nullptr);

// Reads a whole file as bytes. On failure returns false and sets *error (when given).
// An empty data with room for the file lends its storage to the read.
bool ReadFileBytes(const std::filesystem::path& path, std::string& data,
                   std::string* error = nullptr);
