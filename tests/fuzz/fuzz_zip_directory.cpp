// Lists arbitrary bytes as a zip archive: any input must end in a result code, never a crash.
#include "foundation/zip_directory.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CZipDirectory directory;
    if (directory.ReadBuffer(bytes, "*.*", true) == 0 && directory.GetCount() > 0)
        directory.FindEntry(directory.GetEntries().front()->m_strName);
    directory.ReadBuffer(bytes, "img/*.B?P", false);
    return 0;
}
