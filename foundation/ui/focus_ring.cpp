/*
 * Shows which window has the keyboard focus, in three ways that share the highlight colour and
 * kWidth. Attach makes a holder paint a ring around a target. ShowOnControls adds a style sheet
 * that outlines focused GTK widgets, and installs an event filter that frames lists, trees and
 * panels with four strip windows. The set of attached targets keeps the filter from framing a
 * window that already has a painted ring.
 */
#include "foundation/ui/focus_ring.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <array>
#include <gtk/gtk.h>
#include <set>
#include <wx/dataview.h>
#include <wx/eventfilter.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

namespace {

// The windows whose focus a ring shows, each until it is destroyed.
std::set<const wxWindow*>& Targets()
{
    static std::set<const wxWindow*> targets;
    return targets;
}

// Lists, trees and panels that take the focus draw no sign of it the theme can change (a list
// shows at most a faint line around one row): four thin windows in the highlight colour frame
// the one with the focus, as siblings over its edge.
bool DrawsNoFocus(const wxWindow* window)
{
    // A top-level window has no surrounding parent area to put strips in, and an attached target
    // has its own ring.
    if (window->IsTopLevel() || CFocusRing::IsAttached(window))
        return false;
    return dynamic_cast<const wxListBox*>(window) || dynamic_cast<const wxTreeCtrl*>(window) ||
           dynamic_cast<const wxListCtrl*>(window) || dynamic_cast<const wxDataViewCtrl*>(window) ||
           dynamic_cast<const wxPanel*>(window);
}

class CFocusStrips final : public wxEventFilter {
public:
    // Construction alone registers the filter, which from then on sees events before their
    // handlers do.
    CFocusStrips() { wxEvtHandler::AddFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_SET_FOCUS && type != wxEVT_KILL_FOCUS)
            return Event_Skip;
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (type == wxEVT_KILL_FOCUS)
            Remove();
        else if (window && DrawsNoFocus(window) && window->GetParent())
            Frame(window);
        // Event_Skip leaves the event to its normal handling; the filter just watches.
        return Event_Skip;
    }

private:
    void Frame(wxWindow* target)
    {
        // At most one window is framed at a time, even if a focus gain comes without a loss before
        // it.
        Remove();
        const wxRect r = target->GetRect();
        const int w = CFocusRing::kWidth;
        // The strips lie just outside the target, in its parent's coordinates; top and bottom also
        // cover the corners. With a width of 2, a target at (10, 10) of 100 by 50 gets a top strip
        // at (8, 8) of 104 by 2, a bottom one at y 60, and sides 50 high at x 8 and x 110.
        const wxRect sides[] = {{r.x - w, r.y - w, r.width + 2 * w, w},
                                {r.x - w, r.GetBottom() + 1, r.width + 2 * w, w},
                                {r.x - w, r.y, w, r.height},
                                {r.GetRight() + 1, r.y, w, r.height}};
        const wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        for (size_t i = 0; i < m_Strips.size(); ++i) {
            auto* strip = new wxWindow(target->GetParent(), wxID_ANY, sides[i].GetPosition(), sides[i].GetSize(),
                                       wxBORDER_NONE);
            strip->SetBackgroundColour(colour);
            // Keeps the strips out of Tab navigation.
            strip->DisableFocusFromKeyboard();
            m_Strips[i] = strip;
        }
    }
    void Remove()
    {
        for (wxWeakRef<wxWindow>& strip : m_Strips) {
            // The parent owns the strips and may have destroyed them with itself; the weak
            // reference is then null.
            if (strip)
                strip->Destroy();
            strip = nullptr;
        }
    }

    std::array<wxWeakRef<wxWindow>, 4> m_Strips;
};

} // namespace

void CFocusRing::Attach(wxWindow* holder, wxWindow* target)
{
    // The holder draws the ring, so it is the one repainted when the target's focus changes.
    auto repaint = [holder](wxFocusEvent& event) {
        event.Skip();
        holder->Refresh();
    };
    target->Bind(wxEVT_SET_FOCUS, repaint);
    target->Bind(wxEVT_KILL_FOCUS, repaint);
    Targets().insert(target);
    target->Bind(wxEVT_DESTROY, [target](wxWindowDestroyEvent& event) {
        event.Skip();
        // Destroy events travel up from child windows, so one from a child must not remove the
        // target.
        if (event.GetEventObject() == target)
            Targets().erase(target);
    });
    holder->Bind(wxEVT_PAINT, [holder, target](wxPaintEvent&) {
        // A paint handler must create its paint DC even when it draws nothing, so this comes
        // before the focus test.
        wxPaintDC dc(holder);
        if (wxWindow::FindFocus() != target)
            return;
        // A separate holder must be the target's parent, because GetRect answers in the parent's
        // coordinates.
        wxRect ring = holder == target ? wxRect(holder->GetClientSize())
                                       : target->GetRect().Inflate(kWidth);
        // The pen is centred on the rectangle's edge, so moving in by half its width keeps the
        // whole stroke inside the ring's area.
        ring.Deflate(kWidth / 2);
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), kWidth));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(ring);
    });
}

bool CFocusRing::IsAttached(const wxWindow* target)
{
    return Targets().count(target) != 0;
}

void CFocusRing::ShowOnControls()
{
    static bool s_bInstalled = false;
    GdkScreen* screen = gdk_screen_get_default();
    // Without a screen the flag stays unset, so a later call can still install everything.
    if (s_bInstalled || !screen)
        return;
    s_bInstalled = true;
    // Lives as long as the program: the toolkit's event filters are never taken down.
    new CFocusStrips;
    const wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    // The negative offset draws the outline inside the widget, one pixel in from its edge: a width
    // of 2 gives an offset of -3px. The colour is the one in force at this call.
    const wxString css = wxString::Format(
        "*:focus { outline-color: rgb(%d,%d,%d); outline-style: solid; outline-width: %dpx; "
        "outline-offset: -%dpx; }",
        colour.Red(), colour.Green(), colour.Blue(), kWidth, kWidth + 1);
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.utf8_str(), -1, nullptr);
    // Above the theme, below what a user's own style sheet says.
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen holds its own reference to the provider, so this one is given up.
    g_object_unref(provider);
}
