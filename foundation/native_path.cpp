#include "foundation/native_path.h"

#include "platform/ansi_text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence of two to four bytes at path[at] (0 when none starts
// there) and its code point in *code. Overlong forms, surrogates and code points above U+10FFFF
// are not valid.
size_t Utf8SequenceAt(std::string_view path, size_t at, char32_t* code)
{
    const unsigned char lead = static_cast<unsigned char>(path[at]);
    size_t length = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    }
    if (length == 0 || at + length > path.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(path[at + i]);
        if (!IsContinuation(byte))
            return 0;
        value = (value << 6) | (byte & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *code = value;
    return length;
}

} // namespace

std::string AnsiPathToUtf8(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (size_t at = 0; at < path.size();) {
        char32_t code = 0;
        if (const size_t length = Utf8SequenceAt(path, at, &code)) {
            out.append(path.substr(at, length));
            at += length;
            continue;
        }
        AppendUtf8(out, AnsiToUtf16(path[at]));
        ++at;
    }
    return out;
}

std::string Utf8PathToAnsi(std::string_view path, std::string (*unmappable)(char32_t))
{
    std::string out;
    out.reserve(path.size());
    for (size_t at = 0; at < path.size();) {
        char32_t code = 0;
        const size_t length = Utf8SequenceAt(path, at, &code);
        if (length == 0) {
            out += path[at++];
            continue;
        }
        at += length;
        const char byte = code <= 0xFFFF ? Utf16ToAnsi(static_cast<char16_t>(code)) : '?';
        if (byte == '?' || AnsiToUtf16(byte) != code)
            out += unmappable(code);
        else
            out += byte;
    }
    return out;
}

std::string QuestionMarkFor(char32_t)
{
    return "?";
}

std::string HtmlReferenceFor(char32_t code)
{
    return "&#" + std::to_string(static_cast<uint32_t>(code)) + ";";
}

fs::path ToNativePath(std::string_view stored)
{
    std::string text = AnsiPathToUtf8(stored);
    std::replace(text.begin(), text.end(), '\\', '/');
    return fs::path(text);
}

std::string DisplayPath(std::string_view path)
{
    std::string text(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    return Utf8PathToAnsi(text, QuestionMarkFor);
}

std::string ToStoredPath(const fs::path& native)
{
    std::string text = native.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

namespace {

// The entry of folder named like name ignoring case; empty when there is none.
fs::path FindEntryNoCase(const fs::path& folder, const std::string& name)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (AnsiEqualNoCase(it->path().filename().string(), name))
            return it->path();
    return {};
}

} // namespace

fs::path ResolvePathNoCase(const fs::path& base, std::string_view relative)
{
    fs::path wanted = base / ToNativePath(relative).relative_path();
    std::error_code ec;
    if (fs::exists(wanted, ec))
        return wanted;
    fs::path current = base;
    for (const fs::path& part : ToNativePath(relative).relative_path()) {
        fs::path exact = current / part;
        if (fs::exists(exact, ec)) {
            current = exact;
            continue;
        }
        fs::path found = FindEntryNoCase(current, part.string());
        if (found.empty())
            return wanted;
        current = found;
    }
    return current;
}
