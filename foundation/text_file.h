#pragma once
// A whole text file read into memory (at most 10 MiB), offered as text and as CR LF lines.
#include "foundation/tokenizer.h"

#include <filesystem>
#include <string>

class CTextFile {
public:
    // Load results.
    static constexpr int kLoaded = 0;
    static constexpr int kNoStatus = 1;
    static constexpr int kCannotOpen = 2;
    static constexpr int kTooLarge = 3;
    static constexpr long long kMaxSize = 10485760;

    CTextFile() = default;
    virtual ~CTextFile() = default;

    // Reads the file in 8192-byte blocks, each taken up to its first NUL byte. On failure the text
    // is empty. Either way the lines are split anew.
    int Load(const std::filesystem::path& path);

    const std::string& GetText() const { return m_text; }
    // The text split at CR LF, empty lines kept; no lines for an empty text.
    const CTokenizer& GetLines() const { return m_lines; }
    const std::filesystem::path& GetPath() const { return m_path; }
    // Why the last Load failed, in words ("not a regular file", the system's reason, the limit);
    // empty after a load that worked.
    const std::string& GetReason() const { return m_strReason; }

private:
    int ReadText(const std::filesystem::path& path);
    int TooLarge();
    void SplitLines();

    std::filesystem::path m_path;
    std::string m_text;
    std::string m_strReason;
    CTokenizer m_lines;
};
