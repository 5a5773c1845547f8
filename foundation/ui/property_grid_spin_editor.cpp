#include "foundation/ui/property_grid_spin_editor.h"

#include <gtk/gtk.h>
#include <string>
#include <wx/propgrid/propgrid.h>

namespace {

// The style class of a grid that holds this editor's spin buttons; spin buttons elsewhere keep the
// theme's height.
constexpr const char* kRowSpinClass = "rv-row-spins";

// Over the theme, for the display the program runs on. The class goes on the grid before the
// button is made: the button is laid out as it is made, before a class of its own would count.
void AddRowSpinStyle()
{
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    const std::string css = std::string(".") + kRowSpinClass + " spinbutton entry { min-height: 0; }";
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

} // namespace

const wxPGEditor* CPropertyGridSpinEditor::Get()
{
    // The grids own their registered editors and delete them when the toolkit ends.
    static const wxPGEditor* s_pEditor = [] {
        AddRowSpinStyle();
        return wxPropertyGrid::RegisterEditorClass(new CPropertyGridSpinEditor);
    }();
    return s_pEditor;
}

wxString CPropertyGridSpinEditor::GetName() const
{
    return "RowSpin";
}

wxPGWindowList CPropertyGridSpinEditor::CreateControls(wxPropertyGrid* grid, wxPGProperty* property,
                                                       const wxPoint& pos, const wxSize& size) const
{
    gtk_style_context_add_class(gtk_widget_get_style_context(grid->GetPanel()->GetHandle()), kRowSpinClass);
    return wxPGSpinCtrlEditor::CreateControls(grid, property, pos, size);
}
