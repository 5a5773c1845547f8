#pragma once
// The one way a named file is opened to be read as data: only a regular file opens. The check is
// made on the open descriptor, and the open itself never waits, so a FIFO or a device named where
// a file is expected gives an error instead of hanging the program.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// The reason given for anything that is not a regular file (a folder, a FIFO, a device, a socket).
extern const char* const kNotRegularFileReason;

// Opens path read-only when it is a regular file: the descriptor (blocking reads, closed on exec),
// or -1 with *reason (when given) set to the system's reason or kNotRegularFileReason, and errno
// set (EISDIR for a folder, EINVAL for the other kinds). The caller owns the descriptor.
int OpenRegularFile(const std::filesystem::path& path, std::string* reason = nullptr);

// OpenRegularFile as a stdio stream for binary reading; null with errno set.
std::FILE* OpenRegularFileStream(const std::filesystem::path& path);

// Reads all of the regular file path into data. Fails, with *reason as OpenRegularFile gives it
// or the system's reason for a failed read, when it cannot be opened or read. A file larger than
// maxSize fails with the reason "larger than N bytes" and nothing read. An empty data lends its
// storage to the read.
bool ReadRegularFile(const std::filesystem::path& path, std::string& data,
                     std::string* reason = nullptr, uint64_t maxSize = UINT64_MAX);
// ReadRegularFile into storage whose bytes are of no further use: the file is read over them, and
// only room beyond them is filled first, so that storage as large as the file is written once.
// On failure storage holds any bytes.
bool ReadRegularFileOver(const std::filesystem::path& path, std::string& storage,
                         std::string* reason = nullptr);

// "Cannot <what> "<path>": <reason>", the message of a file that could not be used.
std::string FileProblemText(const std::string& what, const std::filesystem::path& path,
                            const std::string& reason);
