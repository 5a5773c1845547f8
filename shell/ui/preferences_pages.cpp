/*
 * Builds the settings pages over one CPreferences object and registers them with the dialog. The
 * order of the calls in AddTo fixes the indexes that the start page refers to: Build is 0, Folders
 * is 5 and Updates is 9.
 */
#include "shell/ui/preferences_pages.h"

#include "shell/ui/preferences_dlg.h"

CPreferencesPages::CPreferencesPages(CPreferences& prefs, const CLanguageMapList& installed)
    : m_Build(prefs), m_CodeSigning(prefs), m_Document(prefs), m_Languages(prefs, installed),
      m_Environment(prefs), m_Folders(prefs), m_ScriptEditor(prefs), m_SpellChecker(prefs), m_Startup(prefs),
      m_Updates(prefs)
{
}

void CPreferencesPages::AddTo(CPreferencesDlg& dialog)
{
    dialog.AddPage(m_Build, "Build");
    dialog.AddPage(m_CodeSigning, "Code Signing");
    dialog.AddPage(m_Document, "Document");
    // The parent is registered on an earlier line, as BuildTree needs its item first.
    dialog.AddPage(m_Languages, "Languages", &m_Document);
    dialog.AddPage(m_Environment, "Environment");
    dialog.AddPage(m_Folders, "Folders", &m_Environment);
    dialog.AddPage(m_ScriptEditor, "Script Editor");
    dialog.AddPage(m_SpellChecker, "Spell Checker");
    dialog.AddPage(m_Startup, "Startup");
    dialog.AddPage(m_Updates, "Updates");
}
