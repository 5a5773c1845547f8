#pragma once
// What one script editor offers while the author types: its own sorted copies of the action
// definitions, the constants and global variables of the data files, the completion words and
// action groups, the member list of a group, the completion search, the list tips, and the word
// and argument index under the caret for call tips.
#include "project/action_template.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CActionTemplateList;

// A constant or global variable: its name, and "name=value" (or "name=hint"; the name alone
// without one).
struct SCodeListEntry {
    std::string m_strName;
    std::string m_strText;

    bool operator==(const SCodeListEntry&) const = default;
};

class CCodeListData {
public:
    // Item data of a code-list entry.
    enum Kind { kAction = 0, kConstant = 1, kGlobal = 2 };
    static constexpr size_t kTipLimit = 128;

    // Appends copies in catalogue order.
    void CopyActionTemplates(const CActionTemplateList& catalogue);
    // Inserts copies by name (byte order; an equal name after the earlier one).
    void CopyActionTemplatesSorted(const CActionTemplateList& catalogue);
    void ClearActionTemplates() { m_aActions.clear(); }
    const CActionTemplate* FindActionTemplate(const std::string& name) const;

    // "_constants.xml" then "_ctrl_IDs.xml" of the data folder (root "Constants", "Constant"
    // elements with "Name" and "Value"); a missing or unreadable file adds nothing.
    void LoadConstants(const std::filesystem::path& dataFolder);
    // "_globalvars.xml" (root "Globals", "GlobalVar" elements with "Name" and "Hint").
    void LoadGlobalVariables(const std::filesystem::path& dataFolder);

    // Global variable names, constant names, action names; then the action groups (the part
    // before the first "." of each dotted action name, once each, in action order).
    void BuildCompletionWords();

    // The names of the group's actions without the group and its dot, sorted; a trailing "." of
    // the word is dropped.
    std::vector<std::string> BuildMemberList(std::string word) const;
    // The one completion word (else the one action group) that begins with the typed word,
    // compared in Windows-1252 upper case; nothing when none or several match.
    std::optional<std::string> FindCompletion(std::string_view typed) const;
    // The tip of a code-list item: an action's prototype, a constant's "name=value", a global's
    // hint; over 128 characters cut to 125 and "...". Empty when there is none.
    std::string GetListTip(std::string_view item, Kind kind) const;

    // The word before the caret: skipping one "(" right before it, then blanks, the run of
    // letters, digits, "_" and ".". With actionOnly, empty unless it names a known action.
    std::string GetWordBeforeCaret(std::string_view line, int caret, bool actionOnly) const;

    // Which argument of a call the caret is in, scanning the lines from the call's "(" (the last
    // one before startColumn on startLine) to the caret: commas of the call count, those of a
    // nested call count for it, those in tables, strings and comments do not. -1 once the call's
    // ")" has been passed.
    static int GetArgumentIndex(const std::vector<std::string>& lines, int startLine,
                                int startColumn, int caretLine, int caretColumn);

    const std::vector<CActionTemplate>& GetActions() const { return m_aActions; }
    const std::vector<SCodeListEntry>& GetConstants() const { return m_aConstants; }
    const std::vector<SCodeListEntry>& GetGlobals() const { return m_aGlobals; }
    const std::vector<std::string>& GetCompletionWords() const { return m_aCompletionWords; }
    const std::vector<std::string>& GetActionGroups() const { return m_aActionGroups; }

private:
    std::vector<CActionTemplate> m_aActions;
    std::vector<SCodeListEntry> m_aConstants;
    std::vector<SCodeListEntry> m_aGlobals;
    std::vector<std::string> m_aCompletionWords;
    std::vector<std::string> m_aActionGroups;
};
