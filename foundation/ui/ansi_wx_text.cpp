/*
 * Converts between wxString and Windows-1252 strings, and carries paths as UTF-8. The checked
 * conversions build on one another: WxToAnsi refuses what the code page lacks, WxToStorableAnsi
 * also refuses what CXmlDocument forbids, and the functions ending in OrRefuse report the failure
 * through the notifier. The output text is written only once the whole value has passed, so a
 * refusal leaves the caller's string as it was.
 */
#include "foundation/ui/ansi_wx_text.h"

#include "platform/ansi_text.h"
#include "foundation/notifier.h"
#include "foundation/xml_document.h"

#include <algorithm>

namespace {

// The character's Windows-1252 byte; '?' for a character the code page has no place for.
char AnsiByteOf(wxUniChar ch)
{
    const unsigned code = ch.GetValue();
    // The range test comes before the cast, which would cut a larger code down to another
    // character: U+10041 would turn into U+0041, "A".
    return code <= 0xFFFF ? Utf16ToAnsi(static_cast<char16_t>(code)) : '?';
}

} // namespace

wxString AnsiToWx(const std::string& text)
{
    wxString result;
    result.reserve(text.size());
    for (char c : text)
        result += wxUniChar(static_cast<unsigned>(AnsiToUtf16(c)));
    return result;
}

wxString PathToWx(const std::string& path)
{
    const wxString utf8 = wxString::FromUTF8(path.data(), path.size());
    // FromUTF8 answers invalid input with an empty string, so an empty result for a non-empty path
    // means its bytes are not UTF-8; they are then read as Windows-1252.
    return utf8.empty() && !path.empty() ? AnsiToWx(path) : utf8;
}

std::string WxToPath(const wxString& path)
{
    const wxScopedCharBuffer utf8 = path.ToUTF8();
    return std::string(utf8.data(), utf8.length());
}

bool WxToAnsi(const wxString& value, std::string* text, wxString* badCharacter)
{
    std::string bytes;
    bytes.reserve(value.length());
    for (wxUniChar ch : value) {
        const char byte = AnsiByteOf(ch);
        // "?" also stands for a character without a byte, so only a real question mark may pass as
        // one.
        if (byte == '?' && ch.GetValue() != '?') {
            if (badCharacter)
                *badCharacter = wxString(ch);
            return false;
        }
        bytes += byte;
    }
    *text = std::move(bytes);
    return true;
}

// Cannot fail: a character without a byte becomes "?", so "Ω1" gives "?1".
std::string WxToAnsiForReading(const wxString& value)
{
    std::string bytes;
    bytes.reserve(value.length());
    for (wxUniChar ch : value)
        bytes += AnsiByteOf(ch);
    return bytes;
}

bool WxToStorableAnsi(const wxString& value, std::string* text, wxString* badCharacter)
{
    std::string bytes;
    if (!WxToAnsi(value, &bytes, badCharacter))
        return false;
    const auto forbidden = std::find_if(bytes.begin(), bytes.end(), &CXmlDocument::IsForbiddenCharacter);
    if (forbidden != bytes.end()) {
        if (badCharacter)
            *badCharacter = wxString(wxUniChar(static_cast<unsigned>(static_cast<unsigned char>(*forbidden))));
        return false;
    }
    *text = std::move(bytes);
    return true;
}

void RefuseCharacter(wxUniChar character)
{
    // The notifier's texts are Windows-1252, which may have no place for the character: its code
    // names it.
    NotifyError(wxString::Format("The character U+%04X cannot be stored in a Ravolin project. Please use "
                                 "another character.",
                                 static_cast<unsigned>(character.GetValue()))
                    .ToStdString());
}

bool WxToAnsiOrRefuse(const wxString& value, std::string* text, wxWindow*)
{
    wxString bad;
    if (WxToStorableAnsi(value, text, &bad))
        return true;
    // Both ways WxToStorableAnsi can fail set bad, so it holds a character here.
    RefuseCharacter(bad[0]);
    return false;
}

bool AnsiStorableOrRefuse(const std::string& text)
{
    // The text is already in the code page's bytes, so only the forbidden characters are left to
    // look for.
    const auto forbidden = std::find_if(text.begin(), text.end(), &CXmlDocument::IsForbiddenCharacter);
    if (forbidden == text.end())
        return true;
    RefuseCharacter(wxUniChar(static_cast<unsigned>(static_cast<unsigned char>(*forbidden))));
    return false;
}

SRefusedCharacters FindUnstorableCharacters(const wxString& text)
{
    // The view passed to Find points into this buffer, which must therefore stay alive during the
    // call.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return SRefusedCharacters::Find(std::string_view(utf8.data(), utf8.length()));
}

// Expects at least one hit: a count of 0 would end in the plural message.
void RefusePastedText(const SRefusedCharacters& found)
{
    const unsigned code = static_cast<unsigned>(found.first);
    const wxString where = wxString::Format("line %zu, column %zu", found.line, found.column);
    if (found.count == 1) {
        NotifyError(wxString::Format("The pasted text holds the character U+%04X at %s, which cannot be stored in "
                                     "a Ravolin project. Please use another character.",
                                     code, where)
                        .ToStdString());
        return;
    }
    NotifyError(wxString::Format("The pasted text holds %zu characters that cannot be stored in a Ravolin "
                                 "project; the first is U+%04X at %s. Please use other characters.",
                                 found.count, code, where)
                    .ToStdString());
}

bool PastedTextToAnsiOrRefuse(const wxString& value, std::string* text)
{
    if (WxToStorableAnsi(value, text))
        return true;
    // The conversion stops at the first bad character, so the original text is searched again to
    // get the count, line and column for the message.
    RefusePastedText(FindUnstorableCharacters(value));
    return false;
}
