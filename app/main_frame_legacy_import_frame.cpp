#include "app/main_frame_legacy_import_frame.h"

#include "project/design_doc.h"
#include "shell/main_frame_command_ids.h"
#include "shell/ui/main_frame.h"

wxWindow* CMainFrameLegacyImportFrame::GetDialogParent() { return g_pMainFrame; }

bool CMainFrameLegacyImportFrame::SaveModified() { return !g_pMainFrame || g_pMainFrame->SaveModified(); }

void CMainFrameLegacyImportFrame::ShowOutputPane()
{
    if (g_pMainFrame)
        g_pMainFrame->ShowPane(MainFramePane::kOutput, true);
}

void CMainFrameLegacyImportFrame::AppendOutputLine(const wxString& line)
{
    if (g_pMainFrame)
        g_pMainFrame->AppendOutputLine(line);
}

int CMainFrameLegacyImportFrame::RunDocumentJob(const std::function<int()>& work)
{
    return g_pMainFrame ? g_pMainFrame->RunDocumentJob(work) : work();
}

std::string CMainFrameLegacyImportFrame::GetProjectsFolder()
{
    return g_pDesignDoc ? g_pDesignDoc->m_Preferences.m_strProjectsFolder : "";
}

void CMainFrameLegacyImportFrame::ShowHelpTopic(const std::string& key)
{
    if (g_pMainFrame)
        g_pMainFrame->ShowTopic(key);
}
