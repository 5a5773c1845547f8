#pragma once
// What the screen tests share about a screen's texts: one default table (English) holding the
// kind's default texts, made the current language, and a text read back from a table.
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

#include <memory>
#include <string>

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

// The text of the id in the table, or "(missing)".
inline std::string TextOf(const CVYXLanguageFile& table, const std::string& id)
{
    const CVYXMessageID* message = table.FindMessage(id);
    return message ? message->m_strText : "(missing)";
}
