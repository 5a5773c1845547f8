#pragma once
// What the screen-kind tests share to give a screen its texts: one default table (English)
// holding the kind's default texts, made the current language.
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

#include <memory>

// Gives the screen one default table (English) holding its kind's default texts, and makes it
// the current language.
inline void AddDefaultTable(CVYXScreenBase& screen)
{
    auto table = std::make_unique<CVYXLanguageFile>();
    table->m_Language.m_nPrimary = 9;
    table->m_Language.m_bDefault = 1;
    screen.AddDefaultTexts(table->m_aMessages);
    screen.m_aLanguageFiles.push_back(std::move(table));
    screen.GetLanguageSelector().SelectLanguage(9, {});
}
