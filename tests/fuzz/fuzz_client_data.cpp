// Reads arbitrary bytes as the XML of the client data, the server file data and the project data,
// and as their binary forms: nothing may crash, hang or allocate without bound. A record that
// reads must write out again, and a binary form that reads must store to bytes that read back.
#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "project/client_data.h"
#include "project/project_data.h"
#include "project/server_file_data.h"
#include "screens/screen_model_kinds.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

template <class T> void LoadFromXml(std::string_view text)
{
    CXmlDocument doc;
    if (!doc.SetDocumentText(text))
        return;
    doc.FindElement();
    T record;
    if (!record.LoadXML(doc))
        return;
    CXmlDocument saved;
    saved.SetDocumentText("<Rec/>");
    saved.FindElement("Rec");
    record.SaveXML(saved);
}

template <class T> void LoadFromBinary(std::string_view bytes)
{
    T record;
    CArchive in(bytes);
    record.Serialize(in);
    if (!in.IsOk())
        return;
    std::string stored;
    CArchive out(stored);
    record.Serialize(out);
    T again;
    CArchive reread{std::string_view(stored)};
    again.Serialize(reread);
    if (!reread.IsOk())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegisterScreenModelKinds();
    if (size == 0)
        return 0;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
    case 0: LoadFromXml<CClientData>(input); break;
    case 1: LoadFromXml<CServerFileData>(input); break;
    case 2: LoadFromXml<CProjectData>(input); break;
    case 3: LoadFromBinary<CClientData>(input); break;
    case 4: LoadFromBinary<CServerFileData>(input); break;
    default: LoadFromBinary<CProjectData>(input); break;
    }
    return 0;
}
