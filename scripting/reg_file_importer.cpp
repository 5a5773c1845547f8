/*
 * Turns the text of a .reg file into Lua calls that create and delete registry keys and set
 * values. Import reads the lines and settles the format, then hands each section header to
 * ProcessSection, which joins wrapped lines into entries for ConvertValue; ParseName and ParseData
 * take an entry apart and Emit delivers the finished line. A step that fails leaves its text in
 * m_strError and returns false, and the first failure ends the import, though lines already
 * emitted stay emitted. m_nEntryLine must be set before a step that may call FailOnLine.
 */
#include "scripting/reg_file_importer.h"

#include "platform/ansi_text.h"
#include "platform/ascii_char.h"
#include "foundation/lua_string.h"
#include "foundation/text_line_reader.h"
#include "foundation/text_trim.h"

#include <array>
#include <cstdio>
#include <system_error>

namespace {

constexpr const char* kCancelled = "Operation cancelled by user";
constexpr const char* kHeader4 = "REGEDIT4";
constexpr const char* kHeader5 = "Windows Registry Editor Version 5.00";

// The hive constants the client's registry actions know; any other hive fails.
constexpr std::array<const char*, 5> kHives = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_CONFIG",
                                               "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                               "HKEY_USERS"};

class CRegLineReader : public CTextLineReader {
public:
    CRegLineReader(const CancelFlag* cancel, IProgressStatus* progress)
    {
        SetStopFlag(cancel);
        SetProgressStatus(progress);
    }
};

bool IsSectionHeader(const std::string& line)
{
    // "[]" passes here and is refused later, since its empty hive matches no constant.
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// A run of 1 to maxDigits hexadecimal digits and nothing else.
bool ParseHexNumber(std::string_view text, size_t maxDigits, unsigned long& value)
{
    // The digit limit also prevents overflow: the longest run asked for, eight digits, fills 32
    // bits, which unsigned long has at least. "1f" gives 1 * 16 + 15 = 31.
    if (text.empty() || text.size() > maxDigits)
        return false;
    value = 0;
    for (char c : text) {
        int digit = HexDigitValue(c);
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<unsigned long>(digit);
    }
    return true;
}

// The hive constant for a header's hive text (any case), or nullptr.
const char* FindHive(std::string_view hive)
{
    // The table's own spelling is returned because it goes into the script unquoted, as a Lua
    // name; the file's spelling is used only for the comparison.
    for (const char* name : kHives) {
        if (AnsiEqualNoCase(hive, name))
            return name;
    }
    return nullptr;
}

void SplitHeader(std::string header, std::string& hive, std::string& key)
{
    // "[-HKEY_CURRENT_USER\Software\X]" gives the hive "-HKEY_CURRENT_USER" and the key
    // "Software\X"; the "-" is left for ProcessSection to see. Without a backslash the key is
    // empty.
    while (!header.empty() && header.back() == ']')
        header.pop_back();
    size_t first = header.find_first_not_of('[');
    header.erase(0, first == std::string::npos ? header.size() : first);
    size_t slash = header.find('\\');
    hive = header.substr(0, slash);
    key = slash == std::string::npos ? std::string() : header.substr(slash + 1);
}

// A line of a section with its continuation mark and leading blanks removed.
std::string EntryPart(std::string line)
{
    // Only backslashes at the very end go, so an entry that ends in a quotation mark keeps the
    // ones inside its string.
    while (!line.empty() && line.back() == '\\')
        line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : line.substr(first);
}

} // namespace

bool CRegFileImporter::Fail(std::string error)
{
    // The constant false lets a caller record the error and give up in one return statement.
    m_strError = std::move(error);
    return false;
}

bool CRegFileImporter::FailOnLine(const std::string& what)
{
    return Fail(what + " on line " + std::to_string(m_nEntryLine) + ".");
}

bool CRegFileImporter::TestCancel()
{
    // True means go on. A cancel is recorded like any other failure, so callers need no separate
    // path for it.
    return IsCancelled(&m_nCancel) ? Fail(kCancelled) : true;
}

void CRegFileImporter::ShowProgress(const std::string& text)
{
    if (m_pProgress)
        m_pProgress->SetStatusText(text);
}

void CRegFileImporter::Emit(const std::string& line)
{
    // With an insert callback the text goes there line by line and m_strOutput stays empty.
    if (m_insertText)
        m_insertText(line + "\r\n");
    else
        m_strOutput += line + "\r\n";
}

bool CRegFileImporter::Import(const std::filesystem::path& path)
{
    m_strOutput.clear();
    m_strError.clear();
    m_aLines.clear();
    ShowProgress("Loading REG file...");
    std::error_code error;
    const std::string name = path.string();
    if (!std::filesystem::exists(path, error))
        return Fail("The specified file does not exist: " + name);
    if (!TestCancel())
        return false;
    if (std::filesystem::status(path, error).type() == std::filesystem::file_type::none || error)
        return Fail("The failed to get file status: " + name);
    // The order matters: IdentifyFormat reads the first line, but ReadLines lets a cancelled read
    // through even with no lines, and the TestCancel between them stops that case.
    if (!TestCancel() || !ReadLines(path) || !TestCancel() || !IdentifyFormat())
        return false;
    if (m_insertText) {
        // The path is escaped like a literal's body, so a line break in it cannot end the comment.
        m_insertText("\r\n--Imported from REG file: " + EscapeLuaString(name) + "\r\n");
    }
    ShowProgress("Locating sections...");
    for (size_t i = 1; i < m_aLines.size(); ++i) {
        if (!TestCancel())
            return false;
        if (IsSectionHeader(m_aLines[i]) && !ProcessSection(i))
            return false;
    }
    return true;
}

bool CRegFileImporter::ReadLines(const std::filesystem::path& path)
{
    CRegLineReader reader(&m_nCancel, m_pProgress);
    if (!reader.ReadFile(path))
        return Fail("Failed to read file: " + path.string());
    m_aLines = reader.GetItems();
    if (!reader.GetUnmappedLines().empty()) {
        // The reader's line numbers start at 0, those in messages at 1.
        m_nEntryLine = static_cast<size_t>(reader.GetUnmappedLines().front()) + 1;
        return FailOnLine("A character that Windows-1252 cannot hold was found");
    }
    // A cancelled read may have stopped short, so too few lines are no format error then; the
    // caller's next TestCancel reports the cancel instead.
    if (m_aLines.size() < 2 && !IsCancelled(&m_nCancel))
        return Fail("Not a valid REG file.  Must have at least two lines.");
    return true;
}

bool CRegFileImporter::IdentifyFormat()
{
    const std::string& first = m_aLines.front();
    // The comparison of the whole line ignores case; the search is case-sensitive but accepts
    // other characters around the signature.
    if (AnsiEqualNoCase(first, kHeader4) || first.find(kHeader4) != std::string::npos) {
        m_bUnicode = false;
        return true;
    }
    if (AnsiEqualNoCase(first, kHeader5) || first.find(kHeader5) != std::string::npos) {
        m_bUnicode = true;
        return true;
    }
    return Fail("Could not identify .REG file format.");
}

bool CRegFileImporter::ProcessSection(size_t index)
{
    const std::string& header = m_aLines[index];
    std::string hive;
    std::string key;
    SplitHeader(header, hive, key);
    m_nEntryLine = index + 1;
    // A "-" before the hive deletes the whole key, so the lines below such a header are not read
    // as values.
    if (!hive.empty() && hive.front() == '-')
        return ProcessDeletion(hive.substr(1), key);
    if (!FindHive(hive))
        return FailOnLine("Unknown registry hive \"" + hive + "\"");
    std::string pending;
    size_t pendingLine = 0;
    bool emitted = false;
    // Converts the entry collected so far, if there is one. Errors name pendingLine, where the
    // entry began, not the line at which its end was noticed. pending is not cleared here: the
    // loop overwrites it right after the call.
    auto flush = [&]() {
        if (pending.empty())
            return true;
        emitted = true;
        m_nEntryLine = pendingLine;
        return ConvertValue(hive, key, pending);
    };
    for (size_t j = index + 1; j <= m_aLines.size(); ++j) {
        if (!TestCancel())
            return false;
        const std::string line = j < m_aLines.size() ? EntryPart(m_aLines[j]) : std::string();
        // The raw line is tested, as in Import, so that both agree on where the next section
        // begins.
        if (j < m_aLines.size() && IsSectionHeader(m_aLines[j]))
            break;
        const char start = line.empty() ? '\0' : line.front();
        if (start != '"' && start != '@' && start != ';') {
            pending += line;
            continue;
        }
        if (!flush())
            return false;
        // A comment ends the entry before it and is itself dropped, "=" or not.
        pending = start == ';' ? std::string() : line;
        pendingLine = j + 1;
        char progress[64];
        std::snprintf(progress, sizeof progress,
                      "Importing: %d%%\r\nSection: ", static_cast<int>(j * 100 / m_aLines.size()));
        ShowProgress(progress + header + "\r\nLine: " + line);
    }
    // The last entry has no following line to flush it, so it is converted after the loop.
    if (!pending.empty())
        return flush();
    // A section without entries still stands for a key to be created. Once any entry was
    // converted, even one that only left a note, no CreateKey is written.
    if (!emitted) {
        m_nEntryLine = index + 1;
        return ConvertValue(hive, key, "");
    }
    return true;
}

bool CRegFileImporter::ProcessDeletion(const std::string& hive, const std::string& key)
{
    const char* name = FindHive(hive);
    if (!name)
        return FailOnLine("Unknown registry hive \"" + hive + "\"");
    Emit(std::string("Registry.DeleteKey(") + name + "," + QuoteLuaString(key) + ");");
    return true;
}

bool CRegFileImporter::ConvertValue(const std::string& hive, const std::string& key,
                                    const std::string& text)
{
    const char* hiveName = FindHive(hive);
    if (!hiveName)
        return FailOnLine("Unknown registry hive \"" + hive + "\"");
    // Empty text is ProcessSection's sign for a section without entries.
    if (text.empty()) {
        Emit(std::string("Registry.CreateKey(") + hiveName + "," + QuoteLuaString(key) + ");");
        return true;
    }
    std::string name;
    size_t dataStart = 0;
    if (!ParseName(text, name, dataStart))
        return false;
    const std::string data(TrimSpacesAndTabs(std::string_view(text).substr(dataStart)));
    if (data == "-") {
        // No client action deletes a value; the entry is kept as a note.
        Emit("-- Value not deleted (no action deletes a value): " + QuoteLuaString(key) + " " +
             QuoteLuaString(name));
        return true;
    }
    std::string type;
    std::string value;
    if (!ParseData(data, type, value))
        return false;
    Emit(std::string("Registry.SetValue(") + hiveName + "," + QuoteLuaString(key) + "," +
         QuoteLuaString(name) + "," + QuoteLuaString(value) + "," + type + ");");
    return true;
}

// The value name of an entry ("@" for the default value, else a quoted .reg string) and where its
// data starts, after the "=".
bool CRegFileImporter::ParseName(const std::string& text, std::string& name, size_t& dataStart)
{
    // "@" leaves the name empty, with the search for "=" starting at position 1. For
    // "A\"B"=dword:10 the loop steps over the escaped mark at 3 and stops at the closing one at 5;
    // the "=" is at 6, so dataStart is 7.
    size_t end = 1;
    if (text.front() == '"') {
        for (; end < text.size() && text[end] != '"'; ++end) {
            if (text[end] == '\\')
                ++end;
        }
        if (end >= text.size())
            return FailOnLine("A value name has no closing quotation mark");
        // Both quotation marks are passed along, because ParseString insists on them.
        if (!ParseString(std::string_view(text).substr(0, end + 1), name))
            return false;
        ++end;
    }
    size_t equals = text.find_first_not_of(" \t", end);
    if (equals == std::string::npos || text[equals] != '=')
        return FailOnLine("A value has no \"=\"");
    dataStart = equals + 1;
    return true;
}

// A quoted .reg string: "\\" stands for a backslash, "\"" for a quotation mark; nothing may
// follow the closing quotation mark.
bool CRegFileImporter::ParseString(std::string_view text, std::string& value)
{
    value.clear();
    if (text.empty() || text.front() != '"')
        return FailOnLine("A string value does not start with a quotation mark");
    size_t i = 1;
    for (; i < text.size() && text[i] != '"'; ++i) {
        // The backslash is dropped and whatever follows it is taken as it is, so an escaped
        // quotation mark does not end the loop.
        if (text[i] == '\\' && i + 1 < text.size())
            ++i;
        value.push_back(text[i]);
    }
    // i is at the closing mark, or at the text's size when there is none; only a closing mark in
    // last place makes i + 1 equal the size.
    if (i + 1 != text.size())
        return FailOnLine(i < text.size() ? "Text follows the closing quotation mark of a string"
                                          : "A string has no closing quotation mark");
    return true;
}

bool CRegFileImporter::ParseHexBytes(std::string_view text, std::vector<unsigned char>& bytes)
{
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view token = TrimSpacesAndTabs(text.substr(0, comma));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // Empty places between commas are passed over, so a trailing comma is accepted: "0a, 1F,"
        // gives the bytes 10 and 31.
        if (token.empty())
            continue;
        unsigned long byte = 0;
        if (!ParseHexNumber(token, 2, byte))
            return FailOnLine("Bad hexadecimal data");
        bytes.push_back(static_cast<unsigned char>(byte));
    }
    return true;
}

// The zero-ended strings of string data: bytes in "REGEDIT4" files, 16-bit little-endian
// characters in version 5.00 files. The list ends at an empty string or the data's end.
bool CRegFileImporter::DecodeStrings(const std::vector<unsigned char>& bytes,
                                     std::vector<std::string>& strings)
{
    const size_t step = m_bUnicode ? 2 : 1;
    std::string current;
    // The bound asks for a whole character, so an odd last byte of 16-bit data is ignored. There,
    // 41 00 42 00 00 00 43 00 gives "AB" and "C", the last one without needing its zero.
    for (size_t i = 0; i + step <= bytes.size(); i += step) {
        const char16_t unit = m_bUnicode ? static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8))
                                         : static_cast<char16_t>(bytes[i]);
        if (unit == 0) {
            if (current.empty())
                return true;
            strings.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so it is cleared before the next one
            // is collected.
            current.clear();
            continue;
        }
        const char ansi = m_bUnicode ? Utf16ToAnsi(unit) : static_cast<char>(unit);
        // A "?" that was not one in the data is taken as a failed conversion; stopping here keeps
        // a changed value out of the script.
        if (ansi == '?' && unit != '?')
            return FailOnLine("A character that Windows-1252 cannot hold was found");
        current.push_back(ansi);
    }
    if (!current.empty())
        strings.push_back(std::move(current));
    return true;
}

bool CRegFileImporter::ParseData(const std::string& data, std::string& type, std::string& value)
{
    value.clear();
    // The file's hexadecimal number is written in decimal: "dword:0000001f" becomes "31".
    if (AnsiStartsWithNoCase(data, "dword:")) {
        unsigned long number = 0;
        if (!ParseHexNumber(TrimSpacesAndTabs(std::string_view(data).substr(6)), 8, number))
            return FailOnLine("Bad dword value");
        type = "REG_DWORD";
        value = std::to_string(number);
        return true;
    }
    if (AnsiStartsWithNoCase(data, "hex")) {
        const size_t colon = data.find(':');
        // Plain "hex:" has its colon at 3 and keeps kind 3, which ends up as binary. In "hex(2):"
        // the colon is at 6, so colon - 5 = 1 digit is read from position 4. The test for ")"
        // comes before that subtraction, so "hex(:" fails without the length wrapping around.
        unsigned long kind = 3;
        if (colon == std::string::npos ||
            (colon != 3 && (data[3] != '(' || data[colon - 1] != ')' ||
                            !ParseHexNumber(std::string_view(data).substr(4, colon - 5), 8, kind))))
            return FailOnLine("Bad hexadecimal value type");
        std::vector<unsigned char> bytes;
        if (!ParseHexBytes(std::string_view(data).substr(colon + 1), bytes))
            return false;
        if (kind == 2 || kind == 7) {
            std::vector<std::string> strings;
            if (!DecodeStrings(bytes, strings))
                return false;
            type = kind == 2 ? "REG_EXPAND_SZ" : "REG_MULTI_SZ";
            // Kind 7 joins all its strings with "|"; kind 2 holds a single string, so anything
            // after the first is left out. Without strings the value stays empty.
            for (size_t i = 0; i < strings.size() && (kind == 7 || i == 0); ++i)
                value += (i ? "|" : "") + strings[i];
            return true;
        }
        type = "REG_BINARY";
        // Room for a space, two digits and the terminating zero. The space is written only once
        // value has content, so 0a,1f becomes "0A 1F".
        char digits[4];
        for (unsigned char byte : bytes) {
            std::snprintf(digits, sizeof digits, value.empty() ? "%02X" : " %02X", byte);
            value += digits;
        }
        return true;
    }
    type = "REG_SZ";
    // Data with neither prefix has to be a quoted string; anything else fails in ParseString.
    return ParseString(data, value);
}
