/*
 * Turns the text of a Wine registry file into a CRegistryTree in one pass over the lines. Parse
 * hands the text to the tree, checks its end and its first line, then gives the further lines to
 * ParseLine, which opens a key or adds a value to the key opened last. Names and data are decoded
 * into temporary strings and then written back over the lines they came from, which the cursor has
 * already passed. Links are noted on the way and resolved after the last line, and the first error
 * stops the parse through Fail.
 */
#include "platform/wine_registry_parser.h"

#include "platform/ansi_text.h"
#include "platform/ascii_char.h"

#include <algorithm>

namespace {

constexpr std::string_view kHeader = "WINE REGISTRY Version 2";
constexpr std::string_view kRelativeTo = ";; All keys relative to ";
constexpr std::string_view kMachineLink = "\\Registry\\Machine\\";
constexpr size_t kCancelEvery = 1024;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Reads up to max hexadecimal digits at pos; false when there is none.
bool TakeHex(std::string_view text, size_t& pos, size_t max, uint32_t& value)
{
    value = 0;
    size_t digits = 0;
    while (digits < max && pos < text.size() && HexDigitValue(text[pos]) >= 0) {
        value = value * 16 + static_cast<uint32_t>(HexDigitValue(text[pos++]));
        ++digits;
    }
    return digits > 0;
}

// One character of raw UTF-8 at pos; '?' for a byte that starts no valid character of the
// Basic Multilingual Plane.
char16_t TakeUtf8(std::string_view text, size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    // The lead byte tells how many bytes follow: E2 82 AC has two and gives 0x20AC. Leads from F0
    // up are refused, and since pos has moved past the lead alone, a four-byte character comes out
    // as four question marks.
    const size_t more = lead >= 0xE0 && lead <= 0xEF ? 2 : lead >= 0xC2 && lead <= 0xDF ? 1 : 0;
    if (more == 0 || pos + more > text.size())
        return u'?';
    uint32_t unit = lead & (more == 1 ? 0x1F : 0x0F);
    for (size_t i = 0; i < more; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80)
            return u'?';
        unit = (unit << 6) | (next & 0x3F);
    }
    pos += more;
    return unit < 0x80 || (more == 2 && unit < 0x800) ? u'?' : static_cast<char16_t>(unit);
}

char16_t EscapedCharacter(std::string_view text, size_t& pos)
{
    const char c = text[pos++];
    uint32_t value = 0;
    switch (c) {
    case 'a': return 7;
    case 'b': return 8;
    case 't': return 9;
    case 'n': return 10;
    case 'v': return 11;
    case 'f': return 12;
    case 'r': return 13;
    case 'e': return 27;
    case 'x': return TakeHex(text, pos, 4, value) ? static_cast<char16_t>(value) : u'x';
    default: break;
    }
    if (c < '0' || c > '7')
        return static_cast<char16_t>(static_cast<unsigned char>(c));
    value = static_cast<uint32_t>(c - '0');
    // At most three octal digits in all: \101 gives 1, then 8, then 65, and a fourth digit is
    // ordinary text.
    for (int i = 0; i < 2 && pos < text.size() && text[pos] >= '0' && text[pos] <= '7'; ++i)
        value = value * 8 + static_cast<uint32_t>(text[pos++] - '0');
    return static_cast<char16_t>(value);
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The Windows-1252 form of UTF-16 units; a surrogate pair is one character the code page lacks.
std::string UnitsToAnsi(const std::u16string& units)
{
    std::string text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]))
            ++i;
        text += Utf16ToAnsi(units[i]);
    }
    return text;
}

// An escaped text from pos up to the unescaped terminator, which is passed; false when the
// terminator does not come (terminator 0: the rest of the text).
bool TakeEscaped(std::string_view text, size_t& pos, char terminator, std::string& out)
{
    // Units are collected first and converted together, because a surrogate pair may be written as
    // two separate \x escapes.
    std::u16string units;
    while (pos < text.size() && text[pos] != terminator) {
        // An escaped terminator is consumed here and does not end the text; a backslash with
        // nothing after it is kept as a character.
        if (text[pos] == '\\' && pos + 1 < text.size()) {
            ++pos;
            units += EscapedCharacter(text, pos);
        } else {
            units += TakeUtf8(text, pos);
        }
    }
    out = UnitsToAnsi(units);
    if (terminator == 0)
        return true;
    if (pos >= text.size())
        return false;
    ++pos;
    return true;
}

// The Windows-1252 form of UTF-16LE bytes, as string data given in hexadecimal is stored.
std::string Utf16BytesToAnsi(std::string_view bytes)
{
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                       static_cast<unsigned char>(bytes[i + 1]) << 8);
    return UnitsToAnsi(units);
}

bool IsStringType(uint32_t type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// "hex:" or "hex(n):" and the type it names; false for anything else.
bool TakeHexPrefix(std::string_view data, size_t& pos, uint32_t& type)
{
    if (data.substr(0, 4) == "hex:") {
        type = REG_BINARY;
        pos = 4;
        return true;
    }
    if (data.substr(0, 4) != "hex(")
        return false;
    pos = 4;
    return TakeHex(data, pos, 8, type) && data.substr(pos, 2) == "):" && (pos += 2, true);
}

// Appends the bytes of a list such as "01, 02". An empty list is valid and adds nothing, and a
// byte may have a single digit. A trailing comma passes here, so ParseData has to refuse it
// beforehand.
bool ParseHexBytes(std::string_view list, std::string& bytes)
{
    list = TrimBlanks(list);
    size_t pos = 0;
    while (pos < list.size()) {
        uint32_t byte = 0;
        while (pos < list.size() && IsBlank(list[pos]))
            ++pos;
        if (!TakeHex(list, pos, 2, byte))
            return false;
        bytes += static_cast<char>(byte);
        while (pos < list.size() && IsBlank(list[pos]))
            ++pos;
        if (pos < list.size() && list[pos++] != ',')
            return false;
    }
    return true;
}

} // namespace

bool CWineRegistryParser::Fail(const std::string& error)
{
    // m_nLine counts from 0 and errors from 1. For a value continued over several lines it is the
    // last line read.
    m_nErrorLine = m_nLine + 1;
    m_strError = error;
    return false;
}

bool CWineRegistryParser::Parse(std::string text, const std::atomic<int>* cancel)
{
    // The tree owns the text from here on, and the lines NextLine gives are views into it. After a
    // failure or a cancel the tree holds only what was read so far.
    m_pTree = std::make_shared<CRegistryTree>(std::move(text));
    m_nKey = CRegistryTree::kNone;
    m_aLinks.clear();
    m_strRelativeTo.clear();
    m_strError.clear();
    m_nErrorLine = 0;
    m_bCancelled = false;
    // The lines are taken one by one from the text: a list of them would cost more than the text.
    m_Text = m_pTree->GetText();
    m_nNext = 0;
    m_nLine = 0;
    if (!CheckEndsWholeLine())
        return false;
    std::string_view line;
    NextLine(line);
    if (TrimBlanks(line) != kHeader)
        return Fail("the file does not begin with \"" + std::string(kHeader) + "\".");
    while (NextLine(line)) {
        if (++m_nLine % kCancelEvery == 0 && cancel && cancel->load(std::memory_order_relaxed)) {
            m_bCancelled = true;
            return false;
        }
        if (!ParseLine(line))
            return false;
    }
    m_pTree->Freeze();
    ResolveLinks();
    return true;
}

// Every line of a registry file ends in a line break: a last line without one was cut off,
// wherever in it (a value's data, a key's name) the cut fell.
bool CWineRegistryParser::CheckEndsWholeLine()
{
    const size_t lastBreak = m_Text.rfind('\n');
    std::string_view last = m_Text.substr(lastBreak == std::string_view::npos ? 0 : lastBreak + 1);
    if (!last.empty() && last.back() == '\r')
        last.remove_suffix(1);
    if (TrimBlanks(last).empty())
        return true;
    m_nLine = static_cast<size_t>(std::count(m_Text.begin(), m_Text.end(), '\n'));
    return Fail("the last line has no line end: the file was cut short.");
}

bool CWineRegistryParser::NextLine(std::string_view& line)
{
    if (m_nNext > m_Text.size())
        return false;
    size_t end = m_Text.find('\n', m_nNext);
    if (end == std::string_view::npos)
        end = m_Text.size();
    line = m_Text.substr(m_nNext, end - m_nNext);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Without a line break the cursor lands one past the size, which ends the next call. A text
    // ending in a line break gives one last empty line, which ParseLine passes over.
    m_nNext = end + 1;
    return true;
}

bool CWineRegistryParser::ParseLine(std::string_view line)
{
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty())
        return true;
    if (trimmed.substr(0, kRelativeTo.size()) == kRelativeTo) {
        size_t pos = kRelativeTo.size();
        TakeEscaped(trimmed, pos, 0, m_strRelativeTo);
        // A path of nothing but backslashes, or an empty one, becomes empty, since npos as the
        // count erases all of it.
        m_strRelativeTo.erase(0, m_strRelativeTo.find_first_not_of('\\'));
        return true;
    }
    switch (trimmed.front()) {
    case ';': return true;
    case '#':
        // The link's target stands in a value that is read later, so only the key is remembered.
        if (trimmed == "#link" && m_nKey != CRegistryTree::kNone)
            m_aLinks.push_back(m_nKey);
        return true;
    case '[': return ParseKeyHeader(trimmed);
    case '@':
    case '"':
        if (m_nKey == CRegistryTree::kNone)
            return Fail("a value comes before any key.");
        return ParseValue(trimmed);
    default: return Fail("the line is neither a key, a value nor a comment.");
    }
}

bool CWineRegistryParser::ParseKeyHeader(std::string_view line)
{
    size_t pos = 1;
    std::string path;
    if (!TakeEscaped(line, pos, ']', path))
        return Fail("the key name has no closing \"]\".");
    const std::string_view rest = TrimBlanks(line.substr(pos));
    for (char c : rest) {
        if (c < '0' || c > '9')
            return Fail("the key name is followed by something other than its time.");
    }
    // The decoded path goes over its source, and the keys' names are parts of it.
    const std::string_view decoded = m_pTree->Rewrite(OffsetOf(line) + 1, path);
    // path and decoded hold the same characters, so positions found in one hold in the other. The
    // names passed on must come from decoded, because path ends with this call.
    uint32_t key = CRegistryTree::kRoot;
    size_t depth = 0;
    for (size_t start = 0; start < path.size();) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        if (end - start > kRegistryMaxKeyName)
            return Fail("a key name is longer than 255 characters.");
        if (++depth > kRegistryMaxDepth)
            return Fail("the key lies deeper than 512 levels.");
        // An empty part, as a leading backslash leaves, adds no key but still counts towards the
        // depth.
        if (end > start)
            key = m_pTree->AddSubKey(key, decoded.substr(start, end - start));
        start = end + 1;
    }
    m_nKey = key;
    return true;
}

// The result views either the text or joined, so joined has to outlive it; a single line is
// returned without a copy.
std::string_view CWineRegistryParser::TakeHexContinuations(std::string_view first, std::string& joined)
{
    first = TrimBlanks(first);
    if (first.empty() || first.back() != '\\')
        return first;
    joined = first;
    std::string_view next;
    // "hex:01,\" followed by "  02" becomes "hex:01,02". If the text ends there instead, an empty
    // last line is joined and leaves the trailing comma, which ParseData refuses.
    while (!joined.empty() && joined.back() == '\\' && NextLine(next)) {
        ++m_nLine;
        joined.pop_back();
        joined += TrimBlanks(next);
    }
    return joined;
}

bool CWineRegistryParser::ParseValue(std::string_view line)
{
    size_t pos = 1;
    std::string name;
    const size_t nameAt = OffsetOf(line) + 1;
    // For @ pos already lies behind the sign and name stays empty, which stands for the key's
    // default value.
    if (line.front() == '"' && !TakeEscaped(line, pos, '"', name))
        return Fail("the value name has no closing quotation mark.");
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    if (pos >= line.size() || line[pos] != '=')
        return Fail("the value name is not followed by \"=\".");
    // Only hexadecimal data runs on over lines ending in a backslash.
    const std::string_view rest = TrimBlanks(line.substr(pos + 1));
    std::string joined;
    // data may lie in joined, so the place to write back to is taken from rest, which is a view of
    // the text.
    const std::string_view data = rest.substr(0, 3) == "hex" ? TakeHexContinuations(rest, joined) : rest;
    uint32_t type = REG_NONE;
    std::string bytes;
    if (!ParseData(data, type, bytes))
        return false;
    // Both go over their sources, which they never outgrow and which lie apart.
    m_pTree->SetValue(m_nKey, m_pTree->Rewrite(nameAt, name), type, m_pTree->Rewrite(OffsetOf(rest), bytes));
    return true;
}

bool CWineRegistryParser::ParseData(std::string_view data, uint32_t& type, std::string& bytes)
{
    size_t pos = 0;
    type = REG_SZ;
    const bool typedString = data.substr(0, 4) == "str(";
    if (typedString) {
        pos = 4;
        if (!TakeHex(data, pos, 8, type) || data.substr(pos, 2) != "):")
            return Fail("the string type is not written as str(n):.");
        pos += 2;
    }
    if (pos < data.size() && data[pos] == '"') {
        ++pos;
        if (!TakeEscaped(data, pos, '"', bytes) || !TrimBlanks(data.substr(pos)).empty())
            return Fail("the string has no closing quotation mark.");
        // The quotes leave room for this terminating zero: "ab" takes four characters and gives
        // three bytes.
        bytes += '\0';
        return true;
    }
    if (typedString)
        return Fail("str(n): is not followed by a quoted string.");
    if (data.substr(0, 6) == "dword:") {
        pos = 6;
        uint32_t value = 0;
        if (!TakeHex(data, pos, 8, value) || !TrimBlanks(data.substr(pos)).empty())
            return Fail("a dword: value is not one to eight hexadecimal digits.");
        type = REG_DWORD;
        // Lowest byte first: dword:00000102 is stored as 02 01 00 00.
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
        return true;
    }
    if (!TakeHexPrefix(data, pos, type))
        return Fail("the value's data is neither a string, dword: nor hex:.");
    // A list ending in a comma lost the line that continued it.
    if (TrimBlanks(data.substr(pos)).ends_with(','))
        return Fail("the hexadecimal data ends in a comma: the file ends in the middle of a value.");
    if (!ParseHexBytes(data.substr(pos), bytes))
        return Fail("the hexadecimal bytes are not pairs of digits separated by commas.");
    // hex(2):25,00,41,00,00,00 holds six bytes and becomes "%A" with its zero, three bytes. An odd
    // count cannot be whole UTF-16 units and stays as given.
    if (IsStringType(type) && bytes.size() % 2 == 0)
        bytes = Utf16BytesToAnsi(bytes);
    return true;
}

// Runs after all lines are read, as a key's link value follows its #link line. A key without a
// REG_LINK value, or whose target lies outside the machine branch, gets no target.
void CWineRegistryParser::ResolveLinks()
{
    for (uint32_t key : m_aLinks) {
        const std::optional<SRegistryValue> value = m_pTree->FindValue(key, "SymbolicLinkValue");
        if (!value || value->m_nType != REG_LINK)
            continue;
        // REG_LINK is not among the types ParseData converts, so its bytes are still as the file
        // gave them. \Registry\Machine\Software\Classes is stored as Software\Classes.
        const std::string target = Utf16BytesToAnsi(value->m_Data);
        if (AnsiStartsWithNoCase(target, kMachineLink))
            m_pTree->SetLinkTarget(key, target.substr(kMachineLink.size()));
    }
}
