#pragma once
// The spelling checker: main dictionaries (hunspell ".dic" files with their ".aff" beside them),
// custom dictionaries (our own plain word lists, one Windows-1252 word a line, that receive added
// words), six options, and the interactive check of a text as a session driven by a dialog (or a
// test). Each call returns the result code the edit boxes rely on.
#include "foundation/spelling_session.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Hunspell;

class CSpellChecker {
public:
    enum : int {
        kOk = 0,
        kFileMissing = 301,
        kNotDictionary = 302,
        kNoSuchDictionary = 304,
        kIncompatible = 327,
    };
    using CheckDialog = SpellCheckDialog;

    CSpellChecker();
    ~CSpellChecker();
    CSpellChecker(const CSpellChecker&) = delete;
    CSpellChecker& operator=(const CSpellChecker&) = delete;

    // The checking library is part of the program, so it is always loaded.
    bool IsLoaded() const { return true; }
    int CreateSpellChecker();

    // 0, 301 (no such file), 302 (not a dictionary: no ".aff" beside it, or no word count on its
    // first line) or 327 (another character set than the dictionaries already open). A
    // dictionary already open is not opened twice.
    int OpenDictionary(const std::string& path);
    int GetDictionaryCount(int& count) const;
    // index from 1; 304 when there is no dictionary at that index.
    int GetDictionaryPath(int index, std::string& path) const;
    int CloseDictionary(const std::string& path);

    // 0, 301 or 302 (a file holding a zero byte is no word list).
    int OpenCustomDictionary(const std::string& path);
    int GetCustomDictionaryCount(int& count) const;
    int GetCustomDictionaryPath(int index, std::string& path) const;
    // The custom dictionary that receives added words: the one set, else the first opened.
    int GetActiveCustomDictionaryPath(std::string& path) const;
    int SetActiveCustomDictionaryPath(const std::string& path);
    int CloseCustomDictionary(const std::string& path);

    int SetAlwaysSuggest(int value);
    int GetAlwaysSuggest(int& value) const;
    int SetSuggestFromMainDictionariesOnly(int value);
    int GetSuggestFromMainDictionariesOnly(int& value) const;
    int SetIgnoreWordsInUppercase(int value);
    int GetIgnoreWordsInUppercase(int& value) const;
    int SetIgnoreWordsWithNumbers(int value);
    int GetIgnoreWordsWithNumbers(int& value) const;
    int SetIgnoreInternetAndFileAddresses(int value);
    int GetIgnoreInternetAndFileAddresses(int& value) const;
    int SetCapitalizeSentence(int value);
    int GetCapitalizeSentence(int& value) const;

    // Checks text through the dialog. 0 with cancelled 0: result holds the corrected text (of any
    // length); cancelled 1 when the author cancelled or no main dictionary is open (result
    // untouched).
    int CheckText(const std::string& text, int& cancelled, std::string& result,
                  const CheckDialog& dialog);

    // Used by the session.
    bool IsCorrect(const std::string& word) const;
    std::vector<std::string> Suggest(const std::string& word) const;
    // Adds the word to the active custom dictionary and saves that file; false when there is
    // none or it cannot be written.
    bool AddWord(const std::string& word);
    bool IgnoresUppercase() const { return m_bIgnoreUppercase; }
    bool IgnoresNumbers() const { return m_bIgnoreNumbers; }
    bool IgnoresAddresses() const { return m_bIgnoreAddresses; }
    bool CapitalizesSentences() const { return m_bCapitalize; }

private:
    struct SMainDictionary;
    struct SCustomDictionary {
        std::string m_strPath;
        std::set<std::string> m_Words;
    };

    bool m_bCreated = false;
    std::vector<std::unique_ptr<SMainDictionary>> m_aMain;
    std::vector<SCustomDictionary> m_aCustom;
    std::string m_strActiveCustom;
    bool m_bAlwaysSuggest = true;
    bool m_bMainOnly = false;
    bool m_bIgnoreUppercase = true;
    bool m_bIgnoreNumbers = true;
    bool m_bIgnoreAddresses = true;
    bool m_bCapitalize = true;
};
