#include "foundation/ui/single_line_box_paste.h"

#include "foundation/ui/frame_help.h"

#include <algorithm>
#include <cstring>
#include <gtk/gtk.h>
#include <string>
#include <string_view>
#include <wx/string.h>

namespace {

using InsertText = void (*)(GtkEditable*, const gchar*, gint, gint*);
InsertText s_pToolkitInsert = nullptr;
// The box last told that it is full, told again only once it has taken text.
GtkEditable* s_pToldFull = nullptr;

// The toolkit keeps at most this many bytes in a box without a limit of its own.
constexpr glong kCeilingBytes = GTK_ENTRY_BUFFER_MAX_SIZE - 1;

// The bytes of the first line's first chars characters that also fit in room bytes.
size_t FittingBytes(std::string_view line, glong chars, glong roomBytes)
{
    const char* end = g_utf8_offset_to_pointer(line.data(), chars);
    size_t bytes = static_cast<size_t>(end - line.data());
    if (static_cast<glong>(bytes) <= roomBytes)
        return bytes;
    // Back to the start of the character that crosses the ceiling.
    const char* cut = line.data() + std::max(0L, roomBytes);
    while (cut > line.data() && (static_cast<unsigned char>(*cut) & 0xC0) == 0x80)
        --cut;
    return static_cast<size_t>(cut - line.data());
}

void Tell(GtkEditable* editable, glong offered, glong kept, glong limit)
{
    if (offered > 1) {
        FrameHelp().SetStatusText(wxString::Format(
            "The pasted text has %ld characters; the box has room for %ld, so the rest was left out.", offered,
            kept));
        return;
    }
    if (s_pToldFull == editable)
        return;
    s_pToldFull = editable;
    FrameHelp().SetStatusText(
        wxString::Format("The box is full: it holds at most %ld characters.", limit > 0 ? limit : kCeilingBytes));
}

void InsertOneLine(GtkEditable* editable, const gchar* text, gint length, gint* position)
{
    if (!GTK_IS_ENTRY(editable) || !text) {
        s_pToolkitInsert(editable, text, length, position);
        return;
    }
    GtkEntry* entry = GTK_ENTRY(editable);
    const std::string_view whole(text, length < 0 ? std::strlen(text) : static_cast<size_t>(length));
    const std::string_view line = whole.substr(0, whole.find_first_of("\r\n"));
    const glong chars = g_utf8_strlen(line.data(), static_cast<gssize>(line.size()));
    const glong limit = gtk_entry_get_max_length(entry);
    const glong heldChars = gtk_entry_get_text_length(entry);
    const glong roomChars = limit > 0 ? std::max(0L, limit - heldChars) : chars;
    const glong roomBytes = kCeilingBytes - static_cast<glong>(std::strlen(gtk_entry_get_text(entry)));
    const size_t kept = FittingBytes(line, std::min(chars, roomChars), roomBytes);
    if (kept < line.size())
        Tell(editable, chars, g_utf8_strlen(line.data(), static_cast<gssize>(kept)), limit);
    else if (kept > 0)
        s_pToldFull = nullptr;
    if (kept == 0)
        return;
    if (kept == whole.size())
        s_pToolkitInsert(editable, text, static_cast<gint>(kept), position);
    else
        // Handlers of the toolkit's insertion read up to the end of the string, whatever its length says.
        s_pToolkitInsert(editable, std::string(line.substr(0, kept)).c_str(), static_cast<gint>(kept), position);
}

} // namespace

void CSingleLineBoxPaste::Install()
{
    if (s_pToolkitInsert)
        return;
    // Every insertion into a box passes through its editable interface's insertion; boxes of
    // kinds made later copy the interface from the box's own.
    auto* boxClass = static_cast<GTypeClass*>(g_type_class_ref(GTK_TYPE_ENTRY));
    auto* editable = static_cast<GtkEditableInterface*>(g_type_interface_peek(boxClass, GTK_TYPE_EDITABLE));
    s_pToolkitInsert = editable->do_insert_text;
    editable->do_insert_text = &InsertOneLine;
}
