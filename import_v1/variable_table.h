#pragma once
// The version-1.0 variable table: names (kept in upper case) with their values, and the
// replacement of the names in a text by the values.
//
// Expansion always ends: an entry whose value holds its own name is skipped, and each entry
// replaces at most kMaxReplacements occurrences more than the text has characters, and stops
// once the text would pass kMaxExpandedLength characters. Replacing can make a new occurrence
// across the inserted value ("ab" as "xa" turns "abb" into "xab", then "xxa"), so the number of
// rounds is not simply the number of occurrences.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace v1 {

class CVariableEntry {
public:
    CVariableEntry(std::string name, std::string value)
        : m_strName(std::move(name)), m_strValue(std::move(value)) {}

    std::string m_strName;
    std::string m_strValue;
};

class CVariableTable {
public:
    // Replacements per entry beyond the text's length.
    static constexpr size_t kMaxReplacements = 1000;
    static constexpr size_t kMaxExpandedLength = 1u << 20;
    // An escaped value is cut to this many characters.
    static constexpr size_t kMaxEscapedValue = 259;

    // The first entry of that name (ignoring case) takes name and value; else a new entry is
    // appended. Names are kept in upper case; an empty name changes nothing.
    void Set(const std::string& name, const std::string& value);
    // The value of the first entry of that name (ignoring case), else "Bad VarName".
    std::string Get(const std::string& name) const;
    // Replaces the names in the text by their values, entry after entry.
    std::string Expand(const std::string& text) const;
    // As Expand, with every backslash of a value doubled first.
    std::string ExpandEscaped(const std::string& text) const;
    void RemoveAll() { m_entries.clear(); }

    const std::vector<std::unique_ptr<CVariableEntry>>& GetEntries() const { return m_entries; }

private:
    std::string ExpandWith(const std::string& text, bool escaped) const;

    std::vector<std::unique_ptr<CVariableEntry>> m_entries;
};

} // namespace v1
