#pragma once
// The version-1.0 built-in variables ("%WinDir%", "%IsWinXP%", ...) and how each is converted:
// inside a Lua value (ExpandText) and as the target of an assignment (GetSetStatement).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One entry: the version-1.0 name with its percent signs, the replacement and its kind.
class CBuiltInVariable {
public:
    enum EType : int32_t {
        typeUnsupported = 0, // removed from texts
        typeLiteral = 1,     // replaced by Value
        typeLuaExpression = 2,
        typeSessionVariable = 3,        // a session variable of the same name
        typeRenamedSessionVariable = 4, // a session variable named Value
    };

    CBuiltInVariable(std::string name, int32_t type, std::string value)
        : m_strName(std::move(name)), m_strValue(std::move(value)), m_nType(type) {}
    virtual ~CBuiltInVariable() = default;

    std::string m_strName;
    std::string m_strValue;
    int32_t m_nType;
};

class CBuiltInVariableMap {
public:
    static constexpr int32_t kAllTypes = -1;

    CBuiltInVariableMap() = default;
    virtual ~CBuiltInVariableMap() = default;
    CBuiltInVariableMap(CBuiltInVariableMap&&) = default;
    CBuiltInVariableMap& operator=(CBuiltInVariableMap&&) = default;

    // The 75 standard variables, in the order the importer relies on.
    void LoadStandardVariables();
    // 17 folder variables renamed to their current names (all literal).
    void LoadFolderVariables();
    // Replaces Value and Type of the entry of that name (ignoring case), else appends one.
    void SetVariable(const std::string& name, int32_t type, const std::string& value);
    void RemoveAll() { m_entries.clear(); }

    // One pass over the table in order, each entry converting its own occurrences; what an entry
    // inserts is never searched again by that entry. type: kAllTypes or one kind only.
    std::string ExpandText(const std::string& text, int32_t type) const;
    // Every occurrence (exact case) of the entry's name, left to right, each once at its place.
    static std::string ExpandVariable(const std::string& text, const CBuiltInVariable& entry,
                                      int32_t type);
    // The Lua statement that stores luaValue in the named variable (ignoring case). A name the
    // table lacks is the Lua global of MakeLuaGlobalName; where nothing can be assigned (a
    // removed or literal entry, a Lua expression that is no place to store into) the statement
    // becomes a comment.
    std::string GetSetStatement(const std::string& name, const std::string& luaValue) const;

    const CBuiltInVariable* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<CBuiltInVariable>>& GetEntries() const { return m_entries; }

private:
    std::vector<std::unique_ptr<CBuiltInVariable>> m_entries;
};
