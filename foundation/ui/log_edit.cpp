#include "foundation/ui/log_edit.h"

#include "foundation/log_lines.h"

#include <gtk/gtk.h>
#include <wx/settings.h>

namespace {

// GTK's text views take F7 for themselves (caret browsing, on and off); in the log it is the key
// of the window around it (the frame's Build), as every other key the log has no use for.
void LeaveF7ToTheWindow(wxTextCtrl& log)
{
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(log.GetHandle()));
    if (!GTK_IS_TEXT_VIEW(view))
        return;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider,
                                    "@binding-set RvLogKeys { unbind \"F7\"; } "
                                    "textview { -gtk-key-bindings: RvLogKeys; }",
                                    -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(view), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

} // namespace

CLogEdit::CLogEdit(wxWindow* parent, wxWindowID id, const wxSize& size)
    // Long lines wrap at the box's edge: the reason at the end of a long line stays in sight.
    : wxTextCtrl(parent, id, "", wxDefaultPosition, size, wxTE_MULTILINE | wxTE_READONLY | wxTE_BESTWRAP)
{
    // Read-only, yet painted as a box that holds text rather than a greyed one.
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    LeaveF7ToTheWindow(*this);
}

void CLogEdit::AppendLine(const wxString& text)
{
    SetInsertionPointEnd();
    AppendText(text + "\n");
    ShowPosition(GetLastPosition());
}

void CLogEdit::ReplaceLastLine(const wxString& text)
{
    const wxString value = GetValue();
    const long start = static_cast<long>(CLogLines::LastLineStart(value));
    Replace(start, GetLastPosition(), text + "\n");
    SetInsertionPointEnd();
    ShowPosition(GetLastPosition());
}
