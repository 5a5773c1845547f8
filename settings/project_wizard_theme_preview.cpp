/*
 * Loads a separate welcome screen and dresses it in a theme for preview. LoadWelcome reads the
 * screen and selects its language; ApplyTheme then works on that screen and can be called again
 * for each theme looked at. The caller owns the screen returned.
 */
#include "settings/project_wizard_theme_preview.h"

#include "screens/language_selector.h"
#include "screens/screen_loader.h"
#include "screens/vyx_language_file.h"
#include "screens/theme_image_files.h"
#include "screens/theme_list.h"
#include "screens/vyx_screen_base.h"
#include "screens/vyx_theme_data.h"

std::unique_ptr<CVYXScreenBase> CProjectWizardThemePreview::LoadWelcome(IScreenDocument& document,
                                                                        const std::string& screensFolder)
{
    CScreenLoader loader(&document);
    std::unique_ptr<CVYXScreenBase> screen = loader.LoadScreenFile(screensFolder + "\\Welcome\\Welcome.dat");
    if (!screen)
        return nullptr;
    // The texts in the project's default language (else the first one the screen has).
    CLanguageSelector& selector = screen->GetLanguageSelector();
    const CVYXLanguageFile* shown = selector.FindDefaultLanguageFile();
    // GetList is tested for null and for empty before front() is taken. A screen without languages
    // is returned as loaded.
    if (!shown && selector.GetList() && !selector.GetList()->empty())
        shown = selector.GetList()->front().get();
    if (!shown)
        return screen;
    // A copy, so the arguments do not depend on the file entry while the selector changes its
    // selection.
    const CVYXLanguageMap language = shown->m_Language;
    selector.SelectLanguage(language.m_nPrimary, language.m_aSecondary);
    return screen;
}

void CProjectWizardThemePreview::ApplyTheme(CVYXScreenBase& screen, CThemeList& themes, const CVYXThemeData& theme)
{
    screen.m_nBannerStyle = kBannerSide;
    // Cleared again for each theme, since an earlier call left it true on the same screen.
    screen.m_bOverrideProjTheme = false;
    themes.ApplyThemeToScreen(&screen, &theme);
    // A screen that overrides the project theme reads its images from the paths it holds.
    screen.m_bOverrideProjTheme = true;
    // Has to follow ApplyThemeToScreen, as it works on the style that the call has just set.
    CThemeImageFiles::ResolveInFolder(screen.m_Style, theme.m_strFolder);
}
