// The value, name and plug-in operations of the action converter.
#include "import_v1/legacy_action_converter.h"

#include "import_v1/lua_number.h"

#include "project/action_plugin_list.h"

#include "platform/ansi_text.h"
#include "foundation/lua_string.h"

#include <algorithm>
#include <functional>

namespace {

// Searches the pairs in order and returns the name paired with the value. A number without a pair
// gives other, so a record with an unlisted value still yields usable Lua text: ShowModeName(7)
// gives SW_SHOWNORMAL.
std::string NameOf(uint32_t value, std::initializer_list<std::pair<uint32_t, const char*>> names,
                   const char* other)
{
    for (const auto& [number, name] : names) {
        if (number == value)
            return name;
    }
    return other;
}

bool IsSpaceOrTab(char c)
{
    return c == ' ' || c == '\t';
}

using LiteralMaker = std::function<std::string(std::string_view)>;

// One item as a literal, its outer blanks kept outside unless keepBlanks.
std::string QuoteItem(std::string_view item, bool keepBlanks, const LiteralMaker& literal)
{
    // The literal covers the range from first up to last. For " a b " these become 1 and 4, so the
    // result is a blank, "a b" in quotes and a blank. For an item of blanks alone first reaches
    // the end, the second loop does nothing, and an empty literal follows the blanks.
    size_t first = 0;
    size_t last = item.size();
    if (!keepBlanks) {
        while (first < last && IsSpaceOrTab(item[first]))
            ++first;
        while (last > first && IsSpaceOrTab(item[last - 1]))
            --last;
    }
    return std::string(item.substr(0, first)) + literal(item.substr(first, last - first)) +
           std::string(item.substr(last));
}

// Splits at every comma, with no way to escape one. The text a, b ,c followed by a blank gives
// "a", "b" ,"c " where the last item keeps its blank inside the quotes. An empty text gives one
// empty literal, and a comma at the end adds one.
std::string QuoteItems(const std::string& text, const LiteralMaker& literal)
{
    std::string result;
    size_t begin = 0;
    for (size_t comma = text.find(','); comma != std::string::npos;
         comma = text.find(',', begin)) {
        result += QuoteItem(std::string_view(text).substr(begin, comma - begin), false, literal) +
                  ",";
        // The loop's next search starts here, so begin must move past the comma or the same comma
        // would be found again.
        begin = comma + 1;
    }
    return result + QuoteItem(std::string_view(text).substr(begin), true, literal);
}

} // namespace

std::string CLegacyActionConverter::EscapeLuaString(std::string_view text)
{
    // The leading :: picks the free function; without it the member would call itself without end.
    return ::EscapeLuaString(text);
}

std::string CLegacyActionConverter::ToLuaValue(const std::string& text) const
{
    // Numbers are tried first: they leave unquoted and never pass through the variable map.
    if (auto number = LuaNumberText(text))
        return *number;
    // Quoting comes before expansion, so ExpandText works on a finished literal; without a map the
    // plain literal is the result.
    const std::string literal = QuoteLuaString(text);
    return m_pVariableMap ? m_pVariableMap->ExpandText(literal, CBuiltInVariableMap::kAllTypes)
                          : literal;
}

std::string CLegacyActionConverter::BoolText(int32_t value, bool asWord)
{
    // As a number the value stays as it is, as a word any nonzero value is true: 2 gives "2" or
    // "true".
    if (!asWord)
        return std::to_string(value);
    return value ? "true" : "false";
}

std::string CLegacyActionConverter::ShowModeName(uint32_t value)
{
    return NameOf(value, {{0, "SW_SHOWNORMAL"}, {1, "SW_MINIMIZE"}, {2, "SW_MAXIMIZE"}},
                  "SW_SHOWNORMAL");
}

std::string CLegacyActionConverter::CloseModeName(uint32_t value)
{
    return NameOf(value, {{0, "CLOSEWND_SENDMESSAGE"}}, "CLOSEWND_TERMINATE");
}

std::string CLegacyActionConverter::RootKeyName(uint32_t value)
{
    return NameOf(value,
                  {{0, "HKEY_CLASSES_ROOT"}, {1, "HKEY_CURRENT_CONFIG"}, {2, "HKEY_CURRENT_USER"},
                   {3, "HKEY_LOCAL_MACHINE"}, {4, "HKEY_USERS"}},
                  "HKEY_CLASSES_ROOT");
}

std::string CLegacyActionConverter::IconName(uint32_t value)
{
    return NameOf(value,
                  {{0, "MB_ICONNONE"}, {1, "MB_ICONEXCLAMATION"}, {2, "MB_ICONINFORMATION"},
                   {3, "MB_ICONQUESTION"}, {4, "MB_ICONSTOP"}},
                  "MB_ICONNONE");
}

std::string CLegacyActionConverter::ValueTypeName(uint32_t value)
{
    // The numbers 0, 5 and 6 have no entry and become REG_SZ, as does anything above 7.
    return NameOf(value,
                  {{1, "REG_SZ"}, {2, "REG_EXPAND_SZ"}, {3, "REG_BINARY"}, {4, "REG_DWORD"},
                   {7, "REG_MULTI_SZ"}},
                  "REG_SZ");
}

std::string CLegacyActionConverter::SubmitMethodName(uint32_t value)
{
    return NameOf(value, {{0, "SUBMITWEB_POST"}}, "SUBMITWEB_GET");
}

std::string CLegacyActionConverter::OperatorText(uint32_t value)
{
    return NameOf(value, {{0, "=="}, {1, "<"}, {2, "<="}, {3, ">"}, {4, ">="}, {5, "~="}}, "==");
}

std::string CLegacyActionConverter::QuoteListItems(const std::string& text)
{
    return QuoteItems(text, [](std::string_view item) { return QuoteLuaString(item); });
}

std::string CLegacyActionConverter::ExpandedListItems(const std::string& text) const
{
    // Each item converted alone: a session variable in one item must not wrap the whole list.
    return QuoteItems(text, [this](std::string_view item) {
        const std::string literal = QuoteLuaString(item);
        return m_pVariableMap ? m_pVariableMap->ExpandText(literal, CBuiltInVariableMap::kAllTypes)
                              : literal;
    });
}

bool CLegacyActionConverter::UseZipPlugin(bool add)
{
    if (!m_pInstalledPlugins)
        return false;
    for (const auto& plugin : m_pInstalledPlugins->GetPlugins()) {
        if (!AnsiEqualNoCase(plugin->GetPluginName(), "Zip"))
            continue;
        // The answer does not depend on add: without a project list nothing is recorded, but the
        // result is still true.
        if (add && m_pProjectPluginNames) {
            auto& names = *m_pProjectPluginNames;
            // The name stored and compared here is m_strName, not the reported name matched with
            // "Zip" above. The test keeps repeated zip actions from listing the plug-in twice.
            const bool listed = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
                return AnsiEqualNoCase(n, plugin->m_strName);
            });
            if (!listed)
                names.push_back(plugin->m_strName);
        }
        return true;
    }
    return false;
}
