// Parses arbitrary bytes, walks every element reading names, texts, attributes and markup, edits
// the document and parses the result again: nothing may crash or hang.
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Walk(CXmlDocument& doc)
{
    int depth = 0;
    int visited = 0;
    std::string reused;
    doc.SetPosition(0, 0, 0);
    if (!doc.FindElement())
        return;
    for (;;) {
        if (doc.FindChildElement() && ++visited < 20000) {
            // The text read into a string kept across elements, and the view, agree with the copy.
            const std::string text = doc.GetChildText();
            doc.GetChildText(reused);
            std::string scratch;
            if (reused != text || doc.GetChildTextView(scratch) != text)
                __builtin_trap();
            doc.GetChildMarkup();
            doc.GetChildAttribute("a");
            doc.IntoElement();
            ++depth;
            continue;
        }
        if (depth == 0 || !doc.OutOfElement())
            break;
        --depth;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CXmlDocument doc;
    if (!doc.SetDocumentText(text))
        return 0;
    Walk(doc);
    doc.FindElement("/*/*");
    doc.SetPosition(0, 0, 0);
    doc.FindChildElement();
    int p, c, k;
    doc.GetPosition(p, c, k);
    doc.SetAttribute(k ? k : c, "a", "v\"<");
    XMLWriteString(doc, "New", "x&y");
    XMLWriteColor(doc, "C", 0x123456, 'h');
    // A run of children in one edit must give what adding them one by one gives.
    const XmlChildText run[] = {{"R", "1&"}, {"S", ""}, {"T", "t", "k", "v<"}};
    CXmlDocument oneByOne(doc);
    const bool bRun = doc.AddChildElements(run, 3);
    bool bOneByOne = oneByOne.AddElement("R", "1&", false, true) &&
                     oneByOne.AddElement("S", "", false, true) &&
                     oneByOne.AddChildElementWithAttribute("T", "t", "k", "v<");
    if (bRun != bOneByOne || doc.GetDocumentText() != oneByOne.GetDocumentText())
        __builtin_trap();
    std::uint32_t color = 0;
    XMLReadColor(doc, "C", &color);
    CXmlDocument again;
    if (!again.SetDocumentText(doc.GetDocumentText()))
        __builtin_trap(); // an edited document must still parse
    Walk(again);
    std::string b64 = CXmlDocument::EncodeBase64(data, size);
    std::string buffer(size + 3, '\0');
    CXmlDocument::DecodeBase64(std::string(text).c_str(), reinterpret_cast<unsigned char*>(buffer.data()),
                               static_cast<int>(buffer.size()));
    return 0;
}
