#include "foundation/spare_text.h"

#include <cstdint>
#include <sys/mman.h>

CSpareText& CSpareText::Instance()
{
    static CSpareText* spare = new CSpareText; // outlives texts dropped at exit
    return *spare;
}

std::string CSpareText::Take(size_t nBytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_text.capacity() < nBytes || m_text.capacity() / kMaxWaste > nBytes)
        return {};
    std::string text = std::move(m_text);
    m_text = std::string();
    return text;
}

void CSpareText::Keep(std::string&& text)
{
    if (text.capacity() < kSmallest)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (text.capacity() > m_text.capacity())
        m_text = std::move(text);
}

void CSpareText::Release()
{
    std::string text;
    std::lock_guard<std::mutex> lock(m_mutex);
    text.swap(m_text);
}

#ifndef MADV_COLLAPSE
#define MADV_COLLAPSE 25 // older C library headers lack it; an older kernel refuses it
#endif

namespace {

constexpr size_t kSpareHugePage = size_t{2} << 20;
// What the allocator puts before a large block in its own mapping, and the most it leaves unused
// after it; a mapping of a whole number of huge pages starts on one.
constexpr size_t kSpareAllocatorBytes = 64;

// Asks for huge pages on the whole 2 MB pages of a buffer.
void AdviseHugePages(char* buffer, size_t size)
{
    const auto start = reinterpret_cast<uintptr_t>(buffer);
    // A large block of the allocator fills its mapping but for a few bytes at either end: the
    // windows that hold those bytes besides the buffer are advised too.
    constexpr uintptr_t kMask = ~uintptr_t{kSpareHugePage - 1};
    const uintptr_t first = (start - kSpareAllocatorBytes + kSpareHugePage - 1) & kMask;
    const uintptr_t last = (start + size + kSpareAllocatorBytes) & kMask;
    if (last <= first)
        return;
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    // The allocator wrote its header before the advice, so the first window holds a small page
    // already and would fault in small pages: it is made one huge page now.
    if (first < start)
        ::madvise(reinterpret_cast<void*>(first), kSpareHugePage, MADV_COLLAPSE);
}

} // namespace

void ReserveHugePages(std::string& text, size_t nBytes)
{
    if (nBytes <= text.capacity())
        return;
    // The room and its terminating NUL fill such a mapping but for the allocator's own bytes.
    const size_t nPages = (nBytes + kSpareAllocatorBytes + kSpareHugePage - 1) / kSpareHugePage;
    const size_t nRoom = nPages > 2 ? nPages * kSpareHugePage - kSpareAllocatorBytes : nBytes;
    std::string room;
    room.reserve(nRoom);
    AdviseHugePages(room.data(), room.capacity());
    room.assign(text);
    text.swap(room);
}
