#pragma once
// What the texts of one version-1.0 record lost on their way into Windows-1252, as the archive
// counts it while the record is read: the characters the code page could not hold, and the bytes
// at 0x80 and above of byte texts, which come in wrong when the text was written in another code
// page (a project made on a Japanese system).
#include <cstddef>
#include <cstdint>
#include <string_view>

class CArchive;

namespace v1 {

struct STextLoss {
    size_t m_nLostCharacters = 0;
    size_t m_nHighBytes = 0;

    // The characters lost by a text of a language whose ANSI code page is codePage: those the
    // archive counted, or, for a code page other than Windows-1252 whose bytes came in as they
    // were, every character written with bytes at 0x80 and above.
    size_t LostCharacters(std::string_view text, uint32_t codePage) const;
};

// Records what the texts read while it lives lose (nothing when the archive stores).
class CTextLossScope {
public:
    CTextLossScope(const CArchive& ar, STextLoss& loss);
    ~CTextLossScope();
    CTextLossScope(const CTextLossScope&) = delete;
    CTextLossScope& operator=(const CTextLossScope&) = delete;

private:
    const CArchive& m_ar;
    STextLoss& m_loss;
    size_t m_nLostBefore;
    size_t m_nHighBefore;
};

// The ANSI code page of a language by its primary language id, as Windows assigns them;
// 1252 for the languages of Western Europe and for ids it does not know.
uint32_t AnsiCodePageOfLanguage(uint32_t primaryLanguage);

// The characters a text in that code page writes with bytes at 0x80 and above; a lead byte of
// the double-byte code pages (932, 936, 949, 950) takes the byte after it along.
size_t CountHighCharacters(std::string_view text, uint32_t codePage);

} // namespace v1
