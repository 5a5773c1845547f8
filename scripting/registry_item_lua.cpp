/*
 * Builds the Lua line for one registry item. RegistryItemToLua first takes the key path without
 * its outer backslashes and quotes it. A key item ends there with a CreateKey call, while a value
 * item goes on to a switch on its type, where one helper turns the raw bytes into the text
 * SetValue receives. The hive's name comes from the table that other code also uses to recognise
 * hive names.
 */
#include "scripting/registry_item_lua.h"

#include "foundation/lua_string.h"

#include <array>
#include <cstdio>

namespace {

// Inner backslashes stay: "\Software\Acme\" gives "Software\Acme". A path of backslashes alone
// gives an empty string, so the last search below always finds a character.
std::string TrimBackslashes(const std::string& path)
{
    const size_t first = path.find_first_not_of('\\');
    if (first == std::string::npos)
        return {};
    return path.substr(first, path.find_last_not_of('\\') - first + 1);
}

// Data without a zero byte is taken whole, since find then gives npos and substr reads to the end.
std::string FirstString(const std::string& data)
{
    return data.substr(0, data.find('\0'));
}

// The strings joined by "|"; the terminating zero bytes add no bar.
std::string JoinMultiString(const std::string& data)
{
    std::string joined;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\0', start);
        if (end == std::string::npos)
            end = data.size();
        // An empty string marks the end of the list, so bytes after a double zero are dropped:
        // "a", 0, "b", 0, 0 gives "a|b".
        if (end == start)
            break;
        joined += (joined.empty() ? "" : "|") + data.substr(start, end - start);
        start = end + 1;
    }
    return joined;
}

// Bytes 0x01 0xAB give "01 AB". Four chars hold the longest piece: a space, two digits and the
// ending zero.
std::string HexBytes(const std::string& data)
{
    std::string text;
    char digits[4];
    for (char byte : data) {
        // Without the cast a signed char of 0xAB would be widened to a negative int and print more
        // than two digits.
        std::snprintf(digits, sizeof digits, text.empty() ? "%02X" : " %02X",
                      static_cast<unsigned char>(byte));
        text += digits;
    }
    return text;
}

// The lowest byte comes first: 10 01 00 00 (hex) gives 16 + 256 = "272". Missing bytes count as
// zero and bytes after the fourth are ignored.
std::string DwordText(const std::string& data)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4 && i < data.size(); ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    return std::to_string(value);
}

} // namespace

// The order must match SRegistryItem::Hive, whose values index this table.
const std::array<const char*, 5>& RegistryHiveNames()
{
    static constexpr std::array<const char*, 5> names = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_CONFIG",
                                                         "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                                         "HKEY_USERS"};
    return names;
}

std::string RegistryItemToLua(const SRegistryItem& item, int mode)
{
    const std::string hive = RegistryHiveNames()[static_cast<size_t>(item.m_nHive)];
    const std::string key = QuoteLuaString(TrimBackslashes(item.m_strKeyPath));
    if (!item.m_bIsValue)
        return mode == 1 ? std::string() : "Registry.CreateKey(" + hive + ", " + key + ");";
    if (mode == 0)
        return {};
    std::string value;
    std::string type;
    switch (item.m_nType) {
    case SRegistryItem::kSz:
        value = FirstString(item.m_Data);
        type = "REG_SZ";
        break;
    case SRegistryItem::kExpandSz:
        value = FirstString(item.m_Data);
        type = "REG_EXPAND_SZ";
        break;
    case SRegistryItem::kBinary:
        value = HexBytes(item.m_Data);
        type = "REG_BINARY";
        break;
    case SRegistryItem::kDword:
        value = DwordText(item.m_Data);
        type = "REG_DWORD";
        break;
    case SRegistryItem::kMultiSz:
        value = JoinMultiString(item.m_Data);
        type = "REG_MULTI_SZ";
        break;
    default:
        // Kept visible rather than lost: the texts are quoted, so no byte of them ends the comment.
        return "-- Registry value of type " + std::to_string(item.m_nType) + " not imported: " + hive + ", " +
               key + ", " + QuoteLuaString(item.m_strValueName);
    }
    return "Registry.SetValue(" + hive + ", " + key + ", " + QuoteLuaString(item.m_strValueName) +
           ", " + QuoteLuaString(value) + ", " + type + ");";
}
