#include "settings/project_wizard_theme_preview.h"

#include "foundation/native_path.h"
#include "screens/screen_loader.h"
#include "screens/theme_list.h"
#include "screens/vyx_screen_base.h"
#include "screens/vyx_theme_data.h"

#include <filesystem>

std::unique_ptr<CVYXScreenBase> CProjectWizardThemePreview::LoadWelcome(const std::string& screensFolder)
{
    CScreenLoader loader;
    return loader.LoadScreenFile(screensFolder + "\\Welcome\\Welcome.dat");
}

void CProjectWizardThemePreview::ApplyTheme(CVYXScreenBase& screen, CThemeList& themes, const CVYXThemeData& theme)
{
    screen.m_nBannerStyle = kBannerSide;
    screen.m_bOverrideProjTheme = false;
    themes.ApplyThemeToScreen(&screen, &theme);
    // A screen that overrides the project theme reads its images from the paths it holds.
    screen.m_bOverrideProjTheme = true;
    CStyleData& style = screen.m_Style;
    for (std::string* image : {&style.m_strTitleBannerImage, &style.m_strSideBannerImage, &style.m_strBodyImage}) {
        if (image->empty())
            continue;
        std::error_code ec;
        const std::filesystem::path path = ResolvePathNoCase(theme.m_strFolder, *image);
        if (std::filesystem::exists(path, ec))
            *image = path.string();
    }
}
