#pragma once
// The key with which version-1.0 server files are descrambled, and the multiplier of the key
// expansion: our own values, kept here only.
//
// The server-file container (ours, since any layout that yields "updateinfo.dat" serves): a
// ".uif" file is a zip archive holding "updateinfo.dat" at its root, scrambled byte by byte by
// CStreamScrambler with this key, chaining off, the key stream aligned with the file's first
// byte. Descrambling gives the zip back; the converter library "Data/Converter/rv1imp.so"
// extracts the data file from it. Real version-1.0 server files use another key and container
// and cannot be read; our fixtures are consistent with this code only.
//
// A built-in key is a setting: section "Keys", key "LegacyServerFileKey" of the profile, with
// this value as its default.
#include <cstdint>
#include <string>

constexpr const char* kDefaultServerFileKey = "58209749445923078164062862";
constexpr uint8_t kServerKeyMultiplier = 157;

// The key in force: the profile's value, or the default when the profile has none (or an empty
// one).
std::string GetServerFileKey();
