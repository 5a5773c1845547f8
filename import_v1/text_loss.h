#pragma once
// What the texts of one version-1.0 record lost on their way into Windows-1252, as the archive
// reports it while the record is read: each text that lost characters, with its form as written.
// Byte texts come in through the code page of their language (see ByteTextDecoderOf), so a
// Russian text loses its Cyrillic letters here instead of coming in as Western letters.
#include "foundation/archive.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace v1 {

struct SLostText {
    // The text as written, in UTF-16, and as read.
    std::u16string m_strOriginal;
    std::string m_strRead;
    size_t m_nLost = 0;
    // A password: its warning names the field and never shows the text.
    bool m_bSecret = false;
};

struct STextLoss {
    std::vector<SLostText> m_aTexts;

    size_t LostCharacters() const;
    // Marks the texts lost by the field holding value (as read) secret; call after reading.
    void MarkSecret(const std::string& value);
};

// Collects what the texts read while it lives lose (nothing when the archive stores). Scopes
// nest: a record read inside another reports its own texts only.
class CTextLossScope {
public:
    CTextLossScope(CArchive& ar, STextLoss& loss);
    ~CTextLossScope();
    CTextLossScope(const CTextLossScope&) = delete;
    CTextLossScope& operator=(const CTextLossScope&) = delete;

private:
    CArchive& m_ar;
    CArchive::LostTextSink m_outer;
};

// Reads the byte texts of its lifetime through the code page (Windows-1252: as they are), then
// gives the archive back the decoder it had.
class CByteTextCodePageScope {
public:
    CByteTextCodePageScope(CArchive& ar, uint32_t codePage);
    ~CByteTextCodePageScope();
    CByteTextCodePageScope(const CByteTextCodePageScope&) = delete;
    CByteTextCodePageScope& operator=(const CByteTextCodePageScope&) = delete;

private:
    CArchive& m_ar;
    CArchive::ByteTextDecoder m_outer;
};

constexpr uint32_t kWesternCodePage = 1252;

// The ANSI code page of a language by its language id (the primary language in its low ten
// bits), as Windows assigns them; 1252 for the languages of Western Europe and for ids it does
// not know.
uint32_t AnsiCodePageOfLanguage(uint32_t languageId);

// The decoder of byte texts written in the code page; none for Windows-1252 or a code page this
// system cannot convert. A byte sequence the code page does not define becomes U+FFFD.
CArchive::ByteTextDecoder ByteTextDecoderOf(uint32_t codePage);

// The text as a Windows-1252 log can show it: the characters the code page lacks as <U+XXXX>
// (a form that stays clear beside the backslashes of paths), cut after maxCharacters with "...".
std::string EscapedText(std::u16string_view text, size_t maxCharacters);

} // namespace v1
