/*
 * Hands out equal blocks by advancing a pointer through a slab kept per block size. A used-up slab
 * is simply replaced, because its blocks now belong to their holders.
 */
#include "foundation/huge_page_slabs.h"

#include <cstdint>
#include <sys/mman.h>

void* CHugePageSlabs::Take(size_t nBytes)
{
    // Zero is tested first to avoid dividing by it. 4096 fits 512 times; 12288 leaves a remainder
    // and is mapped alone.
    if (nBytes == 0 || kSlabBytes % nBytes != 0)
        return MapAlone(nBytes);
    Slab& slab = SlabFor(nBytes);
    // Also true for a new entry, whose pointers are both null.
    if (slab.pNext == slab.pEnd) {
        char* fresh = MapSlab();
        if (!fresh)
            return MapAlone(nBytes);
        slab.pNext = fresh;
        slab.pEnd = fresh + kSlabBytes;
    }
    void* block = slab.pNext;
    slab.pNext += nBytes;
    return block;
}

void* CHugePageSlabs::MapAlone(size_t nBytes)
{
    void* block = ::mmap(nullptr, nBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1,
                         0);
    return block == MAP_FAILED ? nullptr : block;
}

void CHugePageSlabs::Release(void* block, size_t nBytes)
{
    ::munmap(block, nBytes);
}

CHugePageSlabs::Slab& CHugePageSlabs::SlabFor(size_t nBytes)
{
    for (Slab& slab : m_aSlabs) {
        if (slab.nBlockBytes == nBytes)
            return slab;
    }
    // Growing the vector invalidates references returned earlier.
    return m_aSlabs.emplace_back(Slab{nBytes, nullptr, nullptr});
}

// Maps twice the slab and trims both ends, so that what remains starts on a 2 MB boundary.
char* CHugePageSlabs::MapSlab()
{
    void* mapped =
        ::mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    char* const start = static_cast<char*>(mapped);
    const auto address = reinterpret_cast<uintptr_t>(start);
    // A start 0.5 MB past a boundary moves up 1.5 MB, leaving a 0.5 MB tail to trim; the outer
    // remainder keeps an aligned start in place.
    char* const slab = start + ((kSlabBytes - address % kSlabBytes) % kSlabBytes);
    if (slab != start)
        ::munmap(start, static_cast<size_t>(slab - start));
    char* const end = start + 2 * kSlabBytes;
    if (slab + kSlabBytes != end)
        ::munmap(slab + kSlabBytes, static_cast<size_t>(end - slab - kSlabBytes));
    ::madvise(slab, kSlabBytes, MADV_HUGEPAGE);
    return slab;
}
