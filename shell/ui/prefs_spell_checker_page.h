#pragma once
// Preferences > "Spell Checker": how the spelling check suggests and what it skips, the custom
// dictionary new words go into, and the main hunspell dictionaries (".dic" files, each with its
// ".aff" beside it) that it checks against. The main dictionaries are written back, without empty
// entries, only when this page was shown.
#include "shell/ui/sa_prefs_sub_dlg.h"

class wxEditableListBox;

class CPrefsSpellCheckerPage : public CSAPrefsSubDlg {
public:
    explicit CPrefsSpellCheckerPage(CPreferences& prefs)
        : CSAPrefsSubDlg(prefs, "PREFERENCES_SPELL_CHECKER")
    {
    }

    static constexpr const char* kDictionaryFilter = "Dictionary Files (*.dic)|*.dic|All files (*)|*";

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;
    wxEditableListBox* GetDictionaryList() const { return m_pDictionaries; }

protected:
    void CreateControls() override;

private:
    // Replaces the selected entry by a chosen file, or appends one when none is selected.
    void BrowseDictionary();

    wxEditableListBox* m_pDictionaries = nullptr;
};
