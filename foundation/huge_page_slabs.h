#pragma once
// Blocks of one size carved in turn from 2 MB-aligned anonymous mappings advised for huge pages:
// filling a slab then costs one page fault instead of 512 where the kernel grants huge pages on
// request. Each block is its own to release: it is unmapped alone, and a slab is gone once all
// its blocks are. A size that does not divide a slab gets a mapping of its own, as a slab's
// unused tail could be released with no block. Not locked: the caller serialises.
#include <cstddef>
#include <vector>

class CHugePageSlabs {
public:
    static constexpr size_t kSlabBytes = size_t{2} << 20;

    // A fresh block of nBytes (a multiple of the page size); null when memory runs out.
    void* Take(size_t nBytes);
    // Unmaps a block taken from Take.
    static void Release(void* block, size_t nBytes);

private:
    struct Slab {
        size_t nBlockBytes = 0;
        char* pNext = nullptr; // the next block not handed out yet
        char* pEnd = nullptr;
    };
    Slab& SlabFor(size_t nBytes);
    static char* MapSlab();
    static void* MapAlone(size_t nBytes);

    std::vector<Slab> m_aSlabs; // the slab being carved for each block size
};
