// Reads the family name from arbitrary font data. The name is either "Unknown" or bytes that
// stand in the data.
#include "foundation/true_type_name.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view font(reinterpret_cast<const char*>(data), size);
    std::string name = ReadTrueTypeFamilyNameFromData(font);
    if (name != "Unknown" && font.find(name) == std::string_view::npos)
        __builtin_trap();
    return 0;
}
