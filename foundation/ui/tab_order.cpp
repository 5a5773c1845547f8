#include "foundation/ui/tab_order.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <wx/pickerbase.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/weakref.h>
#include <wx/window.h>

std::vector<wxWindow*> CTabOrder::ReadingOrder(wxWindow* parent)
{
    std::vector<wxWindow*> shown;
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsShown() && !child->IsTopLevel())
            shown.push_back(child);
    }
    std::stable_sort(shown.begin(), shown.end(),
                     [](const wxWindow* a, const wxWindow* b) { return a->GetPosition().y < b->GetPosition().y; });
    // Rows: a window whose top lies above the bottom of the row so far joins it.
    std::vector<wxWindow*> ordered;
    size_t rowStart = 0;
    int rowBottom = 0;
    for (size_t i = 0; i <= shown.size(); ++i) {
        const bool bNewRow = i == shown.size() || i == rowStart || shown[i]->GetPosition().y >= rowBottom;
        if (bNewRow && i > rowStart) {
            std::stable_sort(shown.begin() + static_cast<long>(rowStart), shown.begin() + static_cast<long>(i),
                             [](const wxWindow* a, const wxWindow* b) { return a->GetPosition().x < b->GetPosition().x; });
            ordered.insert(ordered.end(), shown.begin() + static_cast<long>(rowStart),
                           shown.begin() + static_cast<long>(i));
            rowStart = i;
        }
        if (i == shown.size())
            break;
        rowBottom = i == rowStart ? shown[i]->GetRect().GetBottom() + 1
                                  : std::max(rowBottom, shown[i]->GetRect().GetBottom() + 1);
    }
    return ordered;
}

void CTabOrder::FollowLayout(wxWindow* parent)
{
    const std::vector<wxWindow*> ordered = ReadingOrder(parent);
    for (size_t i = 1; i < ordered.size(); ++i)
        ordered[i]->MoveAfterInTabOrder(ordered[i - 1]);
}

namespace {

using CTargetRef = wxWeakRef<wxWindow>;

// A control destroyed before its caption leaves the key doing nothing.
gboolean FocusTarget(GtkWidget*, gboolean, gpointer data)
{
    if (wxWindow* target = *static_cast<CTargetRef*>(data))
        target->SetFocus();
    return TRUE;
}

void ForgetTarget(gpointer data, GClosure*)
{
    delete static_cast<CTargetRef*>(data);
}

// Handled here, the caption's own handler (which would look for a target among the caption's
// ancestors, or activate a container) does not run.
void LeadCaptionTo(GtkWidget* caption, wxWindow* target)
{
    if (caption && GTK_IS_LABEL(caption))
        g_signal_connect_data(caption, "mnemonic-activate", G_CALLBACK(FocusTarget), new CTargetRef(target),
                              ForgetTarget, GConnectFlags(0));
}

} // namespace

wxStaticText* CTabOrder::LabelFor(wxWindow* control, const wxString& text)
{
    auto* label = new wxStaticText(control->GetParent(), wxID_ANY, text);
    label->MoveBeforeInTabOrder(control);
    // A list's scrolled frame takes the keyboard too, and the toolkit would hand it the
    // mnemonic, leaving the list without the focus; the list inside still gets Tab.
    auto* outer = static_cast<GtkWidget*>(control->GetHandle());
    if (GTK_IS_SCROLLED_WINDOW(outer))
        gtk_widget_set_can_focus(outer, FALSE);
    // The toolkit hands the key to the widget it found focusable when it last ordered the
    // window, which for a list may be its frame and for a picker is the panel around its button.
    auto* picker = wxDynamicCast(control, wxPickerBase);
    LeadCaptionTo(static_cast<GtkWidget*>(label->GetHandle()), picker ? picker->GetPickerCtrl() : control);
    return label;
}

void CTabOrder::GroupLeadsTo(wxStaticBox* group, wxWindow* first)
{
    auto* frame = static_cast<GtkWidget*>(group->GetHandle());
    if (GTK_IS_FRAME(frame))
        LeadCaptionTo(gtk_frame_get_label_widget(GTK_FRAME(frame)), first);
}
