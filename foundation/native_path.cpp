/*
 * Converts paths between their stored form and the form used to open files, and finds files
 * regardless of letter case. Both text converters walk the bytes with Utf8SequenceAt, which tells
 * native UTF-8 sequences from single Windows-1252 characters. ToNativePath and DisplayPath add the
 * change of slashes, and ResolvePathNoCase builds on ToNativePath.
 */
#include "foundation/native_path.h"

#include "platform/ansi_text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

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
        // A lone byte E9 becomes C3 A9, while a C3 A9 already in the path was copied above and is
        // not encoded twice.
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
        // The cast would cut code points above 0xFFFF short, so they go straight to unmappable.
        // Converting the byte back then rejects one that stands for a different character.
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
    // With an error code the iteration does not throw: a folder that cannot be read counts as
    // having no match.
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (AnsiEqualNoCase(it->path().filename().string(), name))
            return it->path();
    return {};
}

} // namespace

fs::path ResolvePathNoCase(const fs::path& base, std::string_view relative)
{
    // relative_path() drops a leading slash; without that, joining base with "/a" would give "/a"
    // and lose base.
    fs::path wanted = base / ToNativePath(relative).relative_path();
    std::error_code ec;
    if (fs::exists(wanted, ec))
        return wanted;
    fs::path current = base;
    // "Data/Logo.BMP" finds data/logo.bmp one part at a time. An exact name wins over one that
    // differs in case, and a part without any match ends the search with the path as it was asked
    // for.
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
