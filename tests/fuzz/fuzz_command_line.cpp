// Command-line texts of projects become argument vectors; any bytes must split without fault.
#include "foundation/command_line.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view line(reinterpret_cast<const char*>(data), size);
    size_t total = 0;
    for (const auto& arg : SplitCommandLine(line))
        total += arg.size();
    if (total > size)
        __builtin_trap();
    return 0;
}
