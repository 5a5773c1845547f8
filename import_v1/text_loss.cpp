/*
 * Tracks what is lost when version-1.0 texts are brought into Windows-1252. The two scopes hook
 * into a loading archive, one collecting the reported losses and one decoding byte texts through a
 * code page, and each puts back the hook it found. Because they restore in their destructors,
 * scopes on one archive must end in reverse order of creation. The rest picks a language's code
 * page, builds its decoder and makes lost texts printable.
 */
#include "import_v1/text_loss.h"

#include "platform/ansi_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

namespace v1 {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// One converter for one decoding; iconv keeps state between calls.
std::u16string Decode(const std::string& codePageName, std::string_view bytes)
{
    // Naming the byte order keeps iconv from adding a byte order mark and fits the low-byte-first
    // assembly below.
    iconv_t cd = iconv_open("UTF-16LE", codePageName.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::u16string(bytes.size(), kReplacement);
    std::unique_ptr<void, int (*)(iconv_t)> closer(cd, iconv_close);
    std::u16string out;
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char block[256];
        char* at = block;
        size_t outLeft = sizeof block;
        const size_t result = iconv(cd, &in, &inLeft, &at, &outLeft);
        // Taken over before the result is checked, because a call that stops at a bad sequence may
        // already have converted the bytes before it.
        for (char* unit = block; unit + 1 < at; unit += 2)
            out += static_cast<char16_t>(static_cast<unsigned char>(unit[0]) | static_cast<unsigned char>(unit[1]) << 8);
        // E2BIG only means the block is full; the next round goes on with the remaining input.
        if (result != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // An undefined or cut-off sequence: one replacement character, and on past its byte.
        out += kReplacement;
        ++in;
        --inLeft;
    }
    return out;
}

} // namespace

size_t STextLoss::LostCharacters() const
{
    size_t lost = 0;
    for (const SLostText& text : m_aTexts)
        lost += text.m_nLost;
    return lost;
}

void STextLoss::MarkSecret(const std::string& value)
{
    // Without this an empty password would mark each text that was read as empty.
    if (value.empty())
        return;
    for (SLostText& text : m_aTexts) {
        // The match is by value, so another field's text that reads the same is marked too.
        if (text.m_strRead == value)
            text.m_bSecret = true;
    }
}

CTextLossScope::CTextLossScope(CArchive& ar, STextLoss& loss) : m_ar(ar), m_outer(ar.GetLostTextSink())
{
    if (!ar.IsLoading())
        return;
    loss.m_aTexts.clear();
    // The sink holds loss by reference, so loss must outlive the scope.
    ar.SetLostTextSink([&loss](std::u16string_view original, std::string_view read, size_t lost) {
        loss.m_aTexts.push_back({std::u16string(original), std::string(read), lost, false});
    });
}

CTextLossScope::~CTextLossScope()
{
    // The constructor replaced the sink only for a loading archive, so only then is there one to
    // put back.
    if (m_ar.IsLoading())
        m_ar.SetLostTextSink(std::move(m_outer));
}

CByteTextCodePageScope::CByteTextCodePageScope(CArchive& ar, uint32_t codePage)
    : m_ar(ar), m_outer(ar.GetByteTextDecoder())
{
    // An archive that keeps byte texts as stored retains its decoder; the destructor then just
    // sets the same one again.
    if (ar.IsLoading() && !ar.KeepsByteTextsAsStored())
        ar.SetByteTextDecoder(ByteTextDecoderOf(codePage));
}

CByteTextCodePageScope::~CByteTextCodePageScope()
{
    if (m_ar.IsLoading())
        m_ar.SetByteTextDecoder(std::move(m_outer));
}

uint32_t AnsiCodePageOfLanguage(uint32_t languageId)
{
    static const std::pair<uint32_t, uint32_t> kCodePages[] = {
        {0x01, 1256}, {0x02, 1251}, {0x04, 936},  {0x05, 1250}, {0x08, 1253}, {0x0D, 1255}, {0x0E, 1250},
        {0x11, 932},  {0x12, 949},  {0x15, 1250}, {0x18, 1250}, {0x19, 1251}, {0x1A, 1250}, {0x1B, 1250},
        {0x1C, 1250}, {0x1E, 874},  {0x1F, 1254}, {0x20, 1256}, {0x22, 1251}, {0x23, 1251}, {0x24, 1250},
        {0x25, 1257}, {0x26, 1257}, {0x27, 1257}, {0x29, 1256}, {0x2A, 1258}, {0x2F, 1251},
    };
    // The bits above the low ten hold the sublanguage: 0x0419 gives 0x19 and so 1251.
    const uint32_t primaryLanguage = languageId & 0x3FF;
    for (const auto& [language, codePage] : kCodePages) {
        if (language == primaryLanguage)
            return codePage;
    }
    return kWesternCodePage;
}

CArchive::ByteTextDecoder ByteTextDecoderOf(uint32_t codePage)
{
    if (codePage == kWesternCodePage)
        return {};
    std::string name = "CP" + std::to_string(codePage);
    // Opened only to learn whether the conversion exists. Without the probe, Decode would turn
    // each byte of an unsupported code page into U+FFFD.
    iconv_t probe = iconv_open("UTF-16LE", name.c_str());
    if (probe == reinterpret_cast<iconv_t>(-1))
        return {};
    iconv_close(probe);
    return [name](std::string_view bytes) { return Decode(name, bytes); };
}

std::string EscapedText(std::u16string_view text, size_t maxCharacters)
{
    std::string out;
    size_t shown = 0;
    for (size_t i = 0; i < text.size(); ++i, ++shown) {
        // Checked before a character is added, so a text of exactly maxCharacters gets no "...".
        // An escape counts as one character, whatever its length.
        if (shown == maxCharacters)
            return out + "...";
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        const char ansi = code < 0x10000 ? Utf16ToAnsi(static_cast<char16_t>(code)) : '?';
        // A "?" stands for a character without a Windows-1252 form, unless the text really has a
        // question mark there.
        if (ansi != '?' || code == U'?') {
            out += ansi;
            continue;
        }
        char escape[16];
        std::snprintf(escape, sizeof escape, "<U+%04X>", static_cast<unsigned>(code));
        out += escape;
    }
    return out;
}

} // namespace v1
