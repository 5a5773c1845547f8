#include "foundation/ui/list_box_rows.h"

#include <gtk/gtk.h>
#include <wx/listbox.h>

namespace {

// The list's rows are a tree view inside a scrolled frame.
GtkWidget* FrameOf(wxListBox& list)
{
    auto* frame = static_cast<GtkWidget*>(list.GetHandle());
    return GTK_IS_SCROLLED_WINDOW(frame) ? frame : nullptr;
}

GtkWidget* RowsOf(wxListBox& list)
{
    GtkWidget* frame = FrameOf(list);
    GtkWidget* rows = frame ? gtk_bin_get_child(GTK_BIN(frame)) : nullptr;
    return GTK_IS_TREE_VIEW(rows) ? rows : nullptr;
}

// What the frame's border takes above and below the rows.
int FrameHeight(GtkWidget* frame)
{
    if (gtk_scrolled_window_get_shadow_type(GTK_SCROLLED_WINDOW(frame)) == GTK_SHADOW_NONE)
        return 0;
    GtkStyleContext* style = gtk_widget_get_style_context(frame);
    GtkBorder border{};
    gtk_style_context_get_border(style, gtk_style_context_get_state(style), &border);
    return border.top + border.bottom;
}

// The height of the cells of the first row's column; 0 without a row.
int CellsHeight(GtkTreeView* tree)
{
    GtkTreeModel* model = gtk_tree_view_get_model(tree);
    GtkTreeViewColumn* column = gtk_tree_view_get_column(tree, 0);
    GtkTreeIter first;
    if (!model || !column || !gtk_tree_model_get_iter_first(model, &first))
        return 0;
    gtk_tree_view_column_cell_set_cell_data(column, model, &first, FALSE, FALSE);
    int height = 0;
    gtk_tree_view_column_cell_get_size(column, nullptr, nullptr, nullptr, nullptr, &height);
    return height;
}

// The height of one row; 0 when it cannot be measured. The tree view sizes its rows only once
// shown, so this adds up what it would: the cells and the space between rows. An empty list
// lends itself a row for the measuring.
int RowHeight(wxListBox& list)
{
    GtkWidget* rows = RowsOf(list);
    if (!rows)
        return 0;
    const bool probe = list.IsEmpty();
    if (probe)
        list.Append("X");
    const int cells = CellsHeight(GTK_TREE_VIEW(rows));
    if (probe)
        list.Clear();
    int separator = 0;
    gtk_widget_style_get(rows, "vertical-separator", &separator, nullptr);
    return cells > 0 ? cells + separator : 0;
}

} // namespace

void CListBoxRows::ShowWholeRows(wxListBox& list, int rows)
{
    const int rowHeight = RowHeight(list);
    if (rowHeight <= 0 || rows <= 0)
        return;
    list.SetMinSize(wxSize(list.GetMinSize().x, rows * rowHeight + FrameHeight(FrameOf(list))));
}
