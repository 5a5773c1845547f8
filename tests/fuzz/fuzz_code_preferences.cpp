// Reads arbitrary bytes as an editor settings file "_codeprefs.xml". Whatever is read, the
// settings can be written again and read back to the same hot keys and macros.
#include "scripting/code_preferences.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto path = CFuzzScratch::Get().Write(
        "_codeprefs.xml", std::string_view(reinterpret_cast<const char*>(data), size));
    CCodePreferences preferences;
    preferences.Load(path);
    const auto saved = CFuzzScratch::Get().Write("_codeprefs_again.xml", "");
    if (!preferences.Save(saved))
        return 0;
    CCodePreferences again;
    if (again.Load(saved) != CCodePreferences::LoadResult::kLoaded ||
        again.m_KeyMap.GetBindings() != preferences.m_KeyMap.GetBindings() ||
        again.m_aMacros != preferences.m_aMacros)
        std::abort();
    return 0;
}
