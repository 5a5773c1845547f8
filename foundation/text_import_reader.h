#pragma once
// A text file imported into a text box: read whole as CTextFile reads it (same results, same
// 10 MiB limit), but byte for byte, and with the text of a file that starts with a UTF-8 or
// UTF-16 byte-order mark turned into Windows-1252. A file without a mark is taken as its bytes.
// Each result has the message that tells the author why an import failed.
#include "foundation/text_file.h"

#include <filesystem>
#include <string>

class CTextImportReader {
public:
    // Load results: CTextFile's, and two of the import's own.
    static constexpr int kLoaded = CTextFile::kLoaded;
    static constexpr int kNoStatus = CTextFile::kNoStatus;
    static constexpr int kCannotOpen = CTextFile::kCannotOpen;
    static constexpr int kTooLarge = CTextFile::kTooLarge;
    // A read failed, or the bytes are not text: a NUL character, or broken UTF-8 or UTF-16.
    static constexpr int kUnreadable = 4;
    // A character of a UTF-8 or UTF-16 file has no place in Windows-1252.
    static constexpr int kNoPlace = 5;
    static constexpr long long kMaxSize = CTextFile::kMaxSize;
    // The caption of the box that shows GetErrorMessage.
    static constexpr const char* kErrorCaption = "Error";

    // Reads the file; on failure the text is empty.
    int Load(const std::filesystem::path& path);

    // The Windows-1252 text read by the last Load that worked.
    const std::string& GetText() const { return m_text; }
    // The character that refused the last Load with kNoPlace.
    char32_t GetRefusedCharacter() const { return m_refused; }
    // The message for the result of the last Load of the file named shownPath; empty for kLoaded.
    std::string GetErrorMessage(int result, const std::string& shownPath) const;

    // Turns bytes read from a file into Windows-1252 text as Load does: kLoaded, kUnreadable or
    // kNoPlace (with *refused set).
    static int Convert(const std::string& bytes, std::string& text, char32_t* refused);

private:
    int ReadBytes(const std::filesystem::path& path, std::string& bytes);

    std::string m_text;
    char32_t m_refused = 0;
};
