// The project document's queries on screens, screen lists, update servers and folders, its
// preview of a screen on a copy, and its build constants.
#include "project/design_doc.h"

#include "foundation/native_path.h"
#include "foundation/unique_name_generator.h"
#include "project/build_constants.h"
#include "project/screen_designer_hooks.h"
#include "project/screen_list_data.h"
#include "screens/screen_loader.h"
#include "screens/vyx_language_file.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>

namespace {

constexpr int32_t kLangEnglish = 9;
constexpr uint8_t kSubLangEnglishUs = 1;

void AppendScreenNames(std::vector<std::string>& names, const CScreenListData& list)
{
    for (const auto& screen : list.m_aScreens)
        names.push_back(screen->m_strName);
}

CScreenListData* FindListIn(const CScreenListVector& lists, const std::string& name)
{
    for (const auto& list : lists) {
        if (list->m_strName == name)
            return list.get();
    }
    return nullptr;
}

CVYXScreenBase* FindScreenIn(const CScreenListData& list, const std::string& name)
{
    for (const auto& screen : list.m_aScreens) {
        if (screen->m_strName == name)
            return screen.get();
    }
    return nullptr;
}

} // namespace

void CDesignDoc::GetScreenListNames(std::vector<std::string>& names) const
{
    ForEachScreenList([&names](CScreenListData& list) { names.push_back(list.m_strName); });
}

void CDesignDoc::GetScreenNames(std::vector<std::string>& names, const CScreenListData* list) const
{
    if (list) {
        AppendScreenNames(names, *list);
        return;
    }
    ForEachScreenList([&names](CScreenListData& each) { AppendScreenNames(names, each); });
}

void CDesignDoc::GetScreenNamesOfList(std::vector<std::string>& names,
                                      const std::string& listName) const
{
    GetScreenNames(names, FindScreenList(listName));
}

CScreenListData* CDesignDoc::FindScreenList(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    if (CScreenListData* list = FindListIn(m_ClientData.m_aScreenLists, name))
        return list;
    return FindListIn(m_ServerData.m_aScreenLists, name);
}

CVYXScreenBase* CDesignDoc::FindScreenInList(const std::string& name,
                                             const CScreenListData* list) const
{
    if (list)
        return FindScreenIn(*list, name);
    for (const auto& clientList : m_ClientData.m_aScreenLists) {
        if (CVYXScreenBase* screen = FindScreenIn(*clientList, name))
            return screen;
    }
    return nullptr;
}

CVYXScreenBase* CDesignDoc::FindScreen(const std::string& screenName,
                                       const std::string& listName) const
{
    CScreenListData* list = FindScreenList(listName);
    return list ? FindScreenInList(screenName, list) : nullptr;
}

bool CDesignDoc::RemoveScreen(const std::string& listName, const std::string& screenName)
{
    CScreenListData* list = FindScreenList(listName);
    CVYXScreenBase* screen = list ? FindScreenInList(screenName, list) : nullptr;
    if (!screen)
        return false;
    auto& screens = list->m_aScreens;
    screens.erase(std::find_if(screens.begin(), screens.end(),
                               [screen](const auto& each) { return each.get() == screen; }));
    ReloadScreenPanes(false);
    return true;
}

void CDesignDoc::GetUpdateServerTitles(std::vector<std::string>& titles) const
{
    for (const auto& server : m_ClientData.m_aServerFileLocations)
        titles.push_back(server->m_strTitle);
}

std::string CDesignDoc::GetUniqueUpdateServerTitle() const
{
    std::vector<std::string> titles;
    GetUpdateServerTitles(titles);
    return CUniqueNameGenerator(" ", "", 1).MakeUniqueName("Ravolin Server 1", titles);
}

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
    const CVYXLanguageMap& design = m_Languages.CurrentDesign();
    if (design.m_nPrimary != -1) {
        selector.SelectLanguage(design.m_nPrimary, design.m_aSecondary);
    } else if (const CVYXLanguageFile* current = selector.GetCurrent()) {
        CVYXLanguageMap language = current->m_Language;
        selector.SelectLanguage(language.m_nPrimary, language.m_aSecondary);
    } else {
        selector.SelectLanguage(kLangEnglish, {kSubLangEnglishUs});
    }

    std::vector<std::unique_ptr<CVYXScreenBase>> screens;
    screens.push_back(std::move(copy));
    ScreenDesignerHooks().RunScreenPreview(screens, parent, "");
    for (const auto& shown : screens)
        shown->DestroyWindows();
}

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
