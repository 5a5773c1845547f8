// Reads arbitrary bytes as a screen's style and event, both as XML (a "Screen" root holding
// "StyleData" and "Event") and as binary forms, then writes them again: nothing may crash, hang
// or allocate without bound.
#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "screens/qm_event.h"
#include "screens/style_data.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void ReadXml(std::string_view text)
{
    CXmlDocument doc;
    if (!doc.SetDocumentText(text) || !doc.FindElement())
        return;
    CStyleData style;
    style.LoadXML(doc);
    CQMEvent event;
    if (doc.FindChildElement("Event"))
        event.LoadXML(doc);
    CXmlDocument out;
    out.AddElement("Screen");
    style.SaveXML(out);
    event.SaveXML(out);
}

void ReadBinary(std::string_view bytes)
{
    CArchive styleIn(bytes);
    CStyleData style;
    style.Serialize(styleIn);
    CArchive eventIn(bytes);
    CQMEvent event;
    event.Serialize(eventIn);
    std::string out;
    CArchive ar(out);
    style.Serialize(ar);
    event.Serialize(ar);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    ReadXml(input);
    ReadBinary(input);
    return 0;
}
