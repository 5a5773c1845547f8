#include "foundation/ui/wx_clipboard.h"

#include "foundation/notifier.h"
#include "foundation/ui/ansi_wx_text.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

// Opens the clipboard for the scope, when it can be opened.
class CClipboardLock {
public:
    CClipboardLock() : m_bOpen(wxTheClipboard->Open()) {}
    ~CClipboardLock()
    {
        if (m_bOpen)
            wxTheClipboard->Close();
    }
    explicit operator bool() const { return m_bOpen; }

private:
    bool m_bOpen;
};

} // namespace

bool CWxClipboard::SetText(const std::string& text, bool emptyFirst)
{
    CClipboardLock lock;
    if (!lock)
        return false;
    if (emptyFirst)
        wxTheClipboard->Clear();
    auto* both = new wxDataObjectComposite;
    auto* bytes = new wxCustomDataObject(wxDataFormat(kPrivateFormat));
    bytes->SetData(text.size(), text.data());
    both->Add(bytes, true);
    both->Add(new wxTextDataObject(AnsiToWx(text)));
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
        if (wxTheClipboard->GetData(bytes))
            return std::string(static_cast<const char*>(bytes.GetData()), bytes.GetSize());
    }
    if (!wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && !wxTheClipboard->IsSupported(wxDF_TEXT))
        return std::nullopt;
    wxTextDataObject plain;
    if (!wxTheClipboard->GetData(plain))
        return std::nullopt;
    std::string text;
    wxString bad;
    if (!WxToAnsi(plain.GetText(), &text, &bad)) {
        // Through the notifier, whose texts are Windows-1252: the character is named by its code.
        Notifier().Show("Error", wxString::Format("The pasted text holds the character U+%04X, "
                                                  "which cannot be stored in a Ravolin project.",
                                                  static_cast<unsigned>(bad[0].GetValue()))
                                     .ToStdString());
        return std::nullopt;
    }
    return text;
}

bool CWxClipboard::IsFormatAvailable(const std::string& formatName)
{
    CClipboardLock lock;
    return lock && wxTheClipboard->IsSupported(wxDataFormat(wxString::FromUTF8(formatName)));
}

bool CWxClipboard::SetData(const std::string& formatName, const std::string& bytes)
{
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
    return std::string(static_cast<const char*>(data.GetData()), data.GetSize());
}
