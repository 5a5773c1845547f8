/*
 * Keeps the variables in an ordered list, searched from the front, and expands a text with one
 * pass per entry. Order matters: a name inside an inserted value is replaced only if its entry
 * comes later in the list.
 */
#include "import_v1/variable_table.h"

#include "platform/ansi_text.h"

namespace v1 {

namespace {

std::string Escaped(std::string_view value)
{
    std::string text;
    for (char c : value) {
        text += c;
        if (c == '\\')
            text += c;
    }
    // The limit counts characters after doubling: 200 backslashes become 400 and are cut to 259.
    if (text.size() > CVariableTable::kMaxEscapedValue)
        text.resize(CVariableTable::kMaxEscapedValue);
    return text;
}

} // namespace

void CVariableTable::Set(const std::string& name, const std::string& value)
{
    if (name.empty())
        return;
    for (auto& entry : m_entries) {
        if (AnsiEqualNoCase(entry->m_strName, name)) {
            entry->m_strName = AnsiUpper(name);
            entry->m_strValue = value;
            return;
        }
    }
    m_entries.push_back(std::make_unique<CVariableEntry>(AnsiUpper(name), value));
}

std::string CVariableTable::Get(const std::string& name) const
{
    for (const auto& entry : m_entries)
        if (AnsiEqualNoCase(entry->m_strName, name))
            return entry->m_strValue;
    return "Bad VarName";
}

std::string CVariableTable::Expand(const std::string& text) const
{
    return ExpandWith(text, false);
}

std::string CVariableTable::ExpandEscaped(const std::string& text) const
{
    return ExpandWith(text, true);
}

std::string CVariableTable::ExpandWith(const std::string& text, bool escaped) const
{
    std::string work = text;
    for (const auto& entry : m_entries) {
        const std::string& name = entry->m_strName;
        if (AnsiFindNoCase(entry->m_strValue, name) != std::string::npos)
            continue;
        const std::string value = escaped ? Escaped(entry->m_strValue) : entry->m_strValue;
        // Taken from the length at the start of this entry's pass, so growth during the pass does
        // not raise the limit.
        const size_t limit = kMaxReplacements + work.size();
        // Before the occurrence just replaced the text holds no name, so the next first
        // occurrence starts at most one name length before it.
        size_t from = 0;
        for (size_t done = 0; done < limit; ++done) {
            size_t at = AnsiFindNoCase(work, name, from);
            // The subtraction cannot wrap, since a found name is no longer than the text.
            if (at == std::string::npos || work.size() - name.size() + value.size() > kMaxExpandedLength)
                break;
            work.replace(at, name.size(), value);
            // With a two-character name replaced at position 5, the search resumes at 4, where a
            // new occurrence could begin.
            from = at >= name.size() ? at - name.size() + 1 : 0;
        }
    }
    return work;
}

} // namespace v1
