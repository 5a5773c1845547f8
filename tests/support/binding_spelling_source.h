#pragma once
// An edit-box spelling source for tests: each box gets a real checker set up from a preferences
// record and folders the test owns (read when the box is attached, so a test may change them
// between boxes). ScopedService<IEditSpellingSource> installs it.
#include "foundation/edit_spelling.h"
#include "foundation/preferences.h"
#include "scripting/spell_check_binding.h"

#include <memory>

class CBindingSpellingSource final : public IEditSpellingSource {
public:
    CBindingSpellingSource(CPreferences& prefs, const CSpellCheckBinding::SFolders& folders)
        : m_prefs(prefs), m_folders(folders)
    {
    }

    std::unique_ptr<IEditSpelling> MakeSpelling() override
    {
        return std::make_unique<CSpellCheckBinding>(m_prefs, m_folders);
    }

private:
    CPreferences& m_prefs;
    const CSpellCheckBinding::SFolders& m_folders;
};
