#pragma once
// The work of the converter library: copies the member "updateinfo.dat" at the root of a zip
// archive into a folder, and nothing else. The member is size-bounded, and the copy is written
// beside its target and renamed over it, so a failure leaves no half-written data file.
#include <cstdint>

namespace rv1imp {

constexpr const char* kDataFileName = "updateinfo.dat";
constexpr uint64_t kMaxDataFileSize = uint64_t{64} << 20;

enum EExtractResult : int {
    ExtractOk = 0,
    ExtractBadArgument = 1,
    ExtractNoArchive = 2,   // the container is missing or not a zip archive
    ExtractNoDataFile = 3,  // no "updateinfo.dat" at the archive's root
    ExtractTooLarge = 4,
    ExtractReadFailed = 5,  // a damaged or enciphered member
    ExtractWriteFailed = 6,
};

EExtractResult ExtractDataFile(const char* container, const char* folder);

} // namespace rv1imp
