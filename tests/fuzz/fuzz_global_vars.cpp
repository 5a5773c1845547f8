// Reads arbitrary bytes as the global variables file. A second look gives the same names: the
// file is read once it has given any.
#include "project/global_var_names.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto path = CFuzzScratch::Get().Write(
        "_globalvars.xml", std::string_view(reinterpret_cast<const char*>(data), size));
    CGlobalVarNames names(path.string());
    const std::vector<std::string> first = names.GetNames();
    if (names.GetNames() != first)
        std::abort();
    return 0;
}
