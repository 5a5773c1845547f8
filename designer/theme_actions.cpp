/*
 * Turns a theme's standing into a verdict on editing or removing it, and words the question asked
 * in place of an edit. Nothing is changed here; acting on the verdict is left to the caller.
 */
#include "designer/theme_actions.h"

#include "screens/theme_list.h"

CThemeActions::EEdit CThemeActions::Edit(const CVYXThemeData* theme, const CThemeList& themes)
{
    if (!theme)
        return EEdit::kNothing;
    // Tested before the list is asked, so a default theme gets its own verdict whatever
    // IsUserTheme would say.
    if (theme->m_bIsDefault)
        return EEdit::kAskDefault;
    return themes.IsUserTheme(theme) ? EEdit::kEdit : EEdit::kAskInstalled;
}

CThemeActions::ERemove CThemeActions::Remove(const CVYXThemeData* theme, const CThemeList& themes)
{
    if (!theme)
        return ERemove::kNothing;
    if (theme->m_bIsDefault)
        return ERemove::kRefuseDefault;
    return themes.IsUserTheme(theme) ? ERemove::kConfirm : ERemove::kRefuseInstalled;
}

std::string CThemeActions::EditQuestion(EEdit verdict, const CVYXThemeData& theme)
{
    // Every verdict but kAskDefault gets the "installed" wording, so the question fits only the
    // two asking verdicts.
    const std::string what = verdict == EEdit::kAskDefault ? "is Ravolin's default theme"
                                                           : "is installed with Ravolin";
    return "The current theme " + what + " and cannot be edited.\r\nWould you like to create a new theme based on " +
           theme.m_strName + ".";
}
