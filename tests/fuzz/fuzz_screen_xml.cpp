// Loads a screen from arbitrary XML text and from arbitrary bytes as its binary form: nothing may
// crash, hang or allocate without bound. A binary form that reads must store and read back to
// the same bytes.
#include "foundation/archive.h"
#include "foundation/xml_document.h"
#include "screens/control_factory.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_ctrl_base.h"
#include "screens/vyx_screen_base.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Every code with a kind reads as the base control, so that the "Control" readers run.
bool RegisterKinds()
{
    for (int32_t type : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12})
        CControlFactory::Register(type, [type] { return std::make_unique<CVYXCtrlBase>(type); });
    RegisterScreenModelKinds();
    return true;
}

void LoadFromXml(std::string_view text)
{
    CXmlDocument doc;
    if (!doc.SetDocumentText(text))
        return;
    doc.FindElement();
    CVYXScreenBase screen;
    if (!screen.LoadXML(doc, true))
        return;
    CXmlDocument saved;
    saved.SetDocumentText("<Screens/>");
    saved.FindElement("Screens");
    screen.SaveXML(saved, true);
    CVYXScreenBase again;
    saved.FindElement("Screens");
    again.LoadXML(saved, true);
}

void LoadFromBinary(std::string_view bytes)
{
    CVYXScreenBase screen;
    CArchive in(bytes);
    screen.Serialize(in);
    if (!in.IsOk())
        return;
    std::string stored;
    CArchive out(stored);
    screen.Serialize(out);
    CVYXScreenBase again;
    CArchive reread{std::string_view(stored)};
    again.Serialize(reread);
    std::string restored;
    CArchive out2(restored);
    again.Serialize(out2);
    if (!reread.IsOk() || restored != stored)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = RegisterKinds();
    (void)registered;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    LoadFromXml(input);
    LoadFromBinary(input);
    return 0;
}
