#include "import_v1/ui/wx_legacy_import_host.h"

#include "foundation/ui/ansi_wx_text.h"
#include "import_v1/ui/import_legacy_project_dlg.h"
#include "project/design_doc.h"
#include "shell/main_frame_command_ids.h"
#include "shell/ui/main_frame.h"

#include <wx/app.h>
#include <wx/thread.h>

bool CWxLegacyImportHost::RunImportDialog(CLegacyImportChoice& choice)
{
    const std::string projects = g_pDesignDoc ? g_pDesignDoc->m_Preferences.m_strProjectsFolder : "";
    CImportLegacyProjectDlg dialog(g_pMainFrame, choice, projects);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    choice = dialog.GetChoice();
    return true;
}

bool CWxLegacyImportHost::ReleaseOpenProject()
{
    return !g_pMainFrame || g_pMainFrame->SaveModified();
}

void CWxLegacyImportHost::AppendLogLine(const std::string& line)
{
    const wxString text = LogLineToWx(line);
    auto append = [text] {
        if (g_pMainFrame)
            g_pMainFrame->AppendOutputLine(text);
    };
    if (wxThread::IsMain())
        append();
    else if (wxTheApp)
        wxTheApp->CallAfter(append);
}

int CWxLegacyImportHost::RunImportSteps(const std::function<int()>& steps)
{
    if (!g_pMainFrame)
        return steps();
    g_pMainFrame->ShowPane(MainFramePane::kOutput, true);
    return g_pMainFrame->RunDocumentJob(steps);
}
