// Every byte value, escaped and read back by Lua's own parser, gives the same bytes.
#include "foundation/lua_string.h"

#include <gtest/gtest.h>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <string>

namespace {

std::string ReadBack(const std::string& literal)
{
    lua_State* L = luaL_newstate();
    const std::string chunk = "return " + literal;
    std::string result = "<load failed>";
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "t") == 0 && lua_pcall(L, 0, 1, 0) == 0) {
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        result.assign(s, len);
    }
    lua_close(L);
    return result;
}

} // namespace

TEST(LuaStringRoundTrip, EveryByteReadsBackUnchanged)
{
    std::string all;
    for (int ch = 0; ch < 256; ++ch)
        all += static_cast<char>(ch);
    EXPECT_EQ(ReadBack(QuoteLuaString(all)), all);
    for (const std::string text : {"\r\n\r", "\n9", "\x01" "23", "x\\", "]]\"..'"})
        EXPECT_EQ(ReadBack(QuoteLuaString(text)), text);
}

TEST(LuaStringRoundTrip, EscapedTextStaysOnOneLine)
{
    // An answer with a line break stays on the line that opened the string.
    const std::string line = "local s = " + QuoteLuaString("a\nb\rc\r\nd") + " -- end";
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\r'), std::string::npos);
}
