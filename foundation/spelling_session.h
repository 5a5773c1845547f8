#pragma once
// One interactive spelling check as its dialog sees it: the word in question with the checker's
// suggestions, and the answers that move the check on (Change, Change All, Ignore, Ignore All, Add
// or Cancel). The session holds the text, so a text of any length comes back whole.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct SSpellIssue {
    size_t m_nOffset = 0;
    std::string m_strWord;
    std::vector<std::string> m_aSuggestions;
    // Spelled right, but a sentence starts with it in lower case.
    bool m_bCapitalization = false;
};

class ISpellingSession {
public:
    virtual ~ISpellingSession() = default;

    // The word in question, or null once the check has run to its end or was cancelled.
    virtual const SSpellIssue* GetIssue() const = 0;
    virtual void Change(const std::string& replacement) = 0;
    // Changes this word and every later occurrence of it.
    virtual void ChangeAll(const std::string& replacement) = 0;
    virtual void Ignore() = 0;
    // Ignores this word and every later occurrence of it.
    virtual void IgnoreAll() = 0;
    // Adds the word to the active custom dictionary and goes on.
    virtual void Add() = 0;
    virtual void Cancel() = 0;

    virtual bool IsCancelled() const = 0;
    // The text with the changes made so far.
    virtual const std::string& GetText() const = 0;
};

// Runs the check dialog over a session until it is done or cancelled.
using SpellCheckDialog = std::function<void(ISpellingSession&)>;
