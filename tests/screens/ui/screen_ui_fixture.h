#pragma once
// Screen window tests: the screen-file fixture (a fake project with English, every kind
// registered), the shipped themes with "Ravolin Default" as the project theme, preferences whose
// temporary files folder has a space and an accented letter in its path, and the wx text
// measurer installed for layout.
#include "tests/support/test_paths.h"
#include "tests/screens/screen_file_fixture.h"

#include "foundation/preferences.h"
#include "screens/text_measurer.h"
#include "screens/theme_list.h"
#include "screens/ui/wx_text_measurer.h"
#include "screens/vyx_screen_base.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ScreenUiFixture : public ScreenFileFixture {
protected:
    void SetUp() override
    {
        ScreenFileFixture::SetUp();
        m_Themes.LoadThemes({TestSourceDir() + "/data/Themes"});
        m_document.m_pThemeList = &m_Themes;
        m_TempFolder = m_folder / "temp files \xC3\xA9";
        std::filesystem::create_directories(m_TempFolder);
        m_Preferences.m_strTempFilesFolder = m_TempFolder.string();
        m_document.m_pPreferences = &m_Preferences;
    }

    // The gallery's screen of that name (the folder and file of data/Screens), with the
    // project theme applied and English selected, as the designer shows new screens.
    std::unique_ptr<CVYXScreenBase> LoadGalleryScreen(const std::string& name)
    {
        const std::string path = TestSourceDir() + "/data/Screens/" + name + "/" + name + ".dat";
        std::unique_ptr<CVYXScreenBase> screen = CScreenLoader(&m_document).LoadScreenFile(path);
        if (!screen)
            return nullptr;
        m_Themes.ApplyThemeToScreen(screen.get(), nullptr);
        screen->GetLanguageSelector().SelectLanguage(kEnglish, {1});
        return screen;
    }

    // The fourteen screen kinds' gallery screens.
    static std::vector<std::string> KindNames()
    {
        std::vector<std::string> names;
        for (int32_t nType = kScreenStaticText; nType <= kScreenCustom; nType += 5) {
            if (CScreenLoader::HasKind(nType))
                names.push_back(CVYXScreenBase::GetScreenTypeNameFor(nType));
        }
        return names;
    }

    static std::string ScreenshotPath(const std::string& name)
    {
        const std::filesystem::path folder = TestSourceDir() + "/out/screenshots";
        std::filesystem::create_directories(folder);
        return (folder / (name + ".png")).string();
    }

    CThemeList m_Themes;
    CPreferences m_Preferences;
    std::filesystem::path m_TempFolder;
    CWxTextMeasurer m_Measurer;
    ScopedService<ITextMeasurer> m_MeasurerScope{m_Measurer};
};
