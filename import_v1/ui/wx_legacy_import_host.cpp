/*
 * Answers the importer's requests through the installed main frame, which is looked up anew for
 * each request.
 */
#include "import_v1/ui/wx_legacy_import_host.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/ui_thread_poster.h"
#include "import_v1/ui/import_legacy_project_dlg.h"
#include "import_v1/ui/legacy_import_frame.h"


bool CWxLegacyImportHost::RunImportDialog(CLegacyImportChoice& choice)
{
    ILegacyImportFrame* frame = LegacyImportFrame();
    const std::string projects = frame ? frame->GetProjectsFolder() : "";
    CImportLegacyProjectDlg dialog(frame ? frame->GetDialogParent() : nullptr, choice, projects);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Written only after OK, so cancelling leaves the caller's choice as it was.
    choice = dialog.GetChoice();
    return true;
}

bool CWxLegacyImportHost::ReleaseOpenProject()
{
    ILegacyImportFrame* frame = LegacyImportFrame();
    return !frame || frame->SaveModified();
}

void CWxLegacyImportHost::AppendLogLine(const std::string& line)
{
    const wxString text = LogLineToWx(line);
    // The text is captured by value because the lambda may run after this call has returned. The
    // frame is looked up only then, as it may have been removed meanwhile.
    auto append = [text] {
        if (ILegacyImportFrame* frame = LegacyImportFrame())
            frame->AppendOutputLine(text);
    };
    CUiThreadPoster().RunOrPost(append);
}

int CWxLegacyImportHost::RunImportSteps(const std::function<int()>& steps)
{
    ILegacyImportFrame* frame = LegacyImportFrame();
    if (!frame)
        return steps();
    frame->ShowOutputPane();
    return frame->RunDocumentJob(steps);
}
