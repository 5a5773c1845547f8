#pragma once
// An ordered list of session variables: lookup, setting, removal, expansion of texts, and the
// "RV2SessionVars" XML form and binary form. It serves the project's variables, the build
// constants and temporary lists.
//
// Names compare exactly, with case. The list's order is the order of expansion and of the XML
// form. Nothing prevents two variables of the same name (LoadXML and Serialize append what they
// read); Find then finds the first.
//
// Expansion is bounded so that a variable whose value names itself, directly or through other
// variables, cannot hang the program or exhaust memory:
//  - at most kMaxExpandPasses passes run; when the last of them still changed the text, the text
//    after that pass is the result;
//  - no replacement may make the text longer than kMaxExpandedBytes (or than the text given, when
//    that is longer); the replacement that would is not made, expansion stops there and the text
//    as it stands is the result.
#include "screens/session_var.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CArchive;
class CXmlDocument;

class CSessionVarList {
public:
    static constexpr int kMaxExpandPasses = 64;
    static constexpr size_t kMaxExpandedBytes = 16u << 20;

    CSessionVarList() = default;
    CSessionVarList(const CSessionVarList&) = delete;
    CSessionVarList& operator=(const CSessionVarList&) = delete;
    virtual ~CSessionVarList() = default;

    // A hook for derived lists (the project's list adds its built-in variables here).
    virtual void AddBuiltInVars() {}
    // Reads the "RV2SessionVars" child of the current element (or the current element itself
    // when it is one) and appends its variables, after deleting every variable when bClearFirst
    // is set. The document is a copy: the caller's cursor does not move. False without such an
    // element.
    virtual bool LoadXML(CXmlDocument doc, bool bClearFirst);

    // The first variable of that name, or null.
    CSessionVar* Find(std::string_view name) const;
    // Its value, or the name itself when the list has no such variable.
    std::string GetValue(std::string_view name) const;
    // Changes the value of the first variable of that name (its type stays), or appends a new
    // variable.
    void SetVar(std::string_view name, std::string_view value, int32_t type);
    // Deletes the first variable of that name.
    void Remove(std::string_view name);
    void RemoveAll();

    // Replaces every variable's name in text by its value, in list order, pass after pass until
    // a pass changes nothing (within the bounds above).
    std::string Expand(std::string_view text) const;
    // Every variable's value becomes itself expanded with the other list.
    void ExpandValues(const CSessionVarList& other);

    // Adds "RV2SessionVars" as a child of the current element, holding every variable whose
    // type is not built-in. False when the document has no current element.
    bool SaveXML(CXmlDocument& doc) const;
    // Reads a session-variables file (root "RV2SessionVars"). False when the path is empty, the
    // file does not exist or is not XML, or it has no "RV2SessionVars" element.
    bool LoadFile(std::string_view path, bool bClearFirst);

    // The variables as a tagged object list (built-in ones too); reading deletes every variable
    // first.
    void Serialize(CArchive& ar);

    const std::vector<std::unique_ptr<CSessionVar>>& GetVars() const { return m_aVars; }
    std::vector<std::unique_ptr<CSessionVar>>& GetVars() { return m_aVars; }

private:
    bool ReadVariables(CXmlDocument& doc);

    std::vector<std::unique_ptr<CSessionVar>> m_aVars;
};
