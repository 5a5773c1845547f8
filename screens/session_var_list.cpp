/*
 * Holds session variables in a list, replaces their names in texts, and moves the list to and from
 * XML and the archive. A file passes through LoadFile, LoadXML and ReadVariables, which lets each
 * CSessionVar read itself. The order of the list matters: lookups take the first variable of a
 * name, and Expand applies the variables from front to back.
 */
#include "screens/session_var_list.h"

#include "foundation/archive.h"
#include "foundation/native_path.h"
#include "foundation/text_occurrence_finder.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"

#include <algorithm>
#include <filesystem>

namespace {

// Replaces every occurrence of name in text (with case, left to right, no overlaps) unless the
// result would be longer than limit. False, with text unchanged, when it would.
bool ReplaceWithin(std::string& text, const std::string& name, const std::string& value,
                   size_t limit)
{
    CTextOccurrenceFinder finder;
    finder.FindAll(text, name);
    const std::vector<size_t>& positions = finder.GetPositions();
    if (positions.empty())
        return true;
    // The text never exceeds limit, so the room left is exact; dividing avoids an overflow.
    if (value.size() > name.size()) {
        // Only a value longer than its name can make the text grow. With limit 100, a text of 90,
        // a name of 4 and a value of 9, growth is 5 and the room 10 / 5 = 2, so two occurrences
        // fit and three are refused.
        size_t growth = value.size() - name.size();
        if ((limit - text.size()) / growth < positions.size())
            return false;
    }
    std::string result;
    // This is the exact final size. Subtracting first cannot go below zero, because occurrences
    // that do not overlap are together no longer than the text.
    result.reserve(text.size() - positions.size() * name.size() + positions.size() * value.size());
    size_t copied = 0;
    for (size_t position : positions) {
        // Takes over the stretch between the end of the last name replaced and the start of this
        // one; the append after the loop takes the tail.
        result.append(text, copied, position - copied);
        result.append(value);
        copied = position + name.size();
    }
    result.append(text, copied);
    text = std::move(result);
    return true;
}

} // namespace

// The comparison is exact, case included. The pointer belongs to the list and holds until that
// variable is removed or the list is cleared; adding others does not move it.
CSessionVar* CSessionVarList::Find(std::string_view name) const
{
    for (const auto& var : m_aVars) {
        if (var->m_strName == name)
            return var.get();
    }
    return nullptr;
}

std::string CSessionVarList::GetValue(std::string_view name) const
{
    const CSessionVar* var = Find(name);
    // An unknown name comes back as itself, while a known variable with an empty value gives an
    // empty text.
    return var ? var->m_strValue : std::string(name);
}

void CSessionVarList::SetVar(std::string_view name, std::string_view value, int32_t type)
{
    // An existing variable keeps its type and its place in the list; the type given counts only
    // for a new one.
    if (CSessionVar* var = Find(name)) {
        var->m_strValue = value;
        return;
    }
    m_aVars.push_back(std::make_unique<CSessionVar>(std::string(name), std::string(value), type));
}

void CSessionVarList::Remove(std::string_view name)
{
    auto found = std::find_if(m_aVars.begin(), m_aVars.end(),
                              [name](const auto& var) { return var->m_strName == name; });
    if (found != m_aVars.end())
        m_aVars.erase(found);
}

void CSessionVarList::RemoveAll()
{
    m_aVars.clear();
}

std::string CSessionVarList::Expand(std::string_view text) const
{
    std::string result(text);
    if (result.empty())
        return result;
    // The limit is never below the text's own length, so the room worked out in ReplaceWithin
    // cannot wrap round. A text already over the maximum can still take replacements that do not
    // lengthen it.
    const size_t limit = std::max(result.size(), kMaxExpandedBytes);
    // Values may hold names, so passes repeat until nothing changes. With %B% = "1" listed before
    // %A% = "%B%2", the text "%A%" becomes "%B%2" in the first pass and "12" in the second. The
    // cap on passes ends values that name themselves, which would otherwise keep changing.
    for (int pass = 0; pass < kMaxExpandPasses; ++pass) {
        const std::string before = result;
        for (const auto& var : m_aVars) {
            if (var->m_strName.empty())
                continue;
            // A replacement that would pass the limit ends the whole expansion; those already made
            // stay in the result.
            if (!ReplaceWithin(result, var->m_strName, var->m_strValue, limit))
                return result;
        }
        if (result == before)
            break;
    }
    return result;
}

void CSessionVarList::ExpandValues(const CSessionVarList& other)
{
    for (auto& var : m_aVars)
        var->m_strValue = other.Expand(var->m_strValue);
}

bool CSessionVarList::LoadXML(CXmlDocument doc, bool bClearFirst)
{
    // Clears before looking for the element, so the list ends empty even when the document has
    // none and the answer is false.
    if (bClearFirst)
        RemoveAll();
    if (XMLGoToElem(doc, "RV2SessionVars")) {
        doc.IntoElement();
        ReadVariables(doc);
        doc.OutOfElement();
        return true;
    }
    // Accepts a document that already stands on the element itself, not only one where it is a
    // child.
    if (doc.GetNodeName() != "RV2SessionVars")
        return false;
    return ReadVariables(doc);
}

bool CSessionVarList::ReadVariables(CXmlDocument& doc)
{
    int iParent, iCurrent, iChild;
    doc.GetPosition(iParent, iCurrent, iChild);
    // Puts the child position back to the start, so that the search begins with the first child
    // wherever the document stood before.
    doc.SetPosition(iParent, iCurrent, 0);
    while (doc.FindChildElement("SessionVar")) {
        auto var = std::make_unique<CSessionVar>();
        // Appends without looking for the name, unlike SetVar, so a name that occurs twice is kept
        // twice and Find returns the earlier one.
        if (var->LoadXML(doc))
            m_aVars.push_back(std::move(var));
    }
    return true;
}

bool CSessionVarList::SaveXML(CXmlDocument& doc) const
{
    if (!doc.AddElement("RV2SessionVars", nullptr, false, true))
        return false;
    doc.IntoElement();
    for (const auto& var : m_aVars) {
        if (var->m_nType != kSessionVarBuiltIn)
            var->SaveXML(doc);
    }
    doc.OutOfElement();
    return true;
}

bool CSessionVarList::LoadFile(std::string_view path, bool bClearFirst)
{
    if (path.empty())
        return false;
    std::error_code ec;
    // These checks come before LoadXML, so a path that is missing, is a folder or does not load
    // leaves the list as it was, even with bClearFirst.
    if (!std::filesystem::is_regular_file(ToNativePath(path), ec))
        return false;
    CXmlDocument doc;
    if (!doc.LoadFile(path) || !doc.FindElement("RV2SessionVars"))
        return false;
    return LoadXML(doc, bClearFirst);
}

void CSessionVarList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The archive gets the whole list, built-in variables included, whereas SaveXML leaves
        // those out.
        ar.WriteObjectList(m_aVars);
        return;
    }
    RemoveAll();
    ar.ReadObjectList(m_aVars);
}
