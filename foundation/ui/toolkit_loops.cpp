#include "foundation/ui/toolkit_loops.h"

#include <algorithm>
#include <gtk/gtk.h>

namespace {

using DragHandler = void (CToolkitLoops::*)(GdkDragContext*);

template <DragHandler handler>
gboolean OnDragSignal(GSignalInvocationHint*, guint count, const GValue* values, gpointer loops)
{
    // The widget, then the drag's context.
    if (count >= 2)
        if (auto* context = static_cast<GdkDragContext*>(g_value_get_object(&values[1])))
            (static_cast<CToolkitLoops*>(loops)->*handler)(context);
    return TRUE;
}

template <DragHandler handler>
unsigned long AddDragHook(const char* signal, CToolkitLoops* loops)
{
    // The class must exist before its signals can be looked up.
    g_type_class_unref(g_type_class_ref(GTK_TYPE_WIDGET));
    const guint id = g_signal_lookup(signal, GTK_TYPE_WIDGET);
    return id ? g_signal_add_emission_hook(id, 0, OnDragSignal<handler>, loops, nullptr) : 0;
}

void RemoveDragHook(const char* signal, unsigned long hook)
{
    if (hook)
        g_signal_remove_emission_hook(g_signal_lookup(signal, GTK_TYPE_WIDGET), hook);
}

// The shown menus, each as the outermost shell it belongs to (a submenu's menu, a menu bar).
std::vector<GtkMenuShell*> ShownMenuRoots()
{
    std::vector<GtkMenuShell*> roots;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(item->data));
        if (!child || !GTK_IS_MENU(child) || !gtk_widget_get_mapped(child))
            continue;
        auto* shell = GTK_MENU_SHELL(child);
        while (GtkWidget* parent = gtk_menu_shell_get_parent_shell(shell))
            shell = GTK_MENU_SHELL(parent);
        if (std::find(roots.begin(), roots.end(), shell) == roots.end())
            roots.push_back(shell);
    }
    g_list_free(windows);
    return roots;
}

// A shown dialog that no other shown dialog is transient for.
GtkDialog* TopmostNativeDialog()
{
    std::vector<GtkWindow*> shown;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        if (GTK_IS_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
            shown.push_back(GTK_WINDOW(item->data));
    g_list_free(windows);
    for (GtkWindow* window : shown) {
        const bool covered = std::any_of(shown.begin(), shown.end(), [window](GtkWindow* other) {
            return gtk_window_get_transient_for(other) == window;
        });
        if (!covered)
            return GTK_DIALOG(window);
    }
    return nullptr;
}

} // namespace

CToolkitLoops::CToolkitLoops()
    : m_nBeginHook(AddDragHook<&CToolkitLoops::OnDragBegin>("drag-begin", this)),
      m_nEndHook(AddDragHook<&CToolkitLoops::OnDragEnd>("drag-end", this))
{
}

CToolkitLoops::~CToolkitLoops()
{
    RemoveDragHook("drag-begin", m_nBeginHook);
    RemoveDragHook("drag-end", m_nEndHook);
    for (GdkDragContext* context : m_drags)
        g_object_unref(context);
}

void CToolkitLoops::OnDragBegin(GdkDragContext* context)
{
    // Held until the drag's end: a drag whose end never came is cancelled on a live context
    // (which does nothing once it is over), never on a freed one.
    m_drags.push_back(static_cast<GdkDragContext*>(g_object_ref(context)));
}

void CToolkitLoops::OnDragEnd(GdkDragContext* context)
{
    const auto found = std::find(m_drags.begin(), m_drags.end(), context);
    if (found == m_drags.end())
        return;
    m_drags.erase(found);
    g_object_unref(context);
}

bool CToolkitLoops::IsAnyRunning() const
{
    return !m_drags.empty() || !ShownMenuRoots().empty();
}

bool CToolkitLoops::EndInnermost() const
{
    if (!m_drags.empty()) {
        // Cancelling ends the drag, whose end the hook takes off the list.
        for (GdkDragContext* context : std::vector<GdkDragContext*>(m_drags))
            gtk_drag_cancel(context);
        return true;
    }
    const std::vector<GtkMenuShell*> menus = ShownMenuRoots();
    for (GtkMenuShell* menu : menus)
        gtk_menu_shell_cancel(menu);
    return !menus.empty();
}

bool CToolkitLoops::CancelNativeDialog()
{
    GtkDialog* dialog = TopmostNativeDialog();
    if (!dialog)
        return false;
    gtk_dialog_response(dialog, GTK_RESPONSE_CANCEL);
    return true;
}
