#pragma once
// One interactive spelling check of a text: it stops at each word to question, and the dialog
// answers with Change, Change All, Ignore, Ignore All, Add or Cancel. The text grows or shrinks
// with the changes; there is no limit on its length.
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

class CSpellChecker;

struct SSpellIssue {
    size_t m_nOffset = 0;
    std::string m_strWord;
    std::vector<std::string> m_aSuggestions;
    // Spelled right, but a sentence starts with it in lower case.
    bool m_bCapitalization = false;
};

class CSpellCheckSession {
public:
    // Finds the first issue at once.
    CSpellCheckSession(CSpellChecker& checker, std::string text);

    // The word in question, or null once the check has run to its end or was cancelled.
    const SSpellIssue* GetIssue() const { return m_bHasIssue ? &m_Issue : nullptr; }
    void Change(const std::string& replacement);
    // Changes this word and every later occurrence of it.
    void ChangeAll(const std::string& replacement);
    void Ignore();
    // Ignores this word and every later occurrence of it.
    void IgnoreAll();
    // Adds the word to the active custom dictionary and goes on.
    void Add();
    void Cancel();

    bool IsCancelled() const { return m_bCancelled; }
    const std::string& GetText() const { return m_strText; }

private:
    void FindNext(size_t from);
    bool NeedsCheck(const std::string& word, size_t offset) const;
    bool StartsSentence(size_t offset) const;
    void Replace(const std::string& replacement);

    CSpellChecker& m_checker;
    std::string m_strText;
    SSpellIssue m_Issue;
    bool m_bHasIssue = false;
    bool m_bCancelled = false;
    std::set<std::string> m_IgnoreAll;
    std::map<std::string, std::string> m_ChangeAll;
};
