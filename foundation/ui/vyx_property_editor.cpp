/*
 * Extends three stock property-grid editors: the stock code builds the controls, then a
 * CVYXXTPPropertyGridItem row is handed the control and the text box inside it. Each editor is
 * created and registered on first request and shared from then on.
 */
#include "foundation/ui/vyx_property_editor.h"

#include "foundation/ui/vyx_xtp_property_grid_item.h"

#include <wx/combo.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

namespace {

// The text control inside the control an editor made.
wxWindow* TextBoxOf(wxWindow* control)
{
    // A combo control keeps its text in an inner control, which a read-only one lacks, so the
    // result can be null here as well.
    if (auto* combo = dynamic_cast<wxComboCtrl*>(control))
        return combo->GetTextCtrl();
    return dynamic_cast<wxTextCtrl*>(control);
}

template <class Base>
class CRowEditEditor : public Base {
public:
    explicit CRowEditEditor(const char* name) : m_strName(name) {}

    // The grid files registered editors under this name, so each one needs a name of its own.
    wxString GetName() const override { return m_strName; }

    wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& pos,
                                  const wxSize& size) const override
    {
        wxPGWindowList controls = Base::CreateControls(grid, property, pos, size);
        auto* row = dynamic_cast<CVYXXTPPropertyGridItem*>(property);
        if (row && controls.GetPrimary())
            row->AttachInplaceEdit(controls.GetPrimary(), TextBoxOf(controls.GetPrimary()));
        return controls;
    }

private:
    wxString m_strName;
};

wxPGEditor* Register(wxPGEditor* editor)
{
    // The grid owns the editor from here on, so nothing in this code deletes it. With false, the
    // grid first registers its default editors if it has none yet.
    return wxPropertyGrid::RegisterEditorClass(editor, false);
}

} // namespace

wxPGEditor* CVYXPropertyEditors::TextCtrl()
{
    static wxPGEditor* editor = Register(new CRowEditEditor<wxPGTextCtrlEditor>("VYXTextCtrl"));
    return editor;
}

wxPGEditor* CVYXPropertyEditors::ComboBox()
{
    static wxPGEditor* editor = Register(new CRowEditEditor<wxPGComboBoxEditor>("VYXComboBox"));
    return editor;
}

wxPGEditor* CVYXPropertyEditors::TextCtrlAndButton()
{
    static wxPGEditor* editor = Register(new CRowEditEditor<wxPGTextCtrlAndButtonEditor>("VYXTextCtrlAndButton"));
    return editor;
}
