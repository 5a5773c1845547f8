#pragma once
// The text of one INI file, read with the rules of Windows private-profile files:
// - lines end at LF (a CR before it is white space); leading and trailing white space of every
//   line is ignored, as is white space around '=';
// - "[name]" starts a section (the name is the text up to the last ']', trimmed); a line that
//   begins with ';' is a comment, blank lines are skipped; '#' is ordinary text;
// - "key=value" splits at the first '='; a line without '=' is a key without a value;
// - section and key names match ignoring case (Windows-1252 folding); only the first section of a
//   name is searched, and in it the first key of a name wins;
// - values are bytes: nothing is escaped or unescaped, backslashes stay.
// Edits change only the line they concern (or add lines) and keep every other byte.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Larger INI files are refused rather than read whole.
constexpr std::size_t kMaxIniFileSize = 32u * 1024 * 1024;

// Reads an INI file's bytes. A missing file reads as empty text (the private-profile rule);
// false with *error when the file exists but cannot be read or exceeds kMaxIniFileSize.
bool ReadIniFile(const std::filesystem::path& path, std::string& text, std::string* error = nullptr);

class CIniText {
public:
    explicit CIniText(std::string text = {});

    const std::string& GetText() const { return m_text; }

    // The value as GetPrivateProfileString gives it: the default when the section or the key is
    // missing or the key is empty; a value enclosed in one pair of matching quotes (" or ') loses
    // them.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;

    // The value exactly as it stands after '=' (trimmed), or nothing when the key is missing.
    std::optional<std::string> FindValue(std::string_view section, std::string_view key) const;

    // The lines of the section as GetPrivateProfileSection gives them, in file order: "key=value"
    // for lines with '=' (trimmed around '='), the bare text otherwise; comments and blank lines
    // left out. Empty when the section is missing.
    std::vector<std::string> GetSectionLines(std::string_view section) const;

    // The name of every section header in file order, as GetPrivateProfileSectionNames gives
    // them (a name that occurs twice is listed twice).
    std::vector<std::string> GetSectionNames() const;

    // Sets key in section: replaces the value of an existing key in place (keeping the key's
    // spelling, the line's indentation and line end), adds the key after the section's last line,
    // or appends the section at the end. New lines use the file's line end (CR LF for a file
    // without one). Names are trimmed. False with *error, text unchanged, for an empty name, a
    // line break or NUL in any text, or a key that would not read back (containing '=' or
    // beginning with ';' or '[').
    bool SetString(std::string_view section, std::string_view key, std::string_view value,
                   std::string* error = nullptr);

private:
    enum class ELineKind { Blank, Comment, Section, Entry };
    struct SLine {
        ELineKind kind = ELineKind::Blank;
        std::size_t begin = 0;     // first byte of the line
        std::size_t end = 0;       // one past the last byte before the line's LF (or text end)
        std::size_t nameBegin = 0; // the trimmed section name or key
        std::size_t nameEnd = 0;
        bool hasValue = false;     // an entry with '='
        std::size_t valueBegin = 0;
        std::size_t valueEnd = 0;
    };

    void Parse();
    SLine ParseLine(std::size_t begin, std::size_t end) const;
    std::string_view Name(const SLine& line) const;
    std::string_view Value(const SLine& line) const;
    // Index of the first section header of that name, or npos.
    std::size_t FindSection(std::string_view section) const;
    // Index of the first entry of that key in the section starting at header, or npos.
    std::size_t FindEntry(std::size_t header, std::string_view key) const;
    std::string LineEnd() const;

    std::string m_text;
    std::vector<SLine> m_lines;
};
