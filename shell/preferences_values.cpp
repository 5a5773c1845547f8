/*
 * Copies preferences into the values the dialog pages edit, and back again. Fields of the same
 * form on both sides go through one shared list of member pairs, which serves both directions. The
 * wizard choice, the languages and the dictionaries need conversion or filtering and are handled
 * separately in FromPreferences and ApplyTo. A new plain field therefore needs one visit line,
 * while a converted one needs code in both methods.
 */
#include "shell/preferences_values.h"

#include "foundation/preferences.h"
#include "screens/language_map_list.h"

#include <algorithm>

namespace {

// The fields that go across unchanged, as pairs of members.
template <class Visit> void ForEachPlainField(Visit&& visit)
{
    using V = CPreferencesValues;
    using P = CPreferences;
    // Each call passes two member pointers, not values, so the visitor decides which way to copy.
    // A field missing from this list would show its initial value in the dialog, and an edit to it
    // would be lost.
    visit(&V::m_bBuildWithWizard, &P::m_bBuildWithWizard);
    visit(&V::m_bBuildConfirm, &P::m_bBuildConfirm);
    visit(&V::m_bOpenFolderAfterBuild, &P::m_bOpenFolderAfterBuild);
    visit(&V::m_bShowTodoAfterBuild, &P::m_bShowTodoAfterBuild);
    visit(&V::m_strExcludeFonts, &P::m_strExcludeFonts);
    visit(&V::m_nCodeSignSetups, &P::m_nCodeSignSetups);
    visit(&V::m_nCodeSignTool, &P::m_nCodeSignTool);
    visit(&V::m_strCodeSignLocation, &P::m_strCodeSignLocation);
    visit(&V::m_strCodeSignSPCFile, &P::m_strCodeSignSPCFile);
    visit(&V::m_strCodeSignPVKFile, &P::m_strCodeSignPVKFile);
    visit(&V::m_strCodeSignTimeStampURL, &P::m_strCodeSignTimeStampURL);
    visit(&V::m_strCodeSignArguments, &P::m_strCodeSignArguments);
    // CPreferencesApply::Apply compares this flag and the interval below with the old ones to
    // decide about the timer.
    visit(&V::m_bAutoSaveEnabled, &P::m_bAutoSaveEnabled);
    visit(&V::m_nAutoSaveInterval, &P::m_nAutoSaveInterval);
    visit(&V::m_nAutoSavePurgeLevel, &P::m_nAutoSavePurgeLevel);
    visit(&V::m_nUndoRedoLevels, &P::m_nUndoRedoLevels);
    // Theme indexes travel unchecked; CFrameThemes treats one outside its table as 0 when a look
    // is requested.
    visit(&V::m_nGUIPaintTheme, &P::m_nGUIPaintTheme);
    visit(&V::m_nDockingPaneTheme, &P::m_nDockingPaneTheme);
    visit(&V::m_strTempFilesFolder, &P::m_strTempFilesFolder);
    visit(&V::m_strClientOutputFolder, &P::m_strClientOutputFolder);
    visit(&V::m_strPreferencesXMLLocation, &P::m_strPreferencesXMLLocation);
    visit(&V::m_strProjectsFolder, &P::m_strProjectsFolder);
    visit(&V::m_strAdditionalThemesFolder, &P::m_strAdditionalThemesFolder);
    visit(&V::m_bAutoSyntaxCheck, &P::m_bAutoSyntaxCheck);
    visit(&V::m_bDoubleClickEditsAction, &P::m_bDoubleClickEditsAction);
    visit(&V::m_bConfirmScriptCancel, &P::m_bConfirmScriptCancel);
    visit(&V::m_bShowDialogActionsOnMainScripts, &P::m_bShowDialogActionsOnMainScripts);
    visit(&V::m_bAlwaysSuggestCorrections, &P::m_bAlwaysSuggestCorrections);
    visit(&V::m_bSuggestFromMainDictionariesOnly, &P::m_bSuggestFromMainDictionariesOnly);
    visit(&V::m_bIgnoreWordsInUppercase, &P::m_bIgnoreWordsInUppercase);
    visit(&V::m_bIgnoreWordsWithNumbers, &P::m_bIgnoreWordsWithNumbers);
    visit(&V::m_bIgnoreInternetAddresses, &P::m_bIgnoreInternetAddresses);
    visit(&V::m_bCapitalizeSentences, &P::m_bCapitalizeSentences);
    visit(&V::m_strLastCustDict, &P::m_strLastCustDict);
    visit(&V::m_nStartupOption, &P::m_nStartupOption);
    visit(&V::m_bUpdateEnabled, &P::m_bUpdateEnabled);
    visit(&V::m_bUpdateHideInterface, &P::m_bUpdateHideInterface);
    visit(&V::m_nUpdateFrequency, &P::m_nUpdateFrequency);
}

} // namespace

CPreferencesValues CPreferencesValues::FromPreferences(const CPreferences& prefs,
                                                       const CLanguageMapList& installed)
{
    CPreferencesValues values;
    // The parameters are auto because the pairs have different member types, int and std::string
    // among them.
    ForEachPlainField([&](auto valueField, auto prefField) { values.*valueField = prefs.*prefField; });
    // The sense is inverted: a set flag is radio index 0, a cleared one is 1. ApplyTo reverses
    // this.
    values.m_nNewProjectChoice = prefs.m_bShowProjWizard ? 0 : 1;
    values.m_aDictionaries = prefs.m_dictionaries;
    const std::vector<std::string>& names = prefs.m_defaultLanguages;
    // Walking the installed languages rather than the names gives the installed order, and a name
    // listed twice in the preferences does not produce a second copy.
    for (const auto& language : installed.GetLanguages()) {
        if (std::find(names.begin(), names.end(), language->m_strName) == names.end())
            continue;
        // The pages get their own objects, owned by values, so their edits do not touch the
        // installed list.
        auto copy = std::make_unique<CVYXLanguageMap>();
        CVYXLanguageMap::CopyLanguage(language.get(), copy.get());
        // Set after the copy, so that the preferences decide the default and not a flag brought
        // along from the installed language. When the default's name is not among the copies, none
        // is flagged.
        copy->m_bDefault = language->m_strName == prefs.m_strDefaultLang ? 1 : 0;
        values.m_aLanguages.push_back(std::move(copy));
    }
    return values;
}

void CPreferencesValues::ApplyTo(CPreferences& prefs, bool bDictionariesShown) const
{
    ForEachPlainField([&](auto valueField, auto prefField) { prefs.*prefField = this->*valueField; });
    prefs.m_bShowProjWizard = m_nNewProjectChoice == 0 ? 1 : 0;
    // The list is rebuilt from the copies, so languages removed on the page disappear from the
    // preferences too.
    prefs.m_defaultLanguages.clear();
    for (const auto& language : m_aLanguages) {
        prefs.m_defaultLanguages.push_back(language->m_strName);
        // With no flagged language the previous default name stays; with several, the last one
        // wins.
        if (language->m_bDefault)
            prefs.m_strDefaultLang = language->m_strName;
    }
    // Returning here leaves the existing dictionaries as they were.
    if (!bDictionariesShown)
        return;
    prefs.m_dictionaries.clear();
    for (const std::string& path : m_aDictionaries) {
        // Blank entries are dropped: "a.dic", "", "b.dic" are stored as two paths.
        if (!path.empty())
            prefs.m_dictionaries.push_back(path);
    }
}
