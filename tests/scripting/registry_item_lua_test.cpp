/*
 * Checks how a single registry item becomes one line of Lua: a CreateKey call, a SetValue call, or
 * a comment when the value's type has no call. The items are built in memory, so no registry is
 * read. A mode number picks keys, values or both, and an item that the mode leaves out gives an
 * empty string.
 */
#include "scripting/registry_item_lua.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The key path has a backslash at both ends on purpose: the expected lines show it trimmed to
// Software\Acme.
SRegistryItem Value(uint32_t type, std::string data, std::string name = "V")
{
    SRegistryItem item;
    item.m_nHive = SRegistryItem::kCurrentUser;
    item.m_strKeyPath = "\\Software\\Acme\\";
    item.m_bIsValue = true;
    item.m_strValueName = std::move(name);
    item.m_nType = type;
    item.m_Data = std::move(data);
    return item;
}

} // namespace

TEST(RegistryItemLua, EachTypeGivesItsLine)
{
    // Data with zero bytes are built with an explicit length, since a plain literal would stop at
    // the first zero. The string case passes 11 bytes, and its text must end before "junk".
    const std::string prefix = "Registry.SetValue(HKEY_CURRENT_USER, \"Software\\\\Acme\", ";
    const struct {
        const char* what;
        SRegistryItem item;
        std::string line;
    } cases[] = {
        {"string", Value(1, std::string("C:\\a\"b\0junk", 11)),
         prefix + "\"V\", \"C:\\\\a\\\"b\", REG_SZ);"},
        {"expandable string", Value(2, std::string("%TEMP%\0", 7)),
         prefix + "\"V\", \"%TEMP%\", REG_EXPAND_SZ);"},
        {"binary", Value(3, std::string("\x0A\xFF", 2)), prefix + "\"V\", \"0A FF\", REG_BINARY);"},
        {"dword is unsigned", Value(4, std::string("\xFF\xFF\xFF\xFF", 4)),
         prefix + "\"V\", \"4294967295\", REG_DWORD);"},
        {"multi string without terminator bars", Value(7, std::string("a\0b\0\0", 5)),
         prefix + "\"V\", \"a|b\", REG_MULTI_SZ);"},
        {"default value, name escaped", Value(1, "x", "it's"),
         prefix + "\"it\\'s\", \"x\", REG_SZ);"},
        {"default value: an empty name", Value(1, std::string("d\0", 2), ""),
         prefix + "\"\", \"d\", REG_SZ);"},
        {"other type: a comment no byte of the names can end",
         Value(11, "12345678", "q\r\nos.exit()"),
         "-- Registry value of type 11 not imported: HKEY_CURRENT_USER, \"Software\\\\Acme\", "
         "\"q\\r\\nos.exit()\""},
        {"other type, lone line feed", Value(0, "", "a\nb"),
         "-- Registry value of type 0 not imported: HKEY_CURRENT_USER, \"Software\\\\Acme\", \"a\\010b\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegistryItemToLua(c.item, 2), c.line) << c.what;
}

// Mode 0 gives keys, 1 values and 2 both.
TEST(RegistryItemLua, TheModeChoosesKeysValuesOrBoth)
{
    SRegistryItem key;
    key.m_nHive = SRegistryItem::kLocalMachine;
    // The path holds a backslash followed by a quotation mark. Both must be escaped, or the
    // literal would end early and the rest would become code.
    key.m_strKeyPath = "Software\\\"); os.exit() --";
    const std::string keyLine =
        "Registry.CreateKey(HKEY_LOCAL_MACHINE, \"Software\\\\\\\"); os.exit() --\");";
    EXPECT_EQ(RegistryItemToLua(key, 0), keyLine);
    EXPECT_EQ(RegistryItemToLua(key, 2), keyLine);
    EXPECT_EQ(RegistryItemToLua(key, 1), "");
    const SRegistryItem value = Value(1, "x");
    EXPECT_EQ(RegistryItemToLua(value, 0), "");
    EXPECT_NE(RegistryItemToLua(value, 1), "");
}
