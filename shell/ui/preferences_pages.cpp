#include "shell/ui/preferences_pages.h"

#include "shell/ui/preferences_dlg.h"

CPreferencesPages::CPreferencesPages(CPreferencesValues& values, const CLanguageMapList& installed)
    : m_Build(values), m_CodeSigning(values), m_Document(values), m_Languages(values, installed),
      m_Environment(values), m_Folders(values), m_ScriptEditor(values), m_SpellChecker(values), m_Startup(values),
      m_Updates(values)
{
}

void CPreferencesPages::AddTo(CPreferencesDlg& dialog)
{
    dialog.AddPage(m_Build, "Build");
    dialog.AddPage(m_CodeSigning, "Code Signing");
    dialog.AddPage(m_Document, "Document");
    dialog.AddPage(m_Languages, "Languages", &m_Document);
    dialog.AddPage(m_Environment, "Environment");
    dialog.AddPage(m_Folders, "Folders", &m_Environment);
    dialog.AddPage(m_ScriptEditor, "Script Editor");
    dialog.AddPage(m_SpellChecker, "Spell Checker");
    dialog.AddPage(m_Startup, "Startup");
    dialog.AddPage(m_Updates, "Updates");
}
