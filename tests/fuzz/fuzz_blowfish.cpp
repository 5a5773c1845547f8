// Feeds arbitrary bytes to the decipherer of the file forms (plain and headed) and the pad checks,
// in memory: a refused input is left as it was, and whatever deciphers survives a round trip.
#include "foundation/blowfish.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char kKey[] = "fuzz key";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string padded = input;
    const auto length = static_cast<std::uint32_t>(size);
    const std::uint32_t pad = CBlowfish::GetPadCount(padded.data(), length);
    if (pad > 8 || CBlowfish::GetUnpaddedLength(padded.data(), length) + pad != length)
        std::abort();
    CBlowfish::RemovePadding(padded.data(), length);

    CBlowfish bf;
    std::string plain = input;
    if (bf.DecryptBytes(plain, kKey) != CBlowfish::ErrNone) {
        if (plain != input)
            std::abort();  // a refused input must not be left half deciphered
        return 0;
    }
    if (plain.size() > size)
        std::abort();
    // Whatever deciphers must survive a round trip through the plain form, unless its cipher
    // text happens to begin with the headed form's magic: the forms cannot tell those apart, and
    // a fuzzer can build such a text by deciphering a block that starts with the magic.
    std::string again = plain;
    if (bf.EncryptBytes(again, kKey) != CBlowfish::ErrNone)
        std::abort();
    if (CBlowfish::HasHeader(again.data(), static_cast<std::uint32_t>(again.size())))
        return 0;
    if (bf.DecryptBytes(again, kKey) != CBlowfish::ErrNone || again != plain)
        std::abort();
    return 0;
}
