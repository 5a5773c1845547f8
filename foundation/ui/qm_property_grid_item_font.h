#pragma once
// A font row: "Face; 12pt" (the size in points at the screen's resolution), changed only through
// the font dialog of its "..." button, which edits the bound font description.
#include <wx/propgrid/props.h>

class CQMFont;

class CQMPropertyGridItemFont : public wxStringProperty {
public:
    CQMPropertyGridItemFont(const wxString& caption, CQMFont* font);

    // Takes the dialog's font into the description and shows it.
    void ApplyFont(const CQMFont& font);
    // The row's text for the description at the screen's resolution.
    static wxString FormatValue(const CQMFont& font);

    const wxPGEditor* DoGetEditorClass() const override;
    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override;

private:
    CQMFont* m_pFont;
};
