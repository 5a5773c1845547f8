#include "app/main_frame_legacy_import_frame.h"

#include "app/session_frame.h"
#include "foundation/ui/frame_services.h"
#include "project/design_doc.h"

wxWindow* CMainFrameLegacyImportFrame::GetDialogParent() { return FrameServices().GetFrameWindow(); }

bool CMainFrameLegacyImportFrame::SaveModified() { return FrameServices().SaveModified(); }

void CMainFrameLegacyImportFrame::ShowOutputPane() { FrameServices().ShowOutputPane(); }

void CMainFrameLegacyImportFrame::AppendOutputLine(const wxString& line) { FrameServices().AppendOutputLine(line); }

int CMainFrameLegacyImportFrame::RunDocumentJob(const std::function<int()>& work)
{
    return FrameServices().RunDocumentJob(work);
}

std::string CMainFrameLegacyImportFrame::GetProjectsFolder()
{
    const CDesignDoc* doc = m_Frame.GetDocument();
    return doc ? doc->Environment().Preferences().m_strProjectsFolder : "";
}

void CMainFrameLegacyImportFrame::ShowHelpTopic(const std::string& key) { FrameServices().ShowTopic(key); }
