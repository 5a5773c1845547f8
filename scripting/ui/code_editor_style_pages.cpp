#include "scripting/ui/code_editor_style_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <wx/stc/stc.h>

namespace {

// The control's document holds its text and its style bytes as two gap buffers side by side, of
// this shape. The layout is the control's own, not published: it is found by its values, and
// where none match nothing is given back.
struct SGapBuffer {
    char* body;
    int size;
    int lengthBody;
    int part1Length;
    int gapLength;
    int growSize;
};

// How far into the document object its buffers are looked for.
constexpr size_t kSearched = 256;

bool IsWhole(const SGapBuffer& buffer, int length)
{
    return buffer.body && buffer.lengthBody == length && buffer.size >= length &&
           buffer.gapLength == buffer.size - length && buffer.part1Length >= 0 && buffer.part1Length <= length;
}

// The style buffer's record: the one after the text's, which holds the text with its gap at the
// end. Null where none matches.
const unsigned char* FindStyleRecord(const unsigned char* document, const char* text, int length)
{
    for (size_t at = 0; at + 2 * sizeof(SGapBuffer) <= kSearched; at += alignof(SGapBuffer)) {
        SGapBuffer substance;
        std::memcpy(&substance, document + at, sizeof substance);
        if (substance.body != text || !IsWhole(substance, length) || substance.part1Length != length)
            continue;
        const unsigned char* record = document + at + sizeof substance;
        SGapBuffer style;
        std::memcpy(&style, record, sizeof style);
        return IsWhole(style, length) && style.body != text ? record : nullptr;
    }
    return nullptr;
}

SGapBuffer ReadRecord(const unsigned char* record)
{
    SGapBuffer buffer;
    std::memcpy(&buffer, record, sizeof buffer);
    return buffer;
}

// The control's style record now; null where it cannot be told. Puts the text's gap at its end,
// where the text's buffer is known by its values.
const unsigned char* StyleRecordOf(wxStyledTextCtrl& control)
{
    const int length = control.GetLength();
    const char* text = control.GetCharacterPointer();
    const auto* document = static_cast<const unsigned char*>(control.GetDocPointer());
    return text && document ? FindStyleRecord(document, text, length) : nullptr;
}

bool IsZeroPage(const char* page, size_t pageSize)
{
    const auto* words = reinterpret_cast<const uint64_t*>(page);
    for (size_t i = 0; i < pageSize / sizeof(uint64_t); ++i) {
        if (words[i] != 0)
            return false;
    }
    return true;
}

// Gives back each run of whole pages in [begin, end) that holds only zeros.
size_t ReleaseZeroPages(char* begin, char* end)
{
    const auto pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    auto* page = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(begin) + pageSize - 1) & ~(pageSize - 1));
    char* run = nullptr;
    size_t released = 0;
    const auto giveBack = [&](char* runEnd) {
        const auto bytes = static_cast<size_t>(runEnd - run);
        // Not gathered into huge pages again either, which would make every page of the run anew.
        if (run && ::madvise(run, bytes, MADV_NOHUGEPAGE) == 0 && ::madvise(run, bytes, MADV_DONTNEED) == 0)
            released += bytes;
        run = nullptr;
    };
    for (; page + pageSize <= end; page += pageSize) {
        if (!IsZeroPage(page, pageSize))
            giveBack(page);
        else if (!run)
            run = page;
    }
    giveBack(page);
    return released;
}

} // namespace

size_t CCodeEditorStylePages::ReleaseUnstyled(wxStyledTextCtrl& control, size_t from)
{
    const int length = control.GetLength();
    if (from >= static_cast<size_t>(length))
        return 0;
    const unsigned char* record = StyleRecordOf(control);
    if (!record)
        return 0;
    const SGapBuffer style = ReadRecord(record);
    // From the page that holds the byte at from (the bytes before it are the buffer's too) to the
    // text's end, or the buffer's where its gap is not at the end: the gap was never written.
    const size_t pageSize = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    const int end = style.part1Length == length ? length : style.size;
    return ReleaseZeroPages(style.body + (from - std::min(from, pageSize)), style.body + end);
}

void CCodeEditorStylePages::Track(wxStyledTextCtrl& control)
{
    m_pRecord = StyleRecordOf(control);
    if (m_pRecord)
        m_nGap = ReadRecord(m_pRecord).part1Length;
}

void CCodeEditorStylePages::Follow(const wxStyledTextCtrl& control)
{
    if (!m_pRecord)
        return;
    const SGapBuffer style = ReadRecord(m_pRecord);
    // The record is the document's for as long as the control lives; held to its values anyway.
    if (!IsWhole(style, control.GetLength())) {
        m_pRecord = nullptr;
        return;
    }
    const int from = std::min(m_nGap, style.part1Length);
    const int to = std::max(m_nGap, style.part1Length);
    m_nGap = style.part1Length;
    if (static_cast<size_t>(to - from) < kWorthIt)
        return;
    // The bytes between the two places moved across the gap.
    ReleaseZeroPages(style.body + from, style.body + std::min(style.size, to + style.gapLength));
}
