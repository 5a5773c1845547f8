// Feeds arbitrary bytes to the file decipherer (plain and headed forms) and the pad checks.
#include "foundation/atomic_file.h"
#include "foundation/blowfish.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char kKey[] = "fuzz key";

// One scratch folder per run, removed when the fuzzer exits.
struct CWorkFolder {
    CWorkFolder() : path(fs::temp_directory_path() / ("rv_fuzz_blowfish_" + std::to_string(::getpid())))
    {
        fs::create_directories(path);
    }
    ~CWorkFolder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

const fs::path& WorkFolder()
{
    static const CWorkFolder folder;
    return folder.path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto length = static_cast<std::uint32_t>(size);
    const std::uint32_t pad = CBlowfish::GetPadCount(bytes.data(), length);
    if (pad > 8 || CBlowfish::GetUnpaddedLength(bytes.data(), length) + pad != length)
        std::abort();
    CBlowfish::RemovePadding(bytes.data(), length);

    const fs::path source = WorkFolder() / "in.bin";
    const fs::path plain = WorkFolder() / "plain.bin";
    const fs::path again = WorkFolder() / "again.bin";
    fs::remove(plain);
    if (!WriteFileAtomic(source, std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    CBlowfish bf;
    if (bf.DecryptFile(source, plain, kKey) != 0) {
        if (fs::exists(plain))
            std::abort();  // a failed decipher must leave no output behind
        return 0;
    }
    std::string deciphered;
    if (!ReadFileBytes(plain, deciphered) || deciphered.size() > size)
        std::abort();
    // Whatever deciphers must survive a round trip through the plain form, unless its cipher
    // text happens to begin with the headed form's magic: the file forms cannot tell those apart,
    // and a fuzzer can build such a text by deciphering a block that starts with the magic.
    std::string reenciphered;
    if (bf.EncryptFile(plain, source, kKey) != 0 || !ReadFileBytes(source, reenciphered))
        std::abort();
    if (CBlowfish::HasHeader(reenciphered.data(), static_cast<std::uint32_t>(reenciphered.size())))
        return 0;
    std::string roundTrip;
    if (bf.DecryptFile(source, again, kKey) != 0 || !ReadFileBytes(again, roundTrip) ||
        roundTrip != deciphered)
        std::abort();
    return 0;
}
