// Reads arbitrary bytes as the text of a ".tsx" publish record, compares its CRC list and writes
// it back: any input must end in a result, never a crash or a hang.
#include "foundation/xml_document.h"
#include "project/server_publish_data.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CXmlDocument doc;
    doc.SetDocumentText(std::string_view(reinterpret_cast<const char*>(data), size));
    CServerPublishData record;
    if (!record.LoadXML(doc))
        return 0;
    record.GetCRCInfo().IsSameAs(record.GetCRCInfo());
    record.Stamp("");
    CXmlDocument out;
    record.SaveXML(out);
    return 0;
}
