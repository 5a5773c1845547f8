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
    text.clear();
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

void AdviseHugePages(char* buffer, size_t size)
{
    constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
    const auto start = reinterpret_cast<uintptr_t>(buffer);
    const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t last = (start + size) & ~(kHugePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}
