// Reads arbitrary bytes as a theme file in a themes folder. A theme that loads is written out as
// a theme file and loaded again: writing the second theme must give the same text as the first.
#include "foundation/xml_document.h"
#include "screens/theme_list.h"
#include "screens/vyx_theme_data.h"
#include "tests/fuzz/fuzz_scratch.h"
#include "tests/screens/fake_document.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

std::string Written(const CVYXThemeData& theme)
{
    CXmlDocument doc;
    doc.AddElement("VYX7ThemeData");
    theme.SaveXML(doc);
    return doc.GetDocumentText();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFuzzScratch& scratch = CFuzzScratch::Get();
    const std::filesystem::path themes = scratch.Root() / "themes";
    std::filesystem::remove_all(themes);
    scratch.Write("themes/Fuzz/Fuzz.xml", std::string_view(reinterpret_cast<const char*>(data), size));
    CThemeList list;
    list.LoadThemes({themes.string()});
    if (list.GetThemes().empty())
        return 0;
    const CVYXThemeData& theme = *list.GetThemes().front();
    list.FindTheme(theme.m_strName);
    CFakeDocument document;
    document.m_strProjectTheme = theme.m_strName;
    list.GetThemeFilePath(document, "rv_banner.png", false);
    const std::string first = Written(theme);

    std::filesystem::remove_all(themes);
    scratch.Write("themes/Again/Again.xml", first);
    CThemeList again;
    again.LoadThemes({themes.string()});
    if (again.GetThemes().size() != 1 || Written(*again.GetThemes().front()) != first)
        std::abort();
    return 0;
}
