#pragma once
// What the script editor takes from a drag: files (each handed on, ".lua" and ".rv2" are taken)
// or text, which the control places at the mouse as it does by itself.
#include <functional>
#include <string>
#include <wx/dnd.h>

class wxFileDataObject;
class wxStyledTextCtrl;
class wxTextDataObject;

class CCodeEditorDropTarget : public wxDropTarget {
public:
    CCodeEditorDropTarget(wxStyledTextCtrl* editor, std::function<void(const std::string& path)> dropFile);

    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

private:
    wxStyledTextCtrl* m_pEditor;
    std::function<void(const std::string&)> m_DropFile;
    wxDataObjectComposite* m_pData;
    wxFileDataObject* m_pFiles;
    wxTextDataObject* m_pText;
};
