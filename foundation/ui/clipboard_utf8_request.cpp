/*
 * Requests clipboard text from GTK and passes the answer to a callback. The request and GTK's
 * pending call share one state object, so the answer finds valid memory even after the request is
 * destroyed.
 */
#include "foundation/ui/clipboard_utf8_request.h"

#include <gtk/gtk.h>
#include <utility>

// An empty done marks a request whose owner has gone.
struct CClipboardUtf8Request::SAwaited {
    Done done;
    bool answered = false;
};

namespace {

// The toolkit's answer: owns the reference to the request it was given.
void OnContents(GtkClipboard*, GtkSelectionData* selection, gpointer data)
{
    // Takes over the heap-allocated pointer made in Start, so that each return below frees it.
    const std::unique_ptr<std::shared_ptr<CClipboardUtf8Request::SAwaited>> awaited(
        static_cast<std::shared_ptr<CClipboardUtf8Request::SAwaited>*>(data));
    (*awaited)->answered = true;
    // Dropped by its owner: nobody waits for the answer.
    if (!(*awaited)->done)
        return;
    const CClipboardUtf8Request::Done done = std::move((*awaited)->done);
    const int length = selection ? gtk_selection_data_get_length(selection) : -1;
    // A negative length means that no data came; a length of 0 is an answer and gives an empty
    // string.
    if (length < 0) {
        done(std::nullopt);
        return;
    }
    std::string text(reinterpret_cast<const char*>(gtk_selection_data_get_data(selection)),
                     static_cast<size_t>(length));
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    done(std::move(text));
}

} // namespace

CClipboardUtf8Request::~CClipboardUtf8Request()
{
    if (m_pAwaited)
        m_pAwaited->done = nullptr;
}

void CClipboardUtf8Request::Start(Done done)
{
    // Stored before the request is made, since the answer may come inside that call.
    m_pAwaited = std::make_shared<SAwaited>();
    m_pAwaited->done = std::move(done);
    GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    gtk_clipboard_request_contents(clipboard, gdk_atom_intern_static_string("UTF8_STRING"), OnContents,
                                   new std::shared_ptr<SAwaited>(m_pAwaited));
}

bool CClipboardUtf8Request::IsAwaited() const
{
    return m_pAwaited && !m_pAwaited->answered;
}
