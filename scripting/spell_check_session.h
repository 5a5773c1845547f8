#pragma once
// One interactive spelling check of a text: it stops at each word to question, and the dialog
// answers with Change, Change All, Ignore, Ignore All, Add or Cancel. The text grows or shrinks
// with the changes; there is no limit on its length.
#include "foundation/spelling_session.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>

class CSpellChecker;

class CSpellCheckSession final : public ISpellingSession {
public:
    // Finds the first issue at once.
    CSpellCheckSession(CSpellChecker& checker, std::string text);

    const SSpellIssue* GetIssue() const override { return m_bHasIssue ? &m_Issue : nullptr; }
    void Change(const std::string& replacement) override;
    void ChangeAll(const std::string& replacement) override;
    void Ignore() override;
    void IgnoreAll() override;
    void Add() override;
    void Cancel() override;

    bool IsCancelled() const override { return m_bCancelled; }
    const std::string& GetText() const override { return m_strText; }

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
