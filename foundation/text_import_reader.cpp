#include "foundation/text_import_reader.h"

#include "foundation/regular_file.h"
#include "foundation/unique_fd.h"
#include "platform/ansi_text.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <string_view>

namespace {

constexpr size_t kImportBlockSize = 8192;

enum class EImportForm { kBytes, kUtf8, kUtf16Le, kUtf16Be };

// The form the byte-order mark names, and the mark's length.
EImportForm ImportFormOf(std::string_view bytes, size_t& markLength)
{
    markLength = 0;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        markLength = 3;
        return EImportForm::kUtf8;
    }
    if (bytes.substr(0, 2) == "\xFF\xFE") {
        markLength = 2;
        return EImportForm::kUtf16Le;
    }
    if (bytes.substr(0, 2) == "\xFE\xFF") {
        markLength = 2;
        return EImportForm::kUtf16Be;
    }
    return EImportForm::kBytes;
}

// Reads one UTF-8 character at pos; false for a broken or overlong sequence or a surrogate.
bool NextUtf8(std::string_view bytes, size_t& pos, char32_t& c)
{
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    if (lead < 0x80) {
        c = lead;
        ++pos;
        return true;
    }
    const size_t length = Utf8SequenceAt(bytes, pos, &c);
    pos += length;
    return length != 0;
}

char16_t Utf16UnitAt(std::string_view bytes, size_t pos, EImportForm form)
{
    const auto first = static_cast<unsigned char>(bytes[pos]);
    const auto second = static_cast<unsigned char>(bytes[pos + 1]);
    return static_cast<char16_t>(form == EImportForm::kUtf16Le ? first | (second << 8)
                                                               : (first << 8) | second);
}

// Reads one UTF-16 character at pos; false for a lone surrogate or a last odd byte.
bool NextUtf16(std::string_view bytes, size_t& pos, EImportForm form, char32_t& c)
{
    if (bytes.size() - pos < 2)
        return false;
    const char16_t unit = Utf16UnitAt(bytes, pos, form);
    pos += 2;
    if (unit < 0xD800 || unit > 0xDFFF) {
        c = unit;
        return true;
    }
    if (unit > 0xDBFF || bytes.size() - pos < 2)
        return false;
    const char16_t low = Utf16UnitAt(bytes, pos, form);
    if (low < 0xDC00 || low > 0xDFFF)
        return false;
    pos += 2;
    c = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
    return true;
}

// The Windows-1252 byte of a character; false when the code page has none. Utf16ToAnsi answers
// '?' for every such character, so only a real question mark may come back as one.
bool ImportAnsiOf(char32_t c, char& ansi)
{
    if (c > 0xFFFF)
        return false;
    ansi = Utf16ToAnsi(static_cast<char16_t>(c));
    return ansi != '?' || c == U'?';
}

} // namespace

int CTextImportReader::Load(const std::filesystem::path& path)
{
    m_text.clear();
    m_refused = 0;
    std::string bytes;
    int result = ReadBytes(path, bytes);
    if (result == kLoaded)
        result = Convert(bytes, m_text, &m_refused);
    if (result != kLoaded)
        m_text.clear();
    return result;
}

int CTextImportReader::ReadBytes(const std::filesystem::path& path, std::string& bytes)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return kNoStatus;
    // Only regular files: a folder cannot be read and a device or a FIFO may never end.
    CUniqueFd file(OpenRegularFile(path));
    if (file.Get() < 0 || ::fstat(file.Get(), &status) != 0)
        return kCannotOpen;
    if (status.st_size > kMaxSize)
        return kTooLarge;
    bytes.reserve(static_cast<size_t>(status.st_size));
    char block[kImportBlockSize];
    for (;;) {
        const ssize_t got = ReadFull(file.Get(), block, kImportBlockSize);
        if (got < 0)
            return kUnreadable;
        if (got == 0)
            return kLoaded;
        // A file that grows past the limit while it is read is refused like a larger one.
        if (bytes.size() + static_cast<size_t>(got) > static_cast<size_t>(kMaxSize))
            return kTooLarge;
        bytes.append(block, static_cast<size_t>(got));
    }
}

int CTextImportReader::Convert(const std::string& bytes, std::string& text, char32_t* refused)
{
    text.clear();
    size_t pos = 0;
    const EImportForm form = ImportFormOf(bytes, pos);
    if (form == EImportForm::kBytes) {
        // A text box cannot hold a NUL: such a file is not text.
        if (bytes.find('\0') != std::string::npos)
            return kUnreadable;
        text = bytes;
        return kLoaded;
    }
    text.reserve(bytes.size());
    while (pos < bytes.size()) {
        char32_t c = 0;
        const bool read = form == EImportForm::kUtf8 ? NextUtf8(bytes, pos, c) : NextUtf16(bytes, pos, form, c);
        if (!read || c == 0)
            return kUnreadable;
        char ansi = 0;
        if (!ImportAnsiOf(c, ansi)) {
            if (refused)
                *refused = c;
            return kNoPlace;
        }
        text.push_back(ansi);
    }
    return kLoaded;
}

std::string CTextImportReader::GetErrorMessage(int result, const std::string& shownPath) const
{
    const std::string start = "Error: The specified file: '" + shownPath + "' ";
    switch (result) {
    case kLoaded: return {};
    case kNoStatus: return start + "could not be found.";
    case kCannotOpen: return start + "could not be opened.";
    case kTooLarge: return start + "is to large to read.";
    case kNoPlace: break;
    default: return start + "could not be read.";
    }
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(m_refused));
    return start + "holds the character " + code +
           ", which has no place in the Windows-1252 code page. Please save the file without it.";
}
