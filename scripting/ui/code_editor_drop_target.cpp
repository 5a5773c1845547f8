/*
 * Accepts files and text dropped on the editor: file paths go one by one to the callback, while
 * text goes to the editor's own drop handling, which also tracks the drag.
 */
#include "scripting/ui/code_editor_drop_target.h"

#include "foundation/ui/ansi_wx_text.h"

#include <wx/dataobj.h>
#include <wx/stc/stc.h>

CCodeEditorDropTarget::CCodeEditorDropTarget(wxStyledTextCtrl* editor,
                                             std::function<void(const std::string&)> dropFile)
    : m_pEditor(editor), m_DropFile(std::move(dropFile)), m_pData(new wxDataObjectComposite),
      m_pFiles(new wxFileDataObject), m_pText(new wxTextDataObject)
{
    m_pData->Add(m_pFiles);
    m_pData->Add(m_pText, true);
    // The composite owns both parts and the drop target owns the composite, so the member pointers
    // are for reading and must not be deleted.
    SetDataObject(m_pData);
}

wxDragResult CCodeEditorDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult def)
{
    return m_pEditor->DoDragOver(x, y, def);
}

wxDragResult CCodeEditorDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    // GetData fills m_pData, so it has to come before the format is asked for.
    if (!GetData())
        return wxDragNone;
    if (m_pData->GetReceivedFormat() == m_pFiles->GetFormat()) {
        for (const wxString& file : m_pFiles->GetFilenames())
            m_DropFile(WxToPath(file));
        return wxDragCopy;
    }
    return m_pEditor->DoDropText(x, y, m_pText->GetText()) ? def : wxDragNone;
}
