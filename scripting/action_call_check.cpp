/*
 * Finds dotted calls in a Lua script and reports those that name no action of the catalogue.
 * AddDefinedNames first gathers names from the project's scripts into m_definedNames; FindCalls
 * adds the checked script's own names for that run, then scans the text once with a code mask to
 * pass over strings and comments. A call is kept when its namespace is a catalogue category or its
 * first name is unknown everywhere. FindUnknownActions drops the calls that have a definition, and
 * GetWarningsText formats the rest.
 */
#include "scripting/action_call_check.h"

#include "project/action_template_list.h"
#include "project/screen_list_data.h"
#include "project/scripts_and_screens.h"
#include "screens/qm_event.h"
#include "screens/vyx_screen_base.h"
#include "scripting/lua_code_mask.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace {

// The cast matters: std::isalnum is undefined for negative values, which a plain char can hold for
// bytes above 127.
bool IsNameChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The arguments of the call whose "(" is at open: top-level commas plus one, 0 for an empty list,
// -1 when the list is never closed. Strings count as arguments, comments do not.
int CountArguments(std::string_view text, const std::vector<bool>& code, size_t open)
{
    // Brackets of all three kinds share one depth, so commas inside them do not count: ("a,b", {1,
    // 2}) has one top-level comma and gives 2.
    int depth = 0;
    int commas = 0;
    bool content = false;
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (!code[i]) {
            // A masked run is judged by its first two bytes, then skipped up to its last byte so
            // that the loop's own increment lands on code again.
            const bool comment = text.compare(i, 2, "--") == 0;
            while (i + 1 < text.size() && !code[i + 1])
                ++i;
            content = content || !comment;
            continue;
        }
        const char c = text[i];
        if (c == '(' || c == '{' || c == '[') {
            ++depth;
        } else if (c == ')' || c == '}' || c == ']') {
            // Content tells "( )", which gives 0, from "(x)", which gives 1 although neither has a
            // comma.
            if (depth == 0)
                return content ? commas + 1 : 0;
            --depth;
        } else if (c == ',' && depth == 0) {
            ++commas;
        }
        content = content || !IsSpace(c);
    }
    return -1;
}

// The script with every byte that is not code (strings, comments) made a blank.
std::string CodeOnly(std::string_view script)
{
    // Blanks instead of removal keep the words on both sides of a comment apart, and keep quoted
    // text such as "y = 1" from being read as an assignment by the patterns.
    const std::vector<bool> code = LuaCodeMask(script);
    std::string text(script);
    for (size_t i = 0; i < text.size(); ++i) {
        if (!code[i])
            text[i] = ' ';
    }
    return text;
}

// The names of a comma-separated list ("a, b ,c").
void AddNameList(const std::string& list, std::set<std::string, std::less<>>& names)
{
    static const std::regex name(R"([A-Za-z_]\w*)");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), name); it != std::sregex_iterator(); ++it)
        names.insert(it->str());
}

// Ignores scope and order: a name found once counts for the whole script. The patterns cover
// assignments, local declarations, tables given functions, parameters and generic for loops; a
// numeric loop such as "for i = 1, 3" is caught by the assignment pattern. The lookahead there
// keeps "a == b" from counting.
void AddScriptNames(std::string_view script, std::set<std::string, std::less<>>& names)
{
    // Each pattern's first group holds one name or a list of them.
    static const std::regex patterns[] = {
        std::regex(R"(\b([A-Za-z_]\w*)\s*=(?!=))"),
        std::regex(R"(\blocal\s+(?:function\s+)?([A-Za-z_]\w*(?:\s*,\s*[A-Za-z_]\w*)*))"),
        std::regex(R"(\bfunction\s+([A-Za-z_]\w*)\s*[.:])"),
        std::regex(R"(\bfunction\b[^(]*\(([^)]*)\))"),
        std::regex(R"(\bfor\s+([A-Za-z_]\w*(?:\s*,\s*[A-Za-z_]\w*)*)\s+in\b)"),
    };
    const std::string code = CodeOnly(script);
    for (const std::regex& pattern : patterns) {
        for (auto it = std::sregex_iterator(code.begin(), code.end(), pattern); it != std::sregex_iterator(); ++it)
            AddNameList((*it)[1].str(), names);
    }
}

bool IsLuaLibrary(std::string_view root)
{
    static const std::set<std::string_view> libraries = {"string", "table", "math", "os", "io",
                                                         "coroutine", "debug", "package", "_G"};
    return libraries.count(root) > 0;
}

} // namespace

void CActionCallCheck::AddDefinedNames(std::string_view script) { AddScriptNames(script, m_definedNames); }

// The names add up over calls, so both overloads can be used in turn before checking. Null events,
// lists and screens are passed over.
void CActionCallCheck::AddDefinedNames(const CScriptsAndScreens& scripts)
{
    auto addEvents = [this](const auto& events) {
        for (const auto& event : events) {
            if (event)
                AddDefinedNames(event->m_strScript.Get());
        }
    };
    addEvents(scripts.m_aScripts);
    for (const auto& list : scripts.m_aScreenLists) {
        if (!list)
            continue;
        for (const auto& screen : list->m_aScreens) {
            if (screen)
                addEvents(screen->m_aEvents);
        }
    }
}

bool CActionCallCheck::IsKnownRoot(std::string_view root, const std::set<std::string, std::less<>>& scriptNames) const
{
    if (IsLuaLibrary(root) || scriptNames.count(root) || m_definedNames.count(root))
        return true;
    const auto& all = m_catalogue.GetTemplates();
    return std::any_of(all.begin(), all.end(), [root](const auto& definition) {
        if (!definition)
            return false;
        const std::string category = definition->GetCategory();
        // The root must end where a category segment ends: root "Ab" fits the categories "Ab" and
        // "Ab.Cd" but not "Abc".
        return category.size() >= root.size() && category.compare(0, root.size(), root) == 0 &&
               (category.size() == root.size() || category[root.size()] == '.');
    });
}

bool CActionCallCheck::IsCatalogueNamespace(std::string_view name) const
{
    const auto& all = m_catalogue.GetTemplates();
    return std::any_of(all.begin(), all.end(), [name](const auto& definition) {
        return definition && definition->GetCategory() == name;
    });
}

// Resumes right after a name instead of after its call, so calls nested in the arguments are found
// too. Names reach FindCalls without being stored in m_definedNames, so one checked script does
// not affect the next.
std::vector<SActionCallUse> CActionCallCheck::FindCalls(std::string_view script) const
{
    const std::vector<bool> code = LuaCodeMask(script);
    std::set<std::string, std::less<>> scriptNames;
    AddScriptNames(script, scriptNames);
    std::vector<SActionCallUse> calls;
    int line = 1;
    size_t i = 0;
    while (i < script.size()) {
        // Counted before the mask is consulted, so line feeds inside long strings and comments
        // count as well. The jump to end below cannot miss one, since names hold none.
        if (script[i] == '\n')
            ++line;
        // A name starts at a code byte that follows no name character, "." or ":".
        const bool starts = code[i] && (std::isalpha(static_cast<unsigned char>(script[i])) || script[i] == '_') &&
                            (i == 0 || (!IsNameChar(script[i - 1]) && script[i - 1] != '.' && script[i - 1] != ':'));
        if (!starts) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < script.size() && code[end] && (IsNameChar(script[end]) || script[end] == '.'))
            ++end;
        const std::string_view name = script.substr(i, end - i);
        size_t open = end;
        while (open < script.size() && code[open] && (script[open] == ' ' || script[open] == '\t'))
            ++open;
        const size_t dot = name.rfind('.');
        // Needs a namespace and a name around the last dot; plain calls such as "print(" are left
        // out.
        const bool call = open < script.size() && code[open] && script[open] == '(' &&
                          dot != std::string_view::npos && dot > 0 && dot + 1 < name.size();
        // The exact namespace test comes first, so a catalogue namespace is checked even if a
        // script defines the same name. If the catalogue has only "A.B", then "A.B.X(" is kept,
        // while "A.Y(" is not, because its root A is known.
        if (call && (IsCatalogueNamespace(name.substr(0, dot)) ||
                     !IsKnownRoot(name.substr(0, name.find('.')), scriptNames))) {
            SActionCallUse use;
            use.m_nLine = line;
            use.m_strName = std::string(name);
            use.m_nArguments = CountArguments(script, code, open);
            use.m_pDefinition = m_catalogue.FindByName(use.m_strName);
            calls.push_back(std::move(use));
        }
        i = end;
    }
    return calls;
}

std::vector<SActionCallUse> CActionCallCheck::FindUnknownActions(std::string_view script) const
{
    std::vector<SActionCallUse> calls = FindCalls(script);
    calls.erase(std::remove_if(calls.begin(), calls.end(), [](const SActionCallUse& call) { return call.m_pDefinition != nullptr; }),
                calls.end());
    return calls;
}

// With required flags 1, 0, 1, 0 the least is 3, so 3 and 4 are accepted. The -1 of an unclosed
// call is refused, as least is never below 0.
bool CActionCallCheck::AcceptsArgumentCount(const CActionTemplate& definition, int count)
{
    const auto& arguments = definition.m_aArguments;
    int least = 0;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].m_nRequired != 0)
            least = static_cast<int>(i) + 1;
    }
    return count >= least && count <= static_cast<int>(arguments.size());
}

std::string CActionCallCheck::UnknownActionText(const SActionCallUse& call)
{
    return "Unknown action: " + call.m_strName;
}

std::string CActionCallCheck::GetWarningsText(std::string_view script) const
{
    const std::vector<SActionCallUse> unknown = FindUnknownActions(script);
    if (unknown.empty())
        return {};
    // The leading line breaks let the text be appended straight to a report.
    std::string text = "\r\n\r\n" + std::to_string(unknown.size()) + (unknown.size() == 1 ? " warning:" : " warnings:");
    for (const SActionCallUse& call : unknown)
        text += "\r\nLine=" + std::to_string(call.m_nLine) + ": " + UnknownActionText(call);
    return text;
}
