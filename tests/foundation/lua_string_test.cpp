/*
 * Checks the escaping of bytes for a Lua string literal and the quoting built on it.
 */
#include "foundation/lua_string.h"

#include <gtest/gtest.h>

TEST(LuaString, EscapesEachSpecialByte)
{
    // Decimal escapes are padded to three digits: byte 1 before "9" must give \0019, since \19
    // would be read as byte 19. CR LF as a pair becomes \r\n, while a lone CR or LF becomes \013
    // or \010.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"a\\b", "a\\\\b"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"it's", "it\\'s"},
        {"one\r\ntwo", "one\\r\\ntwo"},
        {"tab\there", "tab\\there"},
        {std::string("\a\b"), "\\a\\b"},
        {"lone\rcr", "lone\\013cr"},
        {"lone\nlf", "lone\\010lf"},
        {"\n\r", "\\010\\013"},
        {std::string("nul\0x", 5), "nul\\000x"},
        {"\x01" "9", "\\0019"},
        {"\x7f", "\\127"},
        {"]]--", "]]--"},
        {"caf\xe9", "caf\xe9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeLuaString(c.in), c.out) << c.in;
}

TEST(LuaString, QuoteWrapsTheEscapedText)
{
    EXPECT_EQ(QuoteLuaString("a\"b"), "\"a\\\"b\"");
    EXPECT_EQ(QuoteLuaString(""), "\"\"");
}
