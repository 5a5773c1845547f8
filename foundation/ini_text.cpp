/*
 * Holds the INI text as one string beside a table of lines, whose entries are byte offsets into
 * that string. Lookups scan the table from the top, first for the section header and then for
 * entries up to the next header. Edits splice the string directly and then parse it all again,
 * because any change in length makes the later offsets stale.
 */
#include "foundation/ini_text.h"

#include "platform/ansi_text.h"
#include "foundation/atomic_file.h"
#include "foundation/fail.h"

#include <system_error>

namespace {

constexpr std::size_t npos = std::string::npos;

bool IsIniSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsIniSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsIniSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool HasLineBreakOrNul(std::string_view text)
{
    // The explicit length 3 keeps the NUL in the set; built from the bare literal, the view would
    // end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != npos;
}

} // namespace

bool ReadIniFile(const std::filesystem::path& path, std::string& text, std::string* error)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        text.clear();
        return true;
    }
    if (!std::filesystem::is_regular_file(path, ec))
        return Fail(error, "The INI file \"" + path.string() + "\" is not a file.");
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxIniFileSize)
        return Fail(error, "The INI file \"" + path.string() + "\" is too large.");
    return ReadFileBytes(path, text, error);
}

CIniText::CIniText(std::string text) : m_text(std::move(text)) { Parse(); }

void CIniText::Parse()
{
    // Each line covers [begin, end) without its LF: "a\nb" gives [0, 1) and [2, 3). A final LF
    // adds no empty line after it.
    m_lines.clear();
    std::size_t begin = 0;
    while (begin < m_text.size()) {
        std::size_t lf = m_text.find('\n', begin);
        std::size_t end = lf == npos ? m_text.size() : lf;
        m_lines.push_back(ParseLine(begin, end));
        begin = lf == npos ? m_text.size() : lf + 1;
    }
}

CIniText::SLine CIniText::ParseLine(std::size_t begin, std::size_t end) const
{
    SLine line;
    line.begin = begin;
    line.end = end;
    std::string_view whole(m_text.data() + begin, end - begin);
    std::string_view content = Trim(whole);
    if (content.empty())
        return line;
    std::size_t offset = static_cast<std::size_t>(content.data() - m_text.data());
    // Trimmed views still point into m_text, so subtracting its data pointer turns them back into
    // offsets.
    auto setName = [&](std::string_view name) {
        name = Trim(name);
        line.nameBegin = static_cast<std::size_t>(name.data() - m_text.data());
        line.nameEnd = line.nameBegin + name.size();
    };
    if (content.front() == ';') {
        line.kind = ELineKind::Comment;
        return line;
    }
    // Searching from the right lets a name contain ']': "[a]b] x" names the section "a]b". A '['
    // line without any ']' falls through and becomes an entry. As '[' stands at index 0, close is
    // at least 1 and close - 1 cannot wrap.
    std::size_t close = content.rfind(']');
    if (content.front() == '[' && close != npos) {
        line.kind = ELineKind::Section;
        setName(content.substr(1, close - 1));
        return line;
    }
    line.kind = ELineKind::Entry;
    std::size_t eq = content.find('=');
    if (eq == npos) {
        setName(content);
        return line;
    }
    setName(content.substr(0, eq));
    std::string_view value = Trim(content.substr(eq + 1));
    line.hasValue = true;
    // An empty value gets the position just after '='. Only the first '=' splits, so "a = b = c"
    // has the key "a" and the value "b = c".
    line.valueBegin = value.empty() ? offset + eq + 1 : static_cast<std::size_t>(value.data() - m_text.data());
    line.valueEnd = line.valueBegin + value.size();
    return line;
}

// The view points into m_text, so it must not be used after an edit; copy it first.
std::string_view CIniText::Name(const SLine& line) const
{
    return std::string_view(m_text).substr(line.nameBegin, line.nameEnd - line.nameBegin);
}

std::string_view CIniText::Value(const SLine& line) const
{
    return std::string_view(m_text).substr(line.valueBegin, line.valueEnd - line.valueBegin);
}

std::size_t CIniText::FindSection(std::string_view section) const
{
    section = Trim(section);
    // A header such as "[]" is therefore listed by GetSectionNames but never matched by a lookup.
    if (section.empty())
        return npos;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == ELineKind::Section && AnsiEqualNoCase(Name(m_lines[i]), section))
            return i;
    }
    return npos;
}

std::size_t CIniText::FindEntry(std::size_t header, std::string_view key) const
{
    key = Trim(key);
    // Callers rule out npos as header beforehand: npos + 1 wraps to 0, and the scan would then
    // take keys standing ahead of the first section.
    for (std::size_t i = header + 1; i < m_lines.size(); ++i) {
        const SLine& line = m_lines[i];
        if (line.kind == ELineKind::Section)
            break;
        if (line.kind == ELineKind::Entry && AnsiEqualNoCase(Name(line), key))
            return i;
    }
    return npos;
}

std::optional<std::string> CIniText::FindValue(std::string_view section, std::string_view key) const
{
    std::size_t header = FindSection(section);
    if (header == npos || Trim(key).empty())
        return std::nullopt;
    std::size_t entry = FindEntry(header, key);
    if (entry == npos)
        return std::nullopt;
    return std::string(Value(m_lines[entry]));
}

std::string CIniText::GetString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const
{
    std::optional<std::string> value = FindValue(section, key);
    if (!value)
        return std::string(defaultValue);
    const std::string& v = *value;
    // The size test keeps a lone quote from serving as both ends. "\"a\"" gives a, two quotes give
    // an empty string, and a value with differing end quotes stays whole.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::vector<std::string> CIniText::GetSectionLines(std::string_view section) const
{
    std::vector<std::string> lines;
    std::size_t header = FindSection(section);
    if (header == npos)
        return lines;
    for (std::size_t i = header + 1; i < m_lines.size(); ++i) {
        const SLine& line = m_lines[i];
        if (line.kind == ELineKind::Section)
            break;
        if (line.kind != ELineKind::Entry)
            continue;
        std::string text(Name(line));
        // hasValue separates "a=", which keeps its '=', from a bare "a"; both have an empty value.
        if (line.hasValue)
            text.append("=").append(Value(line));
        lines.push_back(std::move(text));
    }
    return lines;
}

std::vector<std::string> CIniText::GetSectionNames() const
{
    std::vector<std::string> names;
    for (const SLine& line : m_lines)
        if (line.kind == ELineKind::Section)
            names.emplace_back(Name(line));
    return names;
}

std::string CIniText::LineEnd() const
{
    // The first LF decides for the whole file, even when later lines end differently.
    std::size_t lf = m_text.find('\n');
    if (lf != npos && (lf == 0 || m_text[lf - 1] != '\r'))
        return "\n";
    return "\r\n";
}

bool CIniText::SetString(std::string_view section, std::string_view key, std::string_view value,
                         std::string* error)
{
    section = Trim(section);
    key = Trim(key);
    if (section.empty() || key.empty())
        return Fail(error, "An INI section or key name is empty.");
    if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value))
        return Fail(error, "An INI name or value holds a line break.");
    // The empty check above makes front() valid here.
    if (key.find('=') != npos || key.front() == ';' || key.front() == '[')
        return Fail(error, "The INI key \"" + std::string(key) + "\" cannot be stored.");

    std::string eol = LineEnd();
    std::size_t header = FindSection(section);
    if (header == npos) {
        std::string added;
        // Without this break the new header would join an unterminated last line.
        if (!m_text.empty() && m_text.back() != '\n')
            added += eol;
        added.append("[").append(section).append("]").append(eol);
        added.append(key).append("=").append(value).append(eol);
        m_text += added;
        Parse();
        return true;
    }
    std::size_t entry = FindEntry(header, key);
    if (entry != npos) {
        // Replace from the key to the line end; indentation and the line end (CR LF or LF) stay.
        const SLine& line = m_lines[entry];
        // For "  Key = old\r\n" the name begins at 2 and the line ends at 12, the LF. Stepping
        // back over the CR gives 11, so bytes 2 to 10 become "Key=new"; spaces around '=' go.
        std::size_t contentEnd = line.end;
        if (contentEnd > line.nameBegin && m_text[contentEnd - 1] == '\r')
            --contentEnd;
        // Built before the replace, since Name returns a view of the text about to change.
        std::string replaced = std::string(Name(line)) + "=" + std::string(value);
        m_text.replace(line.nameBegin, contentEnd - line.nameBegin, replaced);
        Parse();
        return true;
    }
    // Comments count as content but blank lines do not, so a new key lands above the blank lines
    // that separate this section from the next. With an empty section it follows the header
    // directly.
    std::size_t last = header;
    for (std::size_t i = header + 1; i < m_lines.size() && m_lines[i].kind != ELineKind::Section; ++i) {
        if (m_lines[i].kind != ELineKind::Blank)
            last = i;
    }
    std::size_t at = m_lines[last].end;
    std::string added = std::string(key) + "=" + std::string(value);
    // The line's end is either its LF or the end of the text. In the second case there is no LF to
    // insert after, so a line end must come first.
    if (at == m_text.size()) {
        m_text += eol + added + eol;
    } else {
        // Insert after the line's LF; a CR before the LF stays with that line.
        m_text.insert(at + 1, added + eol);
    }
    Parse();
    return true;
}
