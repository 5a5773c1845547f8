// Version-1.0 client projects (".rvp", ".raz") come from outside: read any bytes, and write back
// what was read so that every record's store side runs too.
#include "import_v1/client_project_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    v1::CClientProjectFile file;
    std::string error = file.Load(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string stored = file.Store();
    if (error.empty()) {
        v1::CClientProjectFile again;
        if (!again.Load(stored).empty() || again.Store() != stored)
            __builtin_trap();
    }
    return 0;
}
