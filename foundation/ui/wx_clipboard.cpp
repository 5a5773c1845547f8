/*
 * Reads and writes the clipboard through the toolkit and remembers whether it holds text. That
 * answer is kept between calls only while GTK's owner-change signal is connected to clear it. Text
 * is offered both as exact bytes in a private format and as Unicode for other programs, and
 * reading prefers the bytes. Each access opens the clipboard for its own scope.
 */
#include "foundation/ui/wx_clipboard.h"

#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/ui_change_count.h"

#include <gtk/gtk.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

// Opens the clipboard for the scope, when it can be opened.
class CClipboardLock {
public:
    CClipboardLock() : m_bOpen(wxTheClipboard->Open()) {}
    ~CClipboardLock()
    {
        // The toolkit refuses to open a clipboard that is already open, so closing after a failed
        // Open would cut off whoever holds it. For the same reason two locks must not nest.
        if (m_bOpen)
            wxTheClipboard->Close();
    }
    explicit operator bool() const { return m_bOpen; }

private:
    bool m_bOpen;
};

void OnGtkOwnerChange(GtkClipboard*, GdkEvent*, gpointer clipboard)
{
    static_cast<CWxClipboard*>(clipboard)->OnOwnerChanged();
}

} // namespace

CWxClipboard::~CWxClipboard()
{
    // GTK's clipboard object outlives this one, and a handler left connected would be called with
    // a dangling pointer.
    if (m_bWatching)
        g_signal_handlers_disconnect_by_data(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), this);
}

bool CWxClipboard::WatchOwnerChanges()
{
    // The connection is tried once and its outcome stands, also when there was no display at the
    // time.
    if (m_bWatchStarted)
        return m_bWatching;
    m_bWatchStarted = true;
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !gdk_display_supports_selection_notification(display))
        return false;
    g_signal_connect(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "owner-change", G_CALLBACK(OnGtkOwnerChange), this);
    m_bWatching = true;
    return true;
}

void CWxClipboard::OnOwnerChanged()
{
    m_optHasText.reset();
    // Paste may change state with no event of the toolkit's.
    CUiChangeCount::Note();
}

bool CWxClipboard::HasText()
{
    // The watch starts before the clipboard is asked, so a change right after the answer still
    // clears it. When the clipboard cannot be opened nothing is remembered, and the next call asks
    // again.
    if (!WatchOwnerChanges() || !m_optHasText) {
        CClipboardLock lock;
        if (!lock)
            return false;
        m_optHasText = wxTheClipboard->IsSupported(wxDataFormat(kPrivateFormat)) ||
                       wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT);
    }
    const bool hasText = *m_optHasText;
    // Without the signal nothing would tell when the answer goes stale, so it serves this call
    // only.
    if (!m_bWatching)
        m_optHasText.reset();
    return hasText;
}

bool CWxClipboard::SetText(const std::string& text, bool emptyFirst)
{
    // The signal arrives only through the event loop; clearing the answer here keeps a HasText
    // called right after this from returning the old one.
    OnOwnerChanged();
    CClipboardLock lock;
    if (!lock)
        return false;
    // An empty text goes as no text: the display hands out no empty data, and reading it back
    // would fail in the toolkit.
    if (emptyFirst || text.empty())
        wxTheClipboard->Clear();
    if (text.empty())
        return true;
    auto* both = new wxDataObjectComposite;
    auto* bytes = new wxCustomDataObject(wxDataFormat(kPrivateFormat));
    bytes->SetData(text.size(), text.data());
    both->Add(bytes, true);
    both->Add(new wxTextDataObject(AnsiToWx(text)));
    // The clipboard takes ownership of the composite, and the composite of its two parts, so
    // nothing is deleted here.
    return wxTheClipboard->SetData(both);
}

std::optional<std::string> CWxClipboard::GetText()
{
    CClipboardLock lock;
    if (!lock)
        return std::nullopt;
    const wxDataFormat privateFormat(kPrivateFormat);
    if (wxTheClipboard->IsSupported(privateFormat)) {
        wxCustomDataObject bytes(privateFormat);
        // A failed read of the private bytes falls through to the plain text.
        if (wxTheClipboard->GetData(bytes))
            return std::string(static_cast<const char*>(bytes.GetData()), bytes.GetSize());
    }
    if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT))
        return std::nullopt;
    wxTextDataObject plain;
    if (!wxTheClipboard->GetData(plain))
        return std::nullopt;
    std::string text;
    // Text that cannot be converted gives the caller the same result as a clipboard without text.
    if (!PastedTextToAnsiOrRefuse(plain.GetText(), &text))
        return std::nullopt;
    return text;
}

bool CWxClipboard::IsFormatAvailable(const std::string& formatName)
{
    CClipboardLock lock;
    return lock && wxTheClipboard->IsSupported(wxDataFormat(wxString::FromUTF8(formatName)));
}

bool CWxClipboard::SetData(const std::string& formatName, const std::string& bytes)
{
    // Setting data replaces the whole contents, text included, so the remembered answer goes here
    // too.
    OnOwnerChanged();
    CClipboardLock lock;
    if (!lock)
        return false;
    auto* data = new wxCustomDataObject(wxDataFormat(wxString::FromUTF8(formatName)));
    data->SetData(bytes.size(), bytes.data());
    return wxTheClipboard->SetData(data);
}

std::optional<std::string> CWxClipboard::GetData(const std::string& formatName)
{
    CClipboardLock lock;
    const wxDataFormat format(wxString::FromUTF8(formatName));
    if (!lock || !wxTheClipboard->IsSupported(format))
        return std::nullopt;
    wxCustomDataObject data(format);
    if (!wxTheClipboard->GetData(data))
        return std::nullopt;
    // Built with its size, so zero bytes within the data are kept.
    return std::string(static_cast<const char*>(data.GetData()), data.GetSize());
}
