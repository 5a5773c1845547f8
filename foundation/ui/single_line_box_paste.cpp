#include "foundation/ui/single_line_box_paste.h"

#include "foundation/ui/frame_help.h"

#include <algorithm>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>

namespace {

// The box's text entry, when the window is a box of one line.
wxTextEntry* SingleLineBox(wxObject* object)
{
    if (auto* box = dynamic_cast<wxTextCtrl*>(object))
        return box->IsSingleLine() ? box : nullptr;
    return dynamic_cast<wxComboBox*>(object);
}

GtkEntry* EntryOf(wxWindow* window)
{
    GtkWidget* widget = window->GetHandle();
    if (GTK_IS_ENTRY(widget))
        return GTK_ENTRY(widget);
    if (GTK_IS_COMBO_BOX(widget) && GTK_IS_ENTRY(gtk_bin_get_child(GTK_BIN(widget))))
        return GTK_ENTRY(gtk_bin_get_child(GTK_BIN(widget)));
    return nullptr;
}

bool ReadClipboardText(wxString* text)
{
    const wxClipboardLocker lock;
    if (!lock || (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT)))
        return false;
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data))
        return false;
    *text = data.GetText();
    return true;
}

// How many characters the box takes in place of its selection; -1 without a limit.
long Room(wxTextEntry& box, GtkEntry* entry)
{
    const int limit = entry ? gtk_entry_get_max_length(entry) : 0;
    if (limit <= 0)
        return -1;
    long from = 0;
    long to = 0;
    box.GetSelection(&from, &to);
    return std::max(0L, limit - (box.GetLastPosition() - (to - from)));
}

void OnPaste(wxClipboardTextEvent& event)
{
    event.Skip();
    wxTextEntry* box = SingleLineBox(event.GetEventObject());
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    wxString text;
    if (!box || !window || !box->IsEditable() || !ReadClipboardText(&text))
        return;
    const size_t lineEnd = text.find_first_of("\r\n");
    const wxString line = text.substr(0, lineEnd);
    const long room = Room(*box, EntryOf(window));
    const bool tooLong = room >= 0 && static_cast<long>(line.length()) > room;
    if (lineEnd == wxString::npos && !tooLong)
        return;
    event.Skip(false);
    const wxString kept = tooLong ? line.substr(0, static_cast<size_t>(room)) : line;
    // Every single-line box of the program pastes through here, with no frame at hand to be
    // handed: the status line of the installed help.
    if (tooLong)
        FrameHelp().SetStatusText(wxString::Format(
            "The pasted text has %zu characters; the box has room for %ld, so the rest was left out.",
            line.length(), room));
    if (!kept.empty())
        box->WriteText(kept);
}

} // namespace

void CSingleLineBoxPaste::Install()
{
    static bool s_bInstalled = false;
    if (s_bInstalled || !wxTheApp)
        return;
    s_bInstalled = true;
    // The application hears of a paste that no handler of the box or its parents took.
    wxTheApp->Bind(wxEVT_TEXT_PASTE, &OnPaste);
}
