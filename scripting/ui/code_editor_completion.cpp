/*
 * Drives two kinds of tip and one list in the script editor. OnCharAdded decides what a typed
 * character opens: a parenthesis ends the current tip and "(" looks for a prototype, a dot may
 * open a member list, and other characters go to CheckCompletion. Both tips use the control's
 * single call tip window, so m_strCompletion (not empty) and m_nCallTipLine (0 or more) record
 * which one is open. OnKeyDown then takes the completion word, and UpdateCallTip follows the caret
 * through the arguments.
 */
#include "scripting/ui/code_editor_completion.h"

#include "foundation/ui/ansi_wx_text.h"
#include "platform/ansi_text.h"
#include "scripting/action_call_parser.h"
#include "scripting/code_token_kinds.h"
#include "scripting/ui/qm_code_editor_wnd.h"

#include <algorithm>

namespace {

// The argument of a prototype "Type Name(Type A, Type B)" as a character range of it.
std::pair<int, int> ArgumentRange(const std::string& prototype, int index)
{
    // The end is exclusive and {0, 0} means no such argument. For "Number Add(Number A, Number B)"
    // and index 1, the search starts at 11 after the parenthesis, passes the comma at 19, skips
    // the space at 20 and stops at the closing parenthesis: {21, 29}.
    size_t start = prototype.find('(');
    if (start == std::string::npos || index < 0)
        return {0, 0};
    ++start;
    for (int i = 0; i < index; ++i) {
        start = prototype.find(',', start);
        if (start == std::string::npos)
            return {0, 0};
        ++start;
    }
    while (start < prototype.size() && prototype[start] == ' ')
        ++start;
    size_t end = prototype.find_first_of(",)", start);
    if (end == std::string::npos)
        end = prototype.size();
    return {static_cast<int>(start), static_cast<int>(end)};
}

} // namespace

CCodeEditorCompletion::CCodeEditorCompletion(CQMCodeEditorWnd& editor) : m_Editor(editor)
{
}

bool CCodeEditorCompletion::OnKeyDown(int code, bool ctrlSpace)
{
    // While a list is open the key is left to the list, so Tab picks the list's item and not the
    // tip's word.
    if (!m_strCompletion.empty() && (code == WXK_TAB || ctrlSpace) && !m_Editor.AutoCompActive()) {
        // The completion tip's word replaces the word being typed.
        int column = 0;
        const std::string line = m_Editor.GetCaretLine(&column);
        const int lineNo = m_Editor.LineFromPosition(m_Editor.GetCurrentPos());
        const int start = CActionCallParser::IdentifierStart(line, column);
        const int end = CActionCallParser::IdentifierEnd(line, std::max(column - 1, start));
        // The range reaches at least to the caret, so all that was typed of the word is replaced.
        m_Editor.ReplaceLineRange(lineNo, start, std::max(end, column), m_strCompletion);
        m_strCompletion.clear();
        m_Editor.CallTipCancel();
        return true;
    }
    if (m_bMemberList && (code == WXK_BACK || code == WXK_LEFT)) {
        m_bMemberList = false;
        // The list is closed here, but the function still returns false, so the key also does its
        // normal work in the text.
        m_Editor.AutoCompCancel();
    }
    return false;
}

void CCodeEditorCompletion::OnCharAdded(int ch)
{
    if (ch == '(' || ch == ')') {
        m_strCompletion.clear();
        m_Editor.CallTipCancel();
        // Forgetting the line along with the tip keeps UpdateCallTip from working on a closed one.
        // For a nested call, ShowCallTip then sets the line again for the inner prototype.
        m_nCallTipLine = -1;
        if (ch == '(')
            ShowCallTip();
        return;
    }
    // A completion tip lasts one character: the next one either finds a word again or ends it.
    if (!m_strCompletion.empty()) {
        m_strCompletion.clear();
        m_Editor.CallTipCancel();
    }
    if (ch == '.') {
        int column = 0;
        const std::string line = m_Editor.GetCaretLine(&column);
        const int start = CActionCallParser::IdentifierStart(line, column);
        // Tested first because ShowCodeList falls back to the full list of actions, constants and
        // globals when a word has no members; a dot after an unknown name should open nothing.
        if (!m_Editor.GetCodeList().BuildMemberList(line.substr(start, column - start)).empty()) {
            m_bMemberList = true;
            ShowCodeList();
        }
        return;
    }
    CheckCompletion();
}

void CCodeEditorCompletion::CheckCompletion()
{
    const int position = m_Editor.GetCurrentPos();
    // The style is read one position back, at the character just typed, since the caret itself
    // stands after it.
    if (CodeTokenKind::IsCommentOrString(CodeTokenKind::FromLuaStyle(m_Editor.GetStyleAt(std::max(0, position - 1)))))
        return;
    int column = 0;
    const std::string line = m_Editor.GetCaretLine(&column);
    const int start = CActionCallParser::IdentifierStart(line, column);
    const std::string typed = line.substr(start, column - start);
    if (typed.empty())
        return;
    const auto completion = m_Editor.GetCodeList().FindCompletion(typed);
    // An open call tip wins: showing the word would take over its window and lose the prototype.
    if (!completion || *completion == typed || m_nCallTipLine >= 0)
        return;
    m_strCompletion = *completion;
    // Colours are set at each showing because the call tip uses the same window with others.
    m_Editor.CallTipSetBackground(*wxBLACK);
    m_Editor.CallTipSetForeground(*wxWHITE);
    m_Editor.CallTipShow(position, AnsiToWx(m_strCompletion));
}

std::string CCodeEditorCompletion::GetListTip(int index, const wxString& item) const
{
    // The kinds belong to the list last shown, so an index outside them has no tip.
    if (index < 0 || static_cast<size_t>(index) >= m_aListKinds.size())
        return {};
    std::string bytes;
    WxToAnsi(item, &bytes);
    return m_Editor.GetCodeList().GetListTip(bytes, m_aListKinds[static_cast<size_t>(index)]);
}

void CCodeEditorCompletion::ShowCodeList()
{
    const int position = m_Editor.GetCurrentPos();
    if (CodeTokenKind::IsCommentOrString(CodeTokenKind::FromLuaStyle(m_Editor.GetStyleAt(std::max(0, position - 1)))) &&
        position > 0)
        return;
    int column = 0;
    const std::string line = m_Editor.GetCaretLine(&column);
    const int start = CActionCallParser::IdentifierStart(line, column);
    std::string word = line.substr(start, column - start);
    CCodeListData& codeList = m_Editor.GetCodeList();
    std::vector<std::pair<std::string, CCodeListData::Kind>> items;
    int typed = 0;
    const size_t dot = word.rfind('.');
    if (dot != std::string::npos) {
        for (std::string& member : codeList.BuildMemberList(word.substr(0, dot)))
            items.emplace_back(std::move(member), CCodeListData::kAction);
    }
    if (!items.empty()) {
        m_bMemberList = true;
        // Only the part after the last dot counts as typed, since the items are bare member names.
        // For "Screen.Ne" the dot is at 6 and the size is 9, so 2 characters are matched.
        typed = static_cast<int>(word.size() - dot - 1);
    } else {
        m_bMemberList = false;
        for (const CActionTemplate& action : codeList.GetActions())
            items.emplace_back(action.m_strName, CCodeListData::kAction);
        for (const SCodeListEntry& entry : codeList.GetConstants())
            items.emplace_back(entry.m_strName, CCodeListData::kConstant);
        for (const SCodeListEntry& entry : codeList.GetGlobals())
            items.emplace_back(entry.m_strName, CCodeListData::kGlobal);
        // Here the items are whole names, so the whole word counts, with its dots.
        typed = static_cast<int>(word.size());
    }
    if (items.empty())
        return;
    // Being stable, the sort keeps actions before constants before globals where names are equal.
    // It must come before the kinds are collected, or GetListTip's index would point at another
    // item's kind.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return AnsiCompareNoCase(a.first, b.first) < 0;
    });
    // Each item carries its kind, which picks its picture and its tip.
    m_aListKinds.clear();
    wxString list;
    for (const auto& [name, kind] : items) {
        list += (list.empty() ? "" : "\n") + AnsiToWx(name) + wxString::Format("%c%d", kListTypeSeparator, kind);
        m_aListKinds.push_back(kind);
    }
    m_Editor.AutoCompShow(typed, list);
}

void CCodeEditorCompletion::ShowCallTip()
{
    int column = 0;
    const std::string line = m_Editor.GetCaretLine(&column);
    const CCodeListData& codeList = m_Editor.GetCodeList();
    std::string name = codeList.GetWordBeforeCaret(line, column, true);
    // With no word found before the caret, the action the caret is in is used, so the tip can also
    // be called up from within the arguments.
    if (name.empty())
        name = m_Editor.GetActionAtCaret().m_strName;
    const CActionTemplate* definition = name.empty() ? nullptr : codeList.FindActionTemplate(name);
    if (!definition)
        return;
    m_strCallTipText = definition->GetPrototype();
    m_nCallTipLine = m_Editor.LineFromPosition(m_Editor.GetCurrentPos());
    m_nCallTipColumn = column;
    // No argument has this index, so the UpdateCallTip below marks the first one even if the tip
    // before had the same argument marked.
    m_nCallTipArgument = -2;
    m_Editor.CallTipSetBackground(wxColour(255, 255, 225));
    m_Editor.CallTipSetForeground(*wxBLACK);
    m_Editor.CallTipSetForegroundHighlight(*wxBLUE);
    m_Editor.CallTipShow(m_Editor.GetCurrentPos(), AnsiToWx(m_strCallTipText));
    UpdateCallTip();
}

void CCodeEditorCompletion::UpdateCallTip()
{
    if (m_nCallTipLine < 0 || !m_strCompletion.empty())
        return;
    const int caretLine = m_Editor.LineFromPosition(m_Editor.GetCurrentPos());
    int column = 0;
    m_Editor.GetCaretLine(&column);
    std::vector<std::string> lines;
    // Lines above the call are passed as empty strings: their text doesn't matter, but they must
    // be there so that a line's number stays its index in the vector.
    for (int line = 0; line <= caretLine; ++line)
        lines.push_back(line < m_nCallTipLine ? std::string() : m_Editor.CurrentLineText(line));
    // A caret ahead of the place where the tip was opened has left the call, so the tip closes
    // without counting arguments.
    const bool before = caretLine < m_nCallTipLine || (caretLine == m_nCallTipLine && column < m_nCallTipColumn);
    const int index = before ? -1 : CCodeListData::GetArgumentIndex(lines, m_nCallTipLine, m_nCallTipColumn, caretLine, column);
    if (index < 0) {
        m_Editor.CallTipCancel();
        m_nCallTipLine = -1;
        m_nCallTipArgument = -1;
        return;
    }
    // Called again within the same argument, there is nothing to mark anew.
    if (index == m_nCallTipArgument)
        return;
    m_nCallTipArgument = index;
    // An index past the prototype's last argument gives {0, 0}, so the tip stays open with nothing
    // marked.
    const auto [start, end] = ArgumentRange(m_strCallTipText, index);
    const wxString tip = AnsiToWx(m_strCallTipText);
    // The control counts the tip's bytes in UTF-8.
    m_Editor.CallTipSetHighlight(static_cast<int>(tip.Left(start).utf8_str().length()),
                                 static_cast<int>(tip.Left(end).utf8_str().length()));
}
