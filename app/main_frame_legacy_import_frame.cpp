/*
 * Hands each wish of the importer on to the session frame, looked up anew at every call, so that a
 * frame closed in the meantime is answered by a null window or the no-frame services.
 */
#include "app/main_frame_legacy_import_frame.h"

#include "app/session_frame.h"
#include "project/design_doc.h"

wxWindow* CMainFrameLegacyImportFrame::GetDialogParent() { return m_Frame.GetWindow(); }

bool CMainFrameLegacyImportFrame::SaveModified() { return m_Frame.Services().SaveModified(); }

void CMainFrameLegacyImportFrame::ShowOutputPane() { m_Frame.Services().ShowOutputPane(); }

void CMainFrameLegacyImportFrame::AppendOutputLine(const wxString& line) { m_Frame.Services().AppendOutputLine(line); }

int CMainFrameLegacyImportFrame::RunDocumentJob(const std::function<int()>& work)
{
    return m_Frame.Services().RunDocumentJob(work);
}

std::string CMainFrameLegacyImportFrame::GetProjectsFolder()
{
    const CDesignDoc* doc = m_Frame.GetDocument();
    // With no frame open there is no document to ask, and the folder is empty.
    return doc ? doc->Environment().Preferences().m_strProjectsFolder : "";
}

void CMainFrameLegacyImportFrame::ShowHelpTopic(const std::string& key) { m_Frame.Services().ShowTopic(key); }
