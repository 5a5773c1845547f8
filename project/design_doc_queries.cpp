// The project document's preview of a screen on a copy, its folders and its build constants.
#include "project/design_doc.h"

#include "foundation/native_path.h"
#include "project/build_constants.h"
#include "project/screen_designer_hooks.h"
#include "screens/screen_loader.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

namespace {

constexpr int32_t kLangEnglish = 9;
constexpr uint8_t kSubLangEnglishUs = 1;

} // namespace

// Everything below works on a copy, so expanding the constants, applying the theme and choosing a
// language leave the project's own screen unchanged. A null screen or a failed copy ends the call
// with nothing shown.
void CDesignDoc::PreviewScreen(CVYXScreenBase* screen, void* parent)
{
    if (!screen)
        return;
    std::unique_ptr<CVYXScreenBase> copy = CScreenLoader::CopyScreen(*screen);
    if (!copy)
        return;
    copy->SetDocument(this);
    CSessionVarList constants;
    BuildConstants(constants);
    copy->ExpandAllTexts(constants);
    m_environment.Themes().ApplyThemeToScreen(copy.get(), nullptr);

    CLanguageSelector& selector = copy->GetLanguageSelector();
    // The preview language is the current design language if one is set (-1 means none), then the
    // one the copy's selector already has, and US English last.
    const CVYXLanguageMap& design = m_Languages.CurrentDesign();
    if (design.m_nPrimary != -1) {
        selector.SelectLanguage(design.m_nPrimary, design.m_aSecondary);
    } else if (const CVYXLanguageFile* current = selector.GetCurrent()) {
        // Taken by value, so that the arguments do not refer into the selector while it switches
        // languages.
        CVYXLanguageMap language = current->m_Language;
        selector.SelectLanguage(language.m_nPrimary, language.m_aSecondary);
    } else {
        selector.SelectLanguage(kLangEnglish, {kSubLangEnglishUs});
    }

    std::vector<std::unique_ptr<CVYXScreenBase>> screens;
    screens.push_back(std::move(copy));
    // The hook takes a list, so the copy travels as its only entry. Its windows are destroyed
    // before the list frees the screen on return.
    ScreenDesignerHooks().RunScreenPreview(screens, parent, "");
    for (const auto& shown : screens)
        shown->DestroyWindows();
}

// Empty for a project that has no path yet; otherwise the folder is in native form, whatever form
// the stored path has.
std::string CDesignDoc::GetProjectFolder() const
{
    if (m_strPathName.empty())
        return {};
    return ToNativePath(m_strPathName).parent_path().string();
}

std::string CDesignDoc::GetUserScreensFolder() const
{
    return CDesignEnvironment::UserLocalDataFolder("Screens");
}

void CDesignDoc::BuildConstants(CSessionVarList& list) const
{
    CBuildConstants::Build(list, m_ProjectData.m_BuildData,
                           m_environment.Folders().m_strProgramFolder, m_strPathName);
}

void CDesignDoc::GetVariableNames(std::vector<std::string>& names)
{
    CBuildConstants::AppendVariableNames(names, m_SessionVars, m_ProjectData.m_BuildData,
                                         m_environment.GlobalVarNames());
}
