/*
 * Judges words and suggests others from open hunspell dictionaries and plain word lists, and runs
 * a whole text through an interactive session. CheckText needs CreateSpellChecker and an open main
 * dictionary first; the session it makes then calls back for verdicts, suggestions, options and
 * added words. Words are ANSI throughout and are converted only around the hunspell calls, for
 * dictionaries in UTF-8. A dictionary is identified by its path, compared as an exact string.
 */
#include "scripting/spell_checker.h"

#include "platform/ansi_text.h"
#include "foundation/atomic_file.h"
#include "scripting/spell_check_session.h"

#include <hunspell.hxx>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

namespace {

bool IsUtf8(const std::string& encoding)
{
    return AnsiEqualNoCase(encoding, "UTF-8");
}

// Empty when the text holds a character that Windows-1252 lacks (such a suggestion is useless).
std::string Utf8ToAnsi(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length. Four-byte characters do not fit the single 16-bit unit
        // used below, and a sequence cut off by the end of the text cannot be read, so both give
        // an empty result.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (length == 4 || i + length > text.size())
            return {};
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
        // Each further byte adds its low six bits: for C3 A9 the lead leaves 3, and (3 << 6) |
        // 0x29 is 0xE9, an e with an acute accent.
        for (size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const char ansi = Utf16ToAnsi(static_cast<char16_t>(code));
        // A '?' that was not one in the input marks a character without an ANSI counterpart.
        if (ansi == '?' && code != '?')
            return {};
        out.push_back(ansi);
        i += length;
    }
    return out;
}

// The edit distance of two words, for suggesting custom words.
size_t Distance(const std::string& a, const std::string& b)
{
    // Only one row of the table is kept: row[j] is the distance from the first i letters of a to
    // the first j letters of b, and diagonal saves the value of the previous row at j - 1 before
    // it is overwritten. Case is ignored, so "Cat" and "cat" are 0 apart, while "kitten" and
    // "sitting" are 3 apart.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] =
                std::min({row[j] + 1, row[j - 1] + 1,
                          diagonal + (AnsiToLower(a[i - 1]) == AnsiToLower(b[j - 1]) ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

bool FirstLineIsCount(const fs::path& dic)
{
    std::ifstream in(dic, std::ios::binary);
    std::string first;
    if (!std::getline(in, first))
        return false;
    // Only the first character is tested: "52000" passes, while an empty first line fails, as does
    // an empty file above.
    return !first.empty() && std::isdigit(static_cast<unsigned char>(first.front()));
}

} // namespace

// One open main dictionary with the encoding that hunspell reports for it. UTF-8 dictionaries get
// their words converted both ways; with other encodings the bytes pass unchanged. FromDictionary
// may return an empty string, which Suggest drops.
struct CSpellChecker::SMainDictionary {
    std::string m_strPath;
    std::unique_ptr<Hunspell> m_pHunspell;
    std::string m_strEncoding;

    std::string ToDictionary(const std::string& word) const
    {
        return IsUtf8(m_strEncoding) ? AnsiToUtf8(word) : word;
    }
    std::string FromDictionary(const std::string& word) const
    {
        return IsUtf8(m_strEncoding) ? Utf8ToAnsi(word) : word;
    }
};

// Both are defined here because destroying the unique_ptr elements needs the complete
// SMainDictionary, which the header only declares.
CSpellChecker::CSpellChecker() = default;
CSpellChecker::~CSpellChecker() = default;

int CSpellChecker::CreateSpellChecker()
{
    // CheckText reports a cancelled check until this is set; dictionaries and options can be set
    // up before it.
    m_bCreated = true;
    return kOk;
}

int CSpellChecker::OpenDictionary(const std::string& path)
{
    for (const auto& open : m_aMain) {
        if (open->m_strPath == path)
            return kOk;
    }
    // With an error_code the file tests report trouble as false instead of throwing, so an
    // unreadable path ends as a result code.
    std::error_code error;
    const fs::path dic(path);
    if (!fs::is_regular_file(dic, error))
        return kFileMissing;
    fs::path aff = dic;
    aff.replace_extension(".aff");
    if (!fs::is_regular_file(aff, error) || !FirstLineIsCount(dic))
        return kNotDictionary;
    auto dictionary = std::make_unique<SMainDictionary>();
    dictionary->m_strPath = path;
    dictionary->m_pHunspell = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    dictionary->m_strEncoding = dictionary->m_pHunspell->get_dict_encoding();
    // Comparing with the first dictionary is enough, since each later one was admitted by this
    // same test. A refused dictionary is not in the list yet and is freed on return.
    if (!m_aMain.empty() &&
        !AnsiEqualNoCase(m_aMain.front()->m_strEncoding, dictionary->m_strEncoding))
        return kIncompatible;
    m_aMain.push_back(std::move(dictionary));
    return kOk;
}

int CSpellChecker::GetDictionaryCount(int& count) const
{
    count = static_cast<int>(m_aMain.size());
    return kOk;
}

int CSpellChecker::GetDictionaryPath(int index, std::string& path) const
{
    // On failure path keeps its old value. With two dictionaries open, 1 and 2 are valid and map
    // to elements 0 and 1.
    if (index < 1 || index > static_cast<int>(m_aMain.size()))
        return kNoSuchDictionary;
    path = m_aMain[static_cast<size_t>(index - 1)]->m_strPath;
    return kOk;
}

int CSpellChecker::CloseDictionary(const std::string& path)
{
    // A path that is not open is no error: nothing is erased and the result is still kOk.
    std::erase_if(m_aMain, [&](const auto& open) { return open->m_strPath == path; });
    return kOk;
}

int CSpellChecker::OpenCustomDictionary(const std::string& path)
{
    for (const auto& open : m_aCustom) {
        if (open.m_strPath == path)
            return kOk;
    }
    std::string bytes;
    std::error_code error;
    if (!fs::is_regular_file(fs::path(path), error))
        return kFileMissing;
    if (!ReadFileBytes(path, bytes) || bytes.find('\0') != std::string::npos)
        return kNotDictionary;
    SCustomDictionary dictionary;
    dictionary.m_strPath = path;
    size_t start = 0;
    while (start < bytes.size()) {
        // Lines end at a line feed, and a carriage return before it is dropped, so both common
        // line endings load alike. Blank lines are skipped, the set merges duplicates, and the
        // last line needs no line feed.
        size_t end = bytes.find('\n', start);
        std::string word =
            bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!word.empty() && word.back() == '\r')
            word.pop_back();
        if (!word.empty())
            dictionary.m_Words.insert(word);
        start = end == std::string::npos ? bytes.size() : end + 1;
    }
    m_aCustom.push_back(std::move(dictionary));
    return kOk;
}

int CSpellChecker::GetCustomDictionaryCount(int& count) const
{
    count = static_cast<int>(m_aCustom.size());
    return kOk;
}

int CSpellChecker::GetCustomDictionaryPath(int index, std::string& path) const
{
    if (index < 1 || index > static_cast<int>(m_aCustom.size()))
        return kNoSuchDictionary;
    path = m_aCustom[static_cast<size_t>(index - 1)].m_strPath;
    return kOk;
}

int CSpellChecker::GetActiveCustomDictionaryPath(std::string& path) const
{
    // The path set counts only while that dictionary is open. With A and B open and C set, the
    // answer is A; with none open it is empty.
    const bool activeOpen = std::any_of(m_aCustom.begin(), m_aCustom.end(), [&](const auto& open) {
        return open.m_strPath == m_strActiveCustom;
    });
    path = activeOpen          ? m_strActiveCustom
           : m_aCustom.empty() ? std::string()
                               : m_aCustom.front().m_strPath;
    return kOk;
}

int CSpellChecker::SetActiveCustomDictionaryPath(const std::string& path)
{
    // The path is not checked here, so it may be set before its dictionary is opened and takes
    // effect once that is done.
    m_strActiveCustom = path;
    return kOk;
}

int CSpellChecker::CloseCustomDictionary(const std::string& path)
{
    std::erase_if(m_aCustom, [&](const auto& open) { return open.m_strPath == path; });
    return kOk;
}

// Defines the setter and getter of one option. Any non-zero value is stored as true and reads back
// as 1, so setting 5 returns 1.
#define RV_SPELL_OPTION(Name, member)                                                              \
    int CSpellChecker::Set##Name(int value)                                                        \
    {                                                                                              \
        member = value != 0;                                                                       \
        return kOk;                                                                                \
    }                                                                                              \
    int CSpellChecker::Get##Name(int& value) const                                                 \
    {                                                                                              \
        value = member ? 1 : 0;                                                                    \
        return kOk;                                                                                \
    }

RV_SPELL_OPTION(AlwaysSuggest, m_bAlwaysSuggest)
RV_SPELL_OPTION(SuggestFromMainDictionariesOnly, m_bMainOnly)
RV_SPELL_OPTION(IgnoreWordsInUppercase, m_bIgnoreUppercase)
RV_SPELL_OPTION(IgnoreWordsWithNumbers, m_bIgnoreNumbers)
RV_SPELL_OPTION(IgnoreInternetAndFileAddresses, m_bIgnoreAddresses)
RV_SPELL_OPTION(CapitalizeSentence, m_bCapitalize)

#undef RV_SPELL_OPTION

bool CSpellChecker::IsCorrect(const std::string& word) const
{
    // Custom words must match exactly, case included. After them, acceptance by a single main
    // dictionary is enough.
    for (const SCustomDictionary& custom : m_aCustom) {
        if (custom.m_Words.count(word))
            return true;
    }
    return std::any_of(m_aMain.begin(), m_aMain.end(), [&](const auto& main) {
        return main->m_pHunspell->spell(main->ToDictionary(word));
    });
}

std::vector<std::string> CSpellChecker::Suggest(const std::string& word) const
{
    std::vector<std::string> suggestions;
    if (!m_bAlwaysSuggest)
        return suggestions;
    // Drops empty strings, which failed conversions leave, and repeats. The order of first
    // appearance is kept, so main dictionary suggestions stand before custom words.
    auto add = [&](std::string suggestion) {
        if (!suggestion.empty() &&
            std::find(suggestions.begin(), suggestions.end(), suggestion) == suggestions.end())
            suggestions.push_back(std::move(suggestion));
    };
    for (const auto& main : m_aMain) {
        for (const std::string& suggestion : main->m_pHunspell->suggest(main->ToDictionary(word)))
            add(main->FromDictionary(suggestion));
    }
    if (m_bMainOnly)
        return suggestions;
    for (const SCustomDictionary& custom : m_aCustom) {
        for (const std::string& known : custom.m_Words) {
            // Two edits still cover a pair of swapped letters: "recieve" and "receive" differ in
            // two places.
            if (Distance(known, word) <= 2)
                add(known);
        }
    }
    return suggestions;
}

bool CSpellChecker::AddWord(const std::string& word)
{
    std::string active;
    GetActiveCustomDictionaryPath(active);
    auto custom = std::find_if(m_aCustom.begin(), m_aCustom.end(),
                               [&](const auto& open) { return open.m_strPath == active; });
    // With no custom dictionary open the active path is empty and nothing is found.
    if (custom == m_aCustom.end())
        return false;
    // The word enters the set before the file is written, so IsCorrect accepts it from now on even
    // if the write fails.
    custom->m_Words.insert(word);
    std::string bytes;
    // The whole list is written anew in the set's sorted order, so the line order of the loaded
    // file is not kept.
    for (const std::string& known : custom->m_Words)
        bytes += known + "\n";
    return WriteFileAtomic(custom->m_strPath, bytes);
}

int CSpellChecker::CheckText(const std::string& text, int& cancelled, std::string& result,
                             const CheckDialog& dialog)
{
    // Set first, so that each early return below reports a cancelled check with result untouched.
    cancelled = 1;
    if (!m_bCreated || m_aMain.empty())
        return kOk;
    CSpellCheckSession session(*this, text);
    // The session has found its first issue by now, and the dialog is called once per round until
    // none is left. It must answer the session each time, or the same issue comes round again.
    // Without a dialog the loop is skipped, and an open issue then counts as cancelled.
    while (session.GetIssue() && dialog)
        dialog(session);
    if (session.IsCancelled() || session.GetIssue())
        return kOk;
    cancelled = 0;
    result = session.GetText();
    return kOk;
}
