#pragma once
// Result codes of the zip wrappers. 0 is success; -1 means a memory zip was given no source;
// every other code is one of libzip's error numbers, passed through unchanged, so a caller can
// log ZipResultText(code). The constants name the codes the wrappers produce themselves.
#include <string>

constexpr int kZipOk = 0;
constexpr int kZipNoSource = -1;         // a memory zip was given a null source
constexpr int kZipErrWrite = 6;          // the archive file could not be written
constexpr int kZipErrNoSuchFile = 9;     // an input file or the archive does not exist
constexpr int kZipErrExists = 10;        // two listed files would get the same member name
constexpr int kZipErrOpen = 11;          // an input exists but is no readable regular file
constexpr int kZipErrInvalid = 18;       // empty file list, name or password too long, too large
constexpr int kZipErrNotZip = 19;        // the file is no zip archive
constexpr int kZipErrWrongPassword = 27; // a member could not be deciphered with the password
constexpr int kZipErrCancelled = 32;     // the caller's cancel flag stopped the job

// A short English description of a result code.
std::string ZipResultText(int code);
