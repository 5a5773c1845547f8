/*
 * Switches one control found by id, at whatever depth; FindWindow can answer the parent itself,
 * which is left alone.
 */
#include "foundation/ui/enable_dlg_item.h"

#include <wx/window.h>

void EnableDlgItem(wxWindow* parent, int id, bool enable)
{
    if (!parent)
        return;
    if (wxWindow* item = parent->FindWindow(id); item && item != parent)
        item->Enable(enable);
}
