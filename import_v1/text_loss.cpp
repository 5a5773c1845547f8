#include "import_v1/text_loss.h"

#include "foundation/archive.h"

#include <algorithm>

namespace v1 {

namespace {

constexpr uint32_t kWestern = 1252;

bool IsDoubleByteLead(unsigned char byte, uint32_t codePage)
{
    switch (codePage) {
    case 932:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
        return byte >= 0x81 && byte <= 0xFE;
    default:
        return false;
    }
}

} // namespace

size_t STextLoss::LostCharacters(std::string_view text, uint32_t codePage) const
{
    if (codePage == kWestern || m_nHighBytes == 0)
        return m_nLostCharacters;
    return std::max(m_nLostCharacters, CountHighCharacters(text, codePage));
}

CTextLossScope::CTextLossScope(const CArchive& ar, STextLoss& loss)
    : m_ar(ar), m_loss(loss), m_nLostBefore(ar.GetLostCharacterCount()), m_nHighBefore(ar.GetHighByteCount())
{
}

CTextLossScope::~CTextLossScope()
{
    if (!m_ar.IsLoading())
        return;
    m_loss.m_nLostCharacters = m_ar.GetLostCharacterCount() - m_nLostBefore;
    m_loss.m_nHighBytes = m_ar.GetHighByteCount() - m_nHighBefore;
}

uint32_t AnsiCodePageOfLanguage(uint32_t primaryLanguage)
{
    static const std::pair<uint32_t, uint32_t> kCodePages[] = {
        {0x01, 1256}, {0x02, 1251}, {0x04, 936},  {0x05, 1250}, {0x08, 1253}, {0x0D, 1255}, {0x0E, 1250},
        {0x11, 932},  {0x12, 949},  {0x15, 1250}, {0x18, 1250}, {0x19, 1251}, {0x1A, 1250}, {0x1B, 1250},
        {0x1C, 1250}, {0x1E, 874},  {0x1F, 1254}, {0x20, 1256}, {0x22, 1251}, {0x23, 1251}, {0x24, 1250},
        {0x25, 1257}, {0x26, 1257}, {0x27, 1257}, {0x29, 1256}, {0x2A, 1258}, {0x2F, 1251},
    };
    for (const auto& [language, codePage] : kCodePages) {
        if (language == primaryLanguage)
            return codePage;
    }
    return kWestern;
}

size_t CountHighCharacters(std::string_view text, uint32_t codePage)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80)
            continue;
        ++count;
        if (IsDoubleByteLead(byte, codePage))
            ++i;
    }
    return count;
}

} // namespace v1
