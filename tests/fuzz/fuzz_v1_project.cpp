// Version-1.0 client projects (".rvp", ".raz") come from outside: read any bytes, through the code
// page of the project's language as the importer does, then as stored, and write back what was
// read so that every record's store side runs too. Texts read through a code page are Windows-1252
// texts in memory, which the store side writes as they are: the round trip is of the stored form.
#include "import_v1/client_project_file.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    v1::CClientProjectFile decoded;
    decoded.Load(bytes);
    decoded.Store();
    v1::CClientProjectFile file;
    std::string error = file.LoadAsStored(bytes);
    std::string stored = file.Store();
    if (error.empty()) {
        v1::CClientProjectFile again;
        if (!again.LoadAsStored(stored).empty() || again.Store() != stored)
            __builtin_trap();
    }
    return 0;
}
