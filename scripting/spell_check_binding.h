#pragma once
// What an edit box with a spelling check does with the checker: set it up from the preferences
// when its window is made (main and custom dictionaries, the options), check its text on request,
// and when its window goes, write the open dictionaries, the active custom dictionary and the
// options back into the preferences record and save it.
//
// The record in memory is the one used throughout (it is not read again between steps), so
// nothing the author changed meanwhile is lost; it is saved once, at close.
#include "foundation/edit_spelling.h"
#include "foundation/preferences.h"
#include "scripting/spell_checker.h"

#include <filesystem>
#include <memory>
#include <string>


class CSpellCheckBinding final : public IEditSpelling {
public:
    // The main dictionary used when none of the preferences opens: the preferences' default.
    static constexpr const char* kFallbackDictionary = CPreferences::kDefaultMainDictionary;

    struct SFolders {
        // The program folder: its "Data/Custom.dic" is the shipped custom dictionary.
        std::filesystem::path m_ProgramFolder;
        // The user's data folder: "Custom.dic" there is the user's own.
        std::filesystem::path m_UserDataFolder;
        std::filesystem::path m_FallbackDictionary = kFallbackDictionary;
    };

    CSpellCheckBinding(CPreferences& prefs, SFolders folders);

    // With spelling wanted: creates the checker and sets it up. Returns whether spelling is
    // available (the Check Spelling command stays): false when no main dictionary opens.
    bool SetUp(bool wanted) override;
    bool IsAvailable() const override { return m_pChecker != nullptr; }
    // Checks the text through the dialog; true when the check ran to its end (text then holds
    // the corrected text and the completion message was shown).
    bool Check(std::string& text, const SpellCheckDialog& dialog) override;
    // Writes the dictionaries and options back into the record and saves it.
    void Close() override;

    CSpellChecker* GetChecker() const { return m_pChecker.get(); }

private:
    void OpenMainDictionaries();
    void OpenCustomDictionaries();
    void SetOptions();
    std::string ChooseUserCustomDictionary() const;

    CPreferences& m_prefs;
    SFolders m_folders;
    std::unique_ptr<CSpellChecker> m_pChecker;
};
