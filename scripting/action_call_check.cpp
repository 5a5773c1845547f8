#include "scripting/action_call_check.h"

#include "project/action_template_list.h"
#include "scripting/lua_code_mask.h"

#include <algorithm>
#include <cctype>

namespace {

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
    int depth = 0;
    int commas = 0;
    bool content = false;
    for (size_t i = open + 1; i < text.size(); ++i) {
        if (!code[i]) {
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

} // namespace

bool CActionCallCheck::IsCatalogueNamespace(std::string_view name) const
{
    const auto& all = m_catalogue.GetTemplates();
    return std::any_of(all.begin(), all.end(), [name](const auto& definition) {
        return definition && definition->GetCategory() == name;
    });
}

std::vector<SActionCallUse> CActionCallCheck::FindCalls(std::string_view script) const
{
    const std::vector<bool> code = LuaCodeMask(script);
    std::vector<SActionCallUse> calls;
    int line = 1;
    size_t i = 0;
    while (i < script.size()) {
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
        if (open < script.size() && code[open] && script[open] == '(' && dot != std::string_view::npos &&
            dot > 0 && dot + 1 < name.size() && IsCatalogueNamespace(name.substr(0, dot))) {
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
    std::string text = "\r\n\r\n" + std::to_string(unknown.size()) + (unknown.size() == 1 ? " warning:" : " warnings:");
    for (const SActionCallUse& call : unknown)
        text += "\r\nLine=" + std::to_string(call.m_nLine) + ": " + UnknownActionText(call);
    return text;
}
