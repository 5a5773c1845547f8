/*
 * Connects the spelling checker to the preferences. SetUp creates the checker, opens the
 * dictionaries the preferences list and copies the options into it. Check runs the dialog over a
 * text, and Close copies dictionaries and options back, saves them and drops the checker. The
 * checker exists only between a successful SetUp and Close, and the other public calls do nothing
 * without it.
 */
#include "scripting/spell_check_binding.h"

#include "foundation/notifier.h"
#include "foundation/preferences.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kComplete = "The spelling check is complete.";
constexpr const char* kIncompatible = "Language tables of the already opened dictionaries and the "
                                      "dictionary that is to be opened are not compatible.";

// The message for a failed opening, or nullptr for a code that passes silently.
const char* OpenMessage(int code, bool custom)
{
    switch (code) {
    case CSpellChecker::kFileMissing:
        return custom ? "Specified custom dictionary file does not exist."
                      : "Specified dictionary file does not exist.";
    case CSpellChecker::kNotDictionary:
        return custom ? "Specified custom dictionary file is not a valid LEX dictionary."
                      : "Specified dictionary file is not a valid LEX dictionary.";
    case CSpellChecker::kIncompatible: return kIncompatible;
    default: return nullptr;
    }
}

// The dictionary's path serves as the message's caption, so the user sees which one failed.
void Report(int code, const std::string& path, bool custom)
{
    if (const char* message = OpenMessage(code, custom))
        Notifier().Show(path, message);
}

} // namespace

CSpellCheckBinding::CSpellCheckBinding(CPreferences& prefs, SFolders folders)
    : m_prefs(prefs), m_folders(std::move(folders))
{
}

// A second call starts afresh: the old checker is dropped first, without the write-back that Close
// does. False means that no checker exists afterwards.
bool CSpellCheckBinding::SetUp(bool wanted)
{
    m_pChecker.reset();
    if (!wanted)
        return false;
    m_pChecker = std::make_unique<CSpellChecker>();
    m_pChecker->CreateSpellChecker();
    OpenMainDictionaries();
    int count = 0;
    m_pChecker->GetDictionaryCount(count);
    if (count < 1) {
        // Without any main dictionary every word would be wrong: no spelling at all.
        m_pChecker.reset();
        return false;
    }
    OpenCustomDictionaries();
    SetOptions();
    return true;
}

// Relies on m_pChecker being set. Each failed path is reported by itself and the rest are still
// tried.
void CSpellCheckBinding::OpenMainDictionaries()
{
    for (const std::string& path : m_prefs.m_dictionaries)
        Report(m_pChecker->OpenDictionary(path), path, false);
    int count = 0;
    m_pChecker->GetDictionaryCount(count);
    // The fallback is tried only when no listed dictionary is open. Its result is not reported;
    // SetUp notices a failure by counting again.
    if (count < 1)
        m_pChecker->OpenDictionary(m_folders.m_FallbackDictionary.string());
}

// Prefers the user's own file, then a fresh copy of the shipped one made in the user's folder. If
// copying fails, the shipped path itself is returned, whether or not that file exists.
std::string CSpellCheckBinding::ChooseUserCustomDictionary() const
{
    const fs::path user = m_folders.m_UserDataFolder / "Custom.dic";
    const fs::path shipped = m_folders.m_ProgramFolder / "Data" / "Custom.dic";
    // The overloads taking an error code report failures through it instead of throwing, so a
    // folder that cannot be created simply leads to the failed copy below.
    std::error_code error;
    if (fs::exists(user, error))
        return user.string();
    fs::create_directories(m_folders.m_UserDataFolder, error);
    if (fs::copy_file(shipped, user, fs::copy_options::overwrite_existing, error))
        return user.string();
    return shipped.string();
}

void CSpellCheckBinding::OpenCustomDictionaries()
{
    if (m_prefs.m_customDictionaries.empty()) {
        const std::string chosen = ChooseUserCustomDictionary();
        std::error_code error;
        // A path is stored in the preferences only if its file exists; otherwise the list stays
        // empty and no custom dictionary is opened or reported missing.
        if (fs::exists(chosen, error)) {
            m_prefs.m_customDictionaries.push_back(chosen);
            m_prefs.m_strLastCustDict = chosen;
        }
    }
    for (const std::string& path : m_prefs.m_customDictionaries)
        Report(m_pChecker->OpenCustomDictionary(path), path, true);
    // Set after the opening loop, so that the dictionary to be made active has already been
    // opened.
    if (!m_prefs.m_strLastCustDict.empty())
        m_pChecker->SetActiveCustomDictionaryPath(m_prefs.m_strLastCustDict);
}

// Close reads the same six options back, so an option added here needs its counterpart there.
void CSpellCheckBinding::SetOptions()
{
    m_pChecker->SetAlwaysSuggest(m_prefs.m_bAlwaysSuggestCorrections);
    m_pChecker->SetSuggestFromMainDictionariesOnly(m_prefs.m_bSuggestFromMainDictionariesOnly);
    m_pChecker->SetIgnoreWordsInUppercase(m_prefs.m_bIgnoreWordsInUppercase);
    m_pChecker->SetIgnoreWordsWithNumbers(m_prefs.m_bIgnoreWordsWithNumbers);
    m_pChecker->SetIgnoreInternetAndFileAddresses(m_prefs.m_bIgnoreInternetAddresses);
    m_pChecker->SetCapitalizeSentence(m_prefs.m_bCapitalizeSentences);
}

// The text changes only when the check runs to its end; on false the caller's text is untouched.
bool CSpellCheckBinding::Check(std::string& text, const SpellCheckDialog& dialog)
{
    if (!m_pChecker)
        return false;
    // The preferences' list is gone through again before every check, so a dictionary that cannot
    // be opened is reported here too.
    OpenMainDictionaries();
    // Starts as cancelled, so a call that never sets it does not count as a completed check.
    int cancelled = 1;
    std::string result;
    if (m_pChecker->CheckText(text, cancelled, result, dialog) != CSpellChecker::kOk || cancelled)
        return false;
    text = std::move(result);
    Notifier().Show("Ravolin", kComplete);
    return true;
}

// Without a checker the preferences stay as they are, so a session without spelling does not clear
// the stored dictionary lists.
void CSpellCheckBinding::Close()
{
    if (!m_pChecker)
        return;
    CSpellChecker& checker = *m_pChecker;
    int count = 0;
    std::string path;
    m_prefs.m_dictionaries.clear();
    checker.GetDictionaryCount(count);
    // Index 1 is read on every pass because closing a dictionary moves the next one to the front.
    // With A, B and C open the passes read A, B, C, and the list keeps its order. The count is
    // taken before the loop and must not be read again inside it, as it shrinks with each closing.
    for (int i = 0;
         i < count && checker.GetDictionaryPath(1, path) != CSpellChecker::kNoSuchDictionary; ++i) {
        m_prefs.m_dictionaries.push_back(path);
        checker.CloseDictionary(path);
    }
    m_prefs.m_customDictionaries.clear();
    // Read before the custom dictionaries are closed, while the active one is still open.
    checker.GetActiveCustomDictionaryPath(m_prefs.m_strLastCustDict);
    checker.GetCustomDictionaryCount(count);
    // Emptied from the front in the same way as the main dictionaries.
    for (int i = 0;
         i < count && checker.GetCustomDictionaryPath(1, path) != CSpellChecker::kNoSuchDictionary;
         ++i) {
        m_prefs.m_customDictionaries.push_back(path);
        checker.CloseCustomDictionary(path);
    }
    checker.GetAlwaysSuggest(m_prefs.m_bAlwaysSuggestCorrections);
    checker.GetSuggestFromMainDictionariesOnly(m_prefs.m_bSuggestFromMainDictionariesOnly);
    checker.GetIgnoreWordsInUppercase(m_prefs.m_bIgnoreWordsInUppercase);
    checker.GetIgnoreWordsWithNumbers(m_prefs.m_bIgnoreWordsWithNumbers);
    checker.GetIgnoreInternetAndFileAddresses(m_prefs.m_bIgnoreInternetAddresses);
    checker.GetCapitalizeSentence(m_prefs.m_bCapitalizeSentences);
    // Saved only after lists and options are all copied back, so the stored preferences hold the
    // complete state.
    m_prefs.Save();
    m_pChecker.reset();
}
