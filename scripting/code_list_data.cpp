/*
 * Gathers the words a script editor can offer and looks them up for completion, tips and call
 * tips. Actions are copied from the catalogue, while constants and globals are read from XML files
 * and appended. BuildCompletionWords derives the words and groups from these lists, so it has to
 * run again after any of them changes, or FindCompletion searches old data. GetWordBeforeCaret and
 * GetArgumentIndex work on the editor's text instead: the first finds the name at the caret, the
 * second counts commas up to it.
 */
#include "scripting/code_list_data.h"

#include "platform/ansi_text.h"
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "project/action_template_list.h"
#include "scripting/lua_code_mask.h"

#include <algorithm>

namespace {

// Reads "<root>/<element>" entries with a name child and a value child.
void LoadEntries(const std::filesystem::path& file, const char* root, const char* element,
                 const char* valueName, std::vector<SCodeListEntry>& entries)
{
    CXmlDocument doc;
    if (!doc.LoadFile(file.string()) || !doc.FindElement(root))
        return;
    // IntoElement and OutOfElement must stay paired, also for an entry without a name, which is
    // skipped. Otherwise the next search would run among the children of that entry.
    while (doc.FindChildElement(element)) {
        doc.IntoElement();
        SCodeListEntry entry;
        if (XMLReadString(doc, "Name", entry.m_strName)) {
            std::string value;
            // The name alone is the text until a value is found: "PI" with the value "3" becomes
            // "PI=3".
            entry.m_strText = entry.m_strName;
            if (XMLReadString(doc, valueName, value))
                entry.m_strText += "=" + value;
            entries.push_back(std::move(entry));
        }
        doc.OutOfElement();
    }
}

// The one entry that begins with the typed word (upper case), stopping at a second match.
std::optional<std::string> SingleMatch(const std::vector<std::string>& words,
                                       const std::string& upper)
{
    // A word listed twice counts as two matches and gives nothing. An empty typed word matches
    // every entry, so it gives a result only for a list of one.
    std::optional<std::string> found;
    for (const std::string& word : words) {
        if (AnsiUpper(word).compare(0, upper.size(), upper) != 0)
            continue;
        if (found)
            return std::nullopt;
        found = word;
    }
    return found;
}

std::string LimitTip(std::string text)
{
    // The dots count towards the limit: 128 characters stay whole, while 129 are cut to 125 plus
    // "...".
    if (text.size() > CCodeListData::kTipLimit)
        text = text.substr(0, CCodeListData::kTipLimit - 3) + "...";
    return text;
}

bool IsWordChar(char c)
{
    // Only ASCII letters count, whatever the locale, so an accented letter ends the word.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
}

} // namespace

void CCodeListData::CopyActionTemplates(const CActionTemplateList& catalogue)
{
    // Nothing is cleared first: copying a second time without ClearActionTemplates lists the
    // actions twice.
    for (const auto& definition : catalogue.GetTemplates())
        m_aActions.push_back(*definition);
}

void CCodeListData::CopyActionTemplatesSorted(const CActionTemplateList& catalogue)
{
    for (const auto& definition : catalogue.GetTemplates()) {
        // The binary search needs m_aActions to be in name order already, so entries appended
        // unsorted by CopyActionTemplates would break it.
        auto at = std::upper_bound(m_aActions.begin(), m_aActions.end(), definition->m_strName,
                                   [](const std::string& name, const CActionTemplate& other) {
                                       return name < other.m_strName;
                                   });
        m_aActions.insert(at, *definition);
    }
}

const CActionTemplate* CCodeListData::FindActionTemplate(const std::string& name) const
{
    // The search is linear because the list may be in catalogue order. The pointer returned goes
    // into the vector and is valid only until m_aActions changes.
    auto found =
        std::find_if(m_aActions.begin(), m_aActions.end(),
                     [&](const CActionTemplate& action) { return action.m_strName == name; });
    return found == m_aActions.end() ? nullptr : &*found;
}

void CCodeListData::LoadConstants(const std::filesystem::path& dataFolder)
{
    // Both files go into the same list, and calling this again appends their entries once more.
    LoadEntries(dataFolder / "_constants.xml", "Constants", "Constant", "Value", m_aConstants);
    LoadEntries(dataFolder / "_ctrl_IDs.xml", "Constants", "Constant", "Value", m_aConstants);
}

void CCodeListData::LoadGlobalVariables(const std::filesystem::path& dataFolder)
{
    LoadEntries(dataFolder / "_globalvars.xml", "Globals", "GlobalVar", "Hint", m_aGlobals);
}

void CCodeListData::BuildCompletionWords()
{
    m_aCompletionWords.clear();
    m_aActionGroups.clear();
    for (const SCodeListEntry& global : m_aGlobals)
        m_aCompletionWords.push_back(global.m_strName);
    for (const SCodeListEntry& constant : m_aConstants)
        m_aCompletionWords.push_back(constant.m_strName);
    for (const CActionTemplate& action : m_aActions) {
        m_aCompletionWords.push_back(action.m_strName);
        const size_t dot = action.m_strName.find('.');
        if (dot == std::string::npos)
            continue;
        // "Dialog.Show" gives the group "Dialog". The linear search keeps the groups in the order
        // they first appear, which a sorted set would lose.
        std::string group = action.m_strName.substr(0, dot);
        if (std::find(m_aActionGroups.begin(), m_aActionGroups.end(), group) ==
            m_aActionGroups.end())
            m_aActionGroups.push_back(std::move(group));
    }
}

std::vector<std::string> CCodeListData::BuildMemberList(std::string word) const
{
    if (!word.empty() && word.back() == '.')
        word.pop_back();
    std::vector<std::string> members;
    for (const CActionTemplate& action : m_aActions) {
        const std::string& name = action.m_strName;
        // The dot must follow the word directly: for "App", "App.Exit" is a member but
        // "Application.Exit" is not. The length test comes first so that the index stays inside
        // the name.
        if (name.size() <= word.size() || name.compare(0, word.size(), word) != 0 ||
            name[word.size()] != '.')
            continue;
        std::string member = name.substr(word.size() + 1);
        // std::move is only a cast here, so upper_bound still compares the full text, whichever
        // argument is evaluated first.
        members.insert(std::upper_bound(members.begin(), members.end(), member), std::move(member));
    }
    return members;
}

std::optional<std::string> CCodeListData::FindCompletion(std::string_view typed) const
{
    const std::string upper = AnsiUpper(typed);
    // Several matching words do not end the search. With "Dialog.Show" and "Dialog.Hide", typing
    // "dia" finds two words and so none, but then the single group "Dialog".
    if (auto word = SingleMatch(m_aCompletionWords, upper))
        return word;
    return SingleMatch(m_aActionGroups, upper);
}

std::string CCodeListData::GetListTip(std::string_view item, Kind kind) const
{
    if (kind == kAction) {
        const CActionTemplate* action = FindActionTemplate(std::string(item));
        return action ? LimitTip(action->GetPrototype()) : std::string();
    }
    const auto& entries = kind == kConstant ? m_aConstants : m_aGlobals;
    for (const SCodeListEntry& entry : entries) {
        if (entry.m_strText.compare(0, item.size(), item) != 0)
            continue;
        if (kind == kConstant)
            return LimitTip(entry.m_strText);
        // The hint: the text without the name and the "=" after it.
        return LimitTip(entry.m_strText.size() > item.size() + 1
                            ? entry.m_strText.substr(item.size() + 1)
                            : std::string());
    }
    return {};
}

std::string CCodeListData::GetWordBeforeCaret(std::string_view line, int caret,
                                              bool actionOnly) const
{
    // A negative caret becomes 0 and one past the end becomes the line's length, so the reads at
    // end - 1 below stay inside the line.
    size_t end = std::min(static_cast<size_t>(std::max(caret, 0)), line.size());
    // The bracket goes before the blanks: in "Foo.Bar (" with the caret at 9, end moves to 8, then
    // to 7, and the word is "Foo.Bar".
    if (end > 0 && line[end - 1] == '(')
        --end;
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t'))
        --end;
    size_t start = end;
    while (start > 0 && IsWordChar(line[start - 1]))
        --start;
    std::string word(line.substr(start, end - start));
    if (actionOnly && !FindActionTemplate(word))
        return {};
    return word;
}

int CCodeListData::GetArgumentIndex(const std::vector<std::string>& lines, int startLine,
                                    int startColumn, int caretLine, int caretColumn)
{
    if (startLine < 0 || caretLine < startLine || caretLine >= static_cast<int>(lines.size()))
        return -1;
    std::string text;
    // The start line comes first in the joined text, so its columns are also offsets there. The
    // caret's line is cut at the caret, which ends the scan at that point.
    for (int i = startLine; i <= caretLine; ++i) {
        const std::string& line = lines[static_cast<size_t>(i)];
        text += i == caretLine
                    ? line.substr(
                          0, std::min(line.size(), static_cast<size_t>(std::max(caretColumn, 0))))
                    : line + "\n";
    }
    const std::vector<bool> code = LuaCodeMask(text);
    const size_t startLineEnd = lines[static_cast<size_t>(startLine)].size();
    size_t open = std::min(static_cast<size_t>(std::max(startColumn, 0)), startLineEnd);
    // Stops with open just behind the bracket, on the first character of the arguments. A "("
    // inside a string or comment is passed over.
    while (open > 0 && !(text[open - 1] == '(' && code[open - 1]))
        --open;
    // Since open stands behind a bracket once one is found, 0 can only mean that there was none. A
    // call without any "(" yet is in argument 0.
    if (open == 0) {
        open = text.find('(', static_cast<size_t>(std::max(startColumn, 0)));
        if (open == std::string::npos)
            return 0;
        ++open;
    }
    // One comma count per open bracket; "{" counts none of its own commas for the call.
    std::vector<std::pair<char, int>> open_brackets = {{'(', 0}};
    // In "f(a, {1, 2}, " the first comma makes the call's count 1, the one in the braces goes to
    // the "{" entry that "}" removes, and the last makes it 2. The bottom entry is the call's own
    // bracket, so an empty stack means the call was closed.
    for (size_t i = open; i < text.size(); ++i) {
        if (!code[i])
            continue;
        const char ch = text[i];
        if (ch == '(' || ch == '{') {
            open_brackets.emplace_back(ch, 0);
        } else if (ch == ')' || ch == '}') {
            open_brackets.pop_back();
            if (open_brackets.empty())
                return -1;
        } else if (ch == ',') {
            ++open_brackets.back().second;
        }
    }
    // Inside a table the argument is the one the table stands in.
    for (auto it = open_brackets.rbegin(); it != open_brackets.rend(); ++it) {
        // The innermost "(" decides: "f(a, {1, " gives 1 from the call, and "f(a, g(b, c, " gives
        // 2 from the nested one.
        if (it->first == '(')
            return it->second;
    }
    return 0;
}
