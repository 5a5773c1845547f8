// Program files and icon files from outside: the resource writer reads the bytes as a program
// and replaces its manifest, and reads them as an icon and replaces an icon group with it.
#include "foundation/icon_file.h"
#include "foundation/pe_image.h"
#include "foundation/pe_resource_writer.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    CIconFile icon;
    if (icon.Parse(bytes))
        icon.BuildGroupResource(std::vector<uint16_t>(icon.GetImages().size(), 1));
    CPeResourceWriter writer;
    if (!writer.Parse(bytes))
        return 0;
    writer.ReplaceManifest("<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\"/>");
    if (icon.GetImages().empty())
        icon.Parse(std::string("\0\0\1\0\1\0\20\20\0\0\1\0\40\0\4\0\0\0\26\0\0\0ABCD", 26));
    writer.ReplaceIconGroup(115, icon);
    std::string image;
    if (!writer.Build(image))
        return 0;
    // What the writer builds must read back.
    CPeImage rebuilt;
    if (!rebuilt.Parse(image))
        __builtin_trap();
    return 0;
}
