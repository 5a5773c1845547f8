// Program files from outside: the PE structure and the version resource inside it.
#include "foundation/pe_image.h"
#include "foundation/version_resource.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void QueryVersion(const CVersionResource& resource)
{
    VersionFixedInfo fixed;
    resource.GetFixedInfo(fixed);
    uint16_t language = 0;
    uint16_t codePage = 0;
    resource.GetFirstTranslation(language, codePage);
    std::string value;
    resource.QueryString("040904b0", "ProductVersion", value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // The bytes are tried both as a whole image and as a bare version resource.
    CVersionResource bare;
    if (bare.Parse(bytes))
        QueryVersion(bare);
    CPeImage image;
    if (!image.Parse(bytes))
        return 0;
    for (const PeResource& resource : image.GetResources()) {
        std::string content;
        CVersionResource version;
        if (image.ReadResourceData(resource, content) && version.Parse(content))
            QueryVersion(version);
    }
    return 0;
}
