// Loads a screen file (root "VYX7ScreenData") from arbitrary bytes with every kind registered:
// nothing may crash, hang or allocate without bound. A screen that loads is written again as a
// screen file; reading that and writing it once more must give the same text.
#include "foundation/xml_document.h"
#include "screens/screen_loader.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_screen_base.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string SaveAsScreenFile(CVYXScreenBase& screen)
{
    CXmlDocument doc;
    doc.AddElement("VYX7ScreenData");
    screen.SaveXML(doc, false);
    return doc.GetDocumentText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    RegisterScreenModelKinds();
    CXmlDocument doc;
    if (!doc.SetDocumentText(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    CScreenLoader loader;
    auto screen = loader.LoadScreenDocument(doc);
    if (!screen)
        return 0;
    const std::string saved = SaveAsScreenFile(*screen);
    CXmlDocument again;
    if (!again.SetDocumentText(saved))
        std::abort();
    auto reread = loader.LoadScreenDocument(again);
    if (!reread || SaveAsScreenFile(*reread) != saved)
        std::abort();
    return 0;
}
