#pragma once
// The fields of the ten Preferences pages, copied out of the environment's preferences before the
// dialog runs and back after OK. The pages edit this copy; the preferences change only on OK.
//
// Two fields are not copied as they are: the "New Projects" choice is a radio index (0 "Start with
// Project Wizard" for a set ShowProjWizard), and the languages are copies of the installed
// languages that the preferences name (names of languages not installed are not carried, so they
// drop out on OK). The main dictionaries are written back only when their page was shown.
#include "screens/vyx_language_map.h"

#include <memory>
#include <string>
#include <vector>

class CLanguageMapList;
class CPreferences;

struct CPreferencesValues {
    static CPreferencesValues FromPreferences(const CPreferences& prefs, const CLanguageMapList& installed);
    // Every field back into the preferences; the dictionaries only with bDictionariesShown.
    void ApplyTo(CPreferences& prefs, bool bDictionariesShown) const;

    // Build
    int m_bBuildWithWizard = 0;
    int m_bBuildConfirm = 0;
    int m_bOpenFolderAfterBuild = 0;
    int m_bShowTodoAfterBuild = 0;
    std::string m_strExcludeFonts;
    // Code Signing
    int m_nCodeSignSetups = 0;
    int m_nCodeSignTool = 0; // 0: a PKCS#12 file, 1: a certificate and a private key
    std::string m_strCodeSignLocation;
    std::string m_strCodeSignSPCFile;
    std::string m_strCodeSignPVKFile;
    std::string m_strCodeSignTimeStampURL;
    std::string m_strCodeSignArguments;
    // Document
    int m_bAutoSaveEnabled = 0;
    int m_nAutoSaveInterval = 0;
    int m_nAutoSavePurgeLevel = 0;
    int m_nUndoRedoLevels = 0;
    int m_nNewProjectChoice = 0; // 0 start with the wizard, 1 with an empty project
    // Languages: the default one flagged
    std::vector<std::unique_ptr<CVYXLanguageMap>> m_aLanguages;
    // Environment
    int m_nGUIPaintTheme = 0;
    int m_nDockingPaneTheme = 0;
    // Folders
    std::string m_strTempFilesFolder;
    std::string m_strClientOutputFolder;
    std::string m_strPreferencesXMLLocation;
    std::string m_strProjectsFolder;
    std::string m_strAdditionalThemesFolder;
    // Script Editor
    int m_bAutoSyntaxCheck = 0;
    int m_bDoubleClickEditsAction = 0;
    int m_bConfirmScriptCancel = 0;
    int m_bShowDialogActionsOnMainScripts = 0;
    // Spell Checker
    int m_bAlwaysSuggestCorrections = 0;
    int m_bSuggestFromMainDictionariesOnly = 0;
    int m_bIgnoreWordsInUppercase = 0;
    int m_bIgnoreWordsWithNumbers = 0;
    int m_bIgnoreInternetAddresses = 0;
    int m_bCapitalizeSentences = 0;
    std::string m_strLastCustDict;
    std::vector<std::string> m_aDictionaries;
    // Startup: 0 welcome dialog, 1 last project, 2 new project
    int m_nStartupOption = 0;
    // Updates
    int m_bUpdateEnabled = 0;
    int m_bUpdateHideInterface = 0;
    int m_nUpdateFrequency = 0;
};
