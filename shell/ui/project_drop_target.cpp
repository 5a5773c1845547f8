/*
 * Hands the first dropped path to OpenProject and returns its result.
 */
#include "shell/ui/project_drop_target.h"

#include "foundation/ui/ansi_wx_text.h"
#include "shell/ui/frame_document_life.h"

bool CProjectDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files)
{
    if (files.empty())
        return false;
    return m_Life.OpenProject(WxToPath(files[0]));
}
