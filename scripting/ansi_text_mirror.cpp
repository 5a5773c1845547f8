#include "scripting/ansi_text_mirror.h"

#include "platform/ansi_text.h"

#include <algorithm>
#include <array>
#include <new>

namespace {

bool IsHigh(char c)
{
    return static_cast<unsigned char>(c) >= 0x80;
}

size_t CountHigh(std::string_view text)
{
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), IsHigh));
}

} // namespace

size_t CAnsiTextMirror::Utf8LengthOf(char ansi)
{
    static const std::array<unsigned char, 256> lengths = [] {
        std::array<unsigned char, 256> table{};
        for (size_t i = 0; i < table.size(); ++i) {
            const char16_t unit = AnsiToUtf16(static_cast<char>(i));
            table[i] = unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        }
        return table;
    }();
    return lengths[static_cast<unsigned char>(ansi)];
}

size_t CAnsiTextMirror::Utf8SizeOf(std::string_view ansi)
{
    size_t size = 0;
    for (const char c : ansi)
        size += Utf8LengthOf(c);
    return size;
}

void CAnsiTextMirror::Attach(CSharedText* text)
{
    m_pText = text;
    Reset();
}

void CAnsiTextMirror::Reset()
{
    m_nHighBytes = m_pText ? CountHigh(m_pText->Get()) : 0;
    m_nAnchorPosition = 0;
    m_nAnchorOffset = 0;
}

void CAnsiTextMirror::MoveAnchorTo(size_t utf8Position)
{
    const std::string& text = m_pText->Get();
    while (m_nAnchorPosition < utf8Position && m_nAnchorOffset < text.size())
        m_nAnchorPosition += Utf8LengthOf(text[m_nAnchorOffset++]);
    while (m_nAnchorPosition > utf8Position && m_nAnchorOffset > 0)
        m_nAnchorPosition -= Utf8LengthOf(text[--m_nAnchorOffset]);
}

size_t CAnsiTextMirror::OffsetOf(size_t utf8Position)
{
    if (!m_pText)
        return 0;
    if (m_nHighBytes == 0)
        return std::min(utf8Position, m_pText->size());
    // From the start when that is nearer than the last place looked up.
    if (utf8Position < m_nAnchorPosition && utf8Position < m_nAnchorPosition - utf8Position) {
        m_nAnchorPosition = 0;
        m_nAnchorOffset = 0;
    }
    MoveAnchorTo(utf8Position);
    return m_nAnchorOffset;
}

void CAnsiTextMirror::Insert(size_t utf8Position, std::string_view ansi)
{
    if (!m_pText || ansi.empty())
        return;
    const size_t offset = OffsetOf(utf8Position);
    m_pText->Edit().insert(offset, ansi);
    KeepRoomAfter(ansi.size());
    const size_t high = CountHigh(ansi);
    m_nHighBytes += high;
    // The anchor goes behind the insert, where the caret is and the next key goes: a long insert
    // (a paste) is measured here, once, and not walked again by the key after it.
    m_nAnchorPosition = utf8Position + (high == 0 ? ansi.size() : Utf8SizeOf(ansi));
    m_nAnchorOffset = offset + ansi.size();
}

void CAnsiTextMirror::InsertTaken(size_t utf8Position, std::string&& ansi)
{
    if (!m_pText || !m_pText->Get().empty()) {
        Insert(utf8Position, std::string_view(ansi));
        return;
    }
    m_nHighBytes = CountHigh(ansi);
    const size_t inserted = ansi.size();
    // Behind the insert, as Insert leaves it.
    m_nAnchorPosition = m_nHighBytes == 0 ? inserted : Utf8SizeOf(ansi);
    m_nAnchorOffset = inserted;
    m_pText->Edit() = std::move(ansi);
    KeepRoomAfter(inserted);
}

void CAnsiTextMirror::PrepareChange(size_t bytes)
{
    if (!m_pText)
        return;
    std::string& text = m_pText->Edit();
    if (text.capacity() - text.size() < bytes)
        text.reserve(text.size() + bytes);
}

// The text is this holder's own after the insert that calls it: Edit copies nothing.
void CAnsiTextMirror::KeepRoomAfter(size_t inserted)
{
    if (inserted < kRoomAfterLargeInsert)
        return;
    std::string& text = m_pText->Edit();
    if (text.capacity() - text.size() >= kRoomAfterLargeInsert)
        return;
    // Room is a help, not a need: without the memory for it the text stays as it is.
    try {
        text.reserve(text.size() + kRoomAfterLargeInsert);
    } catch (const std::bad_alloc&) {
    }
}

void CAnsiTextMirror::Erase(size_t utf8Position, size_t utf8Length)
{
    if (!m_pText || utf8Length == 0)
        return;
    const size_t offset = OffsetOf(utf8Position);
    std::string& text = m_pText->Edit();
    size_t end = offset;
    for (size_t consumed = 0; consumed < utf8Length && end < text.size(); ++end)
        consumed += Utf8LengthOf(text[end]);
    m_nHighBytes -= CountHigh(std::string_view(text).substr(offset, end - offset));
    text.erase(offset, end - offset);
    m_nAnchorPosition = utf8Position;
    m_nAnchorOffset = offset;
}
