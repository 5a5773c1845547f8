#pragma once
// The ten pages of Edit > Preferences over one copy of the preferences, added to the dialog in their
// order ("Languages" under "Document", "Folders" under "Environment"). Made after the dialog, so
// that they go before it.
#include "shell/ui/prefs_build_page.h"
#include "shell/ui/prefs_code_signing_page.h"
#include "shell/ui/prefs_document_page.h"
#include "shell/ui/prefs_environment_page.h"
#include "shell/ui/prefs_folders_page.h"
#include "shell/ui/prefs_languages_page.h"
#include "shell/ui/prefs_script_editor_page.h"
#include "shell/ui/prefs_spell_checker_page.h"
#include "shell/ui/prefs_startup_page.h"
#include "shell/ui/prefs_updates_page.h"

class CPreferencesDlg;

class CPreferencesPages {
public:
    CPreferencesPages(CPreferences& prefs, const CLanguageMapList& installed);

    void AddTo(CPreferencesDlg& dialog);

    CPrefsBuildPage m_Build;
    CPrefsCodeSigningPage m_CodeSigning;
    CPrefsDocumentPage m_Document;
    CPrefsLanguagesPage m_Languages;
    CPrefsEnvironmentPage m_Environment;
    CPrefsFoldersPage m_Folders;
    CPrefsScriptEditorPage m_ScriptEditor;
    CPrefsSpellCheckerPage m_SpellChecker;
    CPrefsStartupPage m_Startup;
    CPrefsUpdatesPage m_Updates;
};
