// Wine registry files come from whatever prefix the author points WINEPREFIX at. Whatever their
// bytes, reading one either fails with a line inside the file or gives keys the registry could
// hold: no empty or overlong names, no backslash inside a name, no deeper than the registry allows.
#include "platform/wine_registry_parser.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void CheckKey(CRegistryNode key, size_t depth)
{
    if (depth > kRegistryMaxDepth)
        __builtin_trap();
    for (size_t i = 0; i < key.GetSubKeyCount(); ++i) {
        const CRegistryNode sub = key.GetSubKey(i);
        const std::string_view name = sub.GetName();
        if (name.empty() || name.size() > kRegistryMaxKeyName || name.find('\\') != std::string_view::npos)
            __builtin_trap();
        CheckKey(sub, depth + 1);
    }
}

size_t CountLines(std::string_view text)
{
    size_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CWineRegistryParser parser;
    if (parser.Parse(std::string(text))) {
        CheckKey(parser.GetRoot(), 0);
        return 0;
    }
    if (parser.GetErrorLine() < 1 || parser.GetErrorLine() > CountLines(text) || parser.GetError().empty())
        __builtin_trap();
    return 0;
}
