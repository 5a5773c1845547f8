#pragma once
// The calls of actions in a script: every "Namespace.Name(" in code (never in strings or comments)
// whose namespace is one the catalogue offers actions in, or one that neither the catalogue, Lua's
// own libraries nor the scripts define (a plug-in not installed, a misspelt namespace), with its
// line, its argument count and the catalogue's definition of it. A call through a table the
// script itself or the project's other scripts define is theirs and left alone.
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CActionTemplate;
class CActionTemplateList;
class CScriptsAndScreens;

struct SActionCallUse {
    // The call's line (from 1, lines end at line feeds).
    int m_nLine = 0;
    std::string m_strName;
    // The arguments written, -1 when the call's ")" never comes.
    int m_nArguments = 0;
    // Null when the namespace has no action of that name.
    const CActionTemplate* m_pDefinition = nullptr;
};

class CActionCallCheck {
public:
    // catalogue must outlive the check.
    explicit CActionCallCheck(const CActionTemplateList& catalogue) : m_catalogue(catalogue) {}

    // Adds the names a script defines anywhere (assigned, declared local, a function's parameters,
    // loop variables, tables given functions): calls through them are the scripts' own. The
    // script being checked always counts.
    void AddDefinedNames(std::string_view script);
    // The names of every script and screen event script of a project's client or server side.
    void AddDefinedNames(const CScriptsAndScreens& scripts);

    // The calls in the order they are written.
    std::vector<SActionCallUse> FindCalls(std::string_view script) const;
    // The calls of actions the catalogue lacks.
    std::vector<SActionCallUse> FindUnknownActions(std::string_view script) const;

    // The warnings the editor's syntax check adds to its report on a script that compiles: empty,
    // or an empty line, the count ("1 warning:", "2 warnings:") and a "Line=<n>: Unknown action:
    // <name>" line for each call of an unknown action.
    std::string GetWarningsText(std::string_view script) const;

    // True when the definition takes that many arguments: at least up to its last required one,
    // at most all of them.
    static bool AcceptsArgumentCount(const CActionTemplate& definition, int count);
    // The warning for a call of an unknown action: "Unknown action: <name>".
    static std::string UnknownActionText(const SActionCallUse& call);

private:
    bool IsCatalogueNamespace(std::string_view name) const;
    // True when the first name of a dotted call is a table the catalogue, Lua or a script defines.
    bool IsKnownRoot(std::string_view root, const std::set<std::string, std::less<>>& scriptNames) const;

    const CActionTemplateList& m_catalogue;
    std::set<std::string, std::less<>> m_definedNames;
};
