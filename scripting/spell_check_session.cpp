/*
 * Walks a text word by word for a spelling dialog and holds one issue at a time. The constructor
 * and each answer except Cancel end in FindNext, which resumes just past the word dealt with, so
 * the scan only moves forward through a text that changes under it. Words to ignore or change
 * throughout are remembered for this session, while added words also go to the checker. The
 * checker is held by reference and must outlive the session.
 */
#include "scripting/spell_check_session.h"

#include "platform/ansi_text.h"
#include "platform/ascii_char.h"
#include "scripting/spell_checker.h"

#include <algorithm>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsSpellWordChar(char c)
{
    return AnsiIsAlpha(c) || IsAsciiDigit(c);
}

// A run of letters and digits, with apostrophes between letters ("don't").
size_t WordEnd(const std::string& text, size_t start)
{
    size_t end = start;
    // An apostrophe belongs to the word only when a word character follows: "don't" is one word of
    // five characters, while "dogs' " ends at offset 4.
    while (end < text.size() &&
           (IsSpellWordChar(text[end]) ||
            (text[end] == '\'' && end + 1 < text.size() && IsSpellWordChar(text[end + 1]))))
        ++end;
    return end;
}

// The blank-separated token around offset looks like an Internet or file address.
bool InAddress(const std::string& text, size_t offset)
{
    size_t start = offset;
    while (start > 0 && !IsSpace(text[start - 1]))
        --start;
    size_t end = offset;
    while (end < text.size() && !IsSpace(text[end]))
        ++end;
    const std::string token = text.substr(start, end - start);
    return token.find("://") != std::string::npos || token.find('@') != std::string::npos ||
           token.find('\\') != std::string::npos || token.find('/') != std::string::npos ||
           AnsiLower(token).rfind("www.", 0) == 0;
}

} // namespace

CSpellCheckSession::CSpellCheckSession(CSpellChecker& checker, std::string text)
    : m_checker(checker), m_strText(std::move(text))
{
    FindNext(0);
}

bool CSpellCheckSession::StartsSentence(size_t offset) const
{
    // Steps back over blanks: in "Hi.  you" offset 5 goes back to 3 and finds the full stop at 2.
    // Reaching the start of the text counts too.
    size_t i = offset;
    while (i > 0 && IsSpace(m_strText[i - 1]))
        --i;
    return i == 0 || m_strText[i - 1] == '.' || m_strText[i - 1] == '!' || m_strText[i - 1] == '?';
}

bool CSpellCheckSession::NeedsCheck(const std::string& word, size_t offset) const
{
    const bool hasDigit = std::any_of(word.begin(), word.end(), IsAsciiDigit);
    if (hasDigit && m_checker.IgnoresNumbers())
        return false;
    // "2024" has no lower-case letter either, so !hasDigit below leaves words with digits to the
    // numbers option alone.
    const bool upper = std::none_of(word.begin(), word.end(), AnsiIsLower);
    if (upper && !hasDigit && m_checker.IgnoresUppercase())
        return false;
    return !(m_checker.IgnoresAddresses() && InAddress(m_strText, offset));
}

void CSpellCheckSession::FindNext(size_t from)
{
    m_bHasIssue = false;
    size_t i = from;
    while (i < m_strText.size()) {
        if (!IsSpellWordChar(m_strText[i])) {
            ++i;
            continue;
        }
        const size_t end = WordEnd(m_strText, i);
        const std::string word = m_strText.substr(i, end - i);
        if (auto change = m_ChangeAll.find(word); change != m_ChangeAll.end()) {
            m_strText.replace(i, word.size(), change->second);
            // Going on behind the replacement keeps it from being changed again: with "cat"
            // changed to "cat food" the scan would otherwise never end.
            i += change->second.size();
            continue;
        }
        if (!m_IgnoreAll.count(word) && NeedsCheck(word, i)) {
            // Filled in before the tests, but GetIssue shows it only once m_bHasIssue is set.
            m_Issue = SSpellIssue{i, word, {}, false};
            if (!m_checker.IsCorrect(word)) {
                m_Issue.m_aSuggestions = m_checker.Suggest(word);
                m_bHasIssue = true;
                return;
            }
            if (m_checker.CapitalizesSentences() && AnsiIsLower(word.front()) &&
                StartsSentence(i)) {
                std::string capital = word;
                capital.front() = AnsiToUpper(capital.front());
                m_Issue.m_aSuggestions = {capital};
                m_Issue.m_bCapitalization = true;
                m_bHasIssue = true;
                return;
            }
        }
        i = end;
    }
}

void CSpellCheckSession::Replace(const std::string& replacement)
{
    m_strText.replace(m_Issue.m_nOffset, m_Issue.m_strWord.size(), replacement);
    // The replacement itself is not checked: "teh" at offset 10 replaced by "the" resumes at 13.
    FindNext(m_Issue.m_nOffset + replacement.size());
}

void CSpellCheckSession::Change(const std::string& replacement)
{
    if (m_bHasIssue)
        Replace(replacement);
}

void CSpellCheckSession::ChangeAll(const std::string& replacement)
{
    if (!m_bHasIssue)
        return;
    // Must be stored before Replace, whose FindNext already applies it to later occurrences.
    m_ChangeAll[m_Issue.m_strWord] = replacement;
    Replace(replacement);
}

void CSpellCheckSession::Ignore()
{
    if (m_bHasIssue)
        FindNext(m_Issue.m_nOffset + m_Issue.m_strWord.size());
}

void CSpellCheckSession::IgnoreAll()
{
    if (!m_bHasIssue)
        return;
    m_IgnoreAll.insert(m_Issue.m_strWord);
    Ignore();
}

void CSpellCheckSession::Add()
{
    if (!m_bHasIssue)
        return;
    m_checker.AddWord(m_Issue.m_strWord);
    // Keeps the word from being questioned again in this session even when AddWord returns false,
    // or when only its missing capital was the issue.
    m_IgnoreAll.insert(m_Issue.m_strWord);
    Ignore();
}

void CSpellCheckSession::Cancel()
{
    // Changes made so far stay in m_strText; it is this flag that makes CheckText leave its result
    // alone.
    m_bCancelled = true;
    m_bHasIssue = false;
}
