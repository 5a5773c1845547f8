#pragma once
// An image row of the Style page: the file name typed into its edit box or chosen through its
// "..." button, which asks the page for a file; an empty answer keeps the value. A typed name
// with a character that has no place in Windows-1252 is refused while the editor is open.
#include <functional>
#include <string>
#include <wx/propgrid/props.h>

class CStyleImageGridItem : public wxStringProperty {
public:
    using Chooser = std::function<std::string()>;

    CStyleImageGridItem(const wxString& caption, const wxString& value, Chooser choose);

    const wxPGEditor* DoGetEditorClass() const override;
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;
    bool ValidateValue(wxVariant& value, wxPGValidationInfo& info) const override;

private:
    Chooser m_Choose;
};
