// Scripts come from project files, imports and the editor: whatever their bytes, the Lua 5.0
// check ends with a verdict, never a crash or a deep recursion, and a refusal names a line of the
// script in the form the editor and the build read back.
#include "scripting/lua_syntax_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const SLuaSyntaxResult result = CLuaSyntaxCheck::Check(script);
    if (result.m_bOk)
        return 0;
    const int lines = static_cast<int>(std::count(script.begin(), script.end(), '\n')) + 1;
    if (result.m_nLine < 1 || result.m_nLine > lines)
        __builtin_trap();
    const std::string start = "[string \"Syntax Check\"]:" + std::to_string(result.m_nLine) + ": ";
    if (result.m_strRawText.rfind(start, 0) != 0 || result.m_strRawText.back() != '\'')
        __builtin_trap();
    // One more line in front moves the error down by one line, whatever it is.
    const SLuaSyntaxResult shifted = CLuaSyntaxCheck::Check("\n" + std::string(script));
    if (shifted.m_bOk || shifted.m_nLine != result.m_nLine + 1)
        __builtin_trap();
    return 0;
}
