#pragma once
// The calls of catalogue actions in a script: every "Namespace.Name(" in code (never in strings
// or comments) whose namespace is one the catalogue offers actions in, with its line, its
// argument count and the catalogue's definition of it. A namespace the catalogue does not know
// (a script's own table, a plug-in not installed) is left alone: only a name missing from a
// known namespace is surely a mistake.
#include <string>
#include <string_view>
#include <vector>

class CActionTemplate;
class CActionTemplateList;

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

    const CActionTemplateList& m_catalogue;
};
