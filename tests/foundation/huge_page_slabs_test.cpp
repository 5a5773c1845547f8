/*
 * Checks where the slab allocator places its blocks and when it gives their memory back, by asking
 * the kernel instead of the allocator. mincore tells whether pages are mapped, and
 * /proc/self/smaps shows the flags of a mapping. Blocks that fill a slab are taken first, then
 * released one by one while the neighbours are checked. Release is static and gets the size from
 * the caller, so the tests pass the same size as to Take.
 */
#include "foundation/huge_page_slabs.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr size_t kRecordBlock = 32 * 1024;

// Whether every page of the range is mapped (mincore fails with ENOMEM on any unmapped page).
bool IsMapped(const void* start, size_t nBytes)
{
    // mincore writes one byte per page. The extra element covers a last page that is only partly
    // in the range. The start must lie on a page boundary, or the call fails for another reason.
    std::vector<unsigned char> pages(nBytes / static_cast<size_t>(::getpagesize()) + 1);
    return ::mincore(const_cast<void*>(start), nBytes, pages.data()) == 0;
}

bool IsUnmapped(const void* start, size_t nBytes)
{
    // Each page is asked for alone, because mincore on the whole range would also fail if just one
    // page were unmapped. errno is read only after a failed call, when it is meaningful.
    for (size_t at = 0; at < nBytes; at += static_cast<size_t>(::getpagesize())) {
        if (IsMapped(static_cast<const char*>(start) + at, 1) || errno != ENOMEM)
            return false;
    }
    return true;
}

// The VmFlags line of the mapping that holds address, from /proc/self/smaps.
std::string MappingFlags(const void* address)
{
    const auto at = reinterpret_cast<uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool bInside = false;
    for (std::string line; std::getline(smaps, line);) {
        uintptr_t start = 0;
        uintptr_t end = 0;
        // Header lines of smaps begin with an address range and have their first colon in the
        // device number, after the first space. In field lines such as VmFlags the colon comes
        // before the first space, so they cannot be taken for a header.
        if (std::sscanf(line.c_str(), "%lx-%lx ", &start, &end) == 2 && line.find(':') > line.find(' '))
            bInside = start <= at && at < end;
        else if (bInside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    return {};
}

} // namespace

TEST(HugePageSlabs, BlocksFillAnAlignedSlabAdvisedForHugePages)
{
    CHugePageSlabs slabs;
    const size_t nPerSlab = CHugePageSlabs::kSlabBytes / kRecordBlock;
    std::vector<char*> blocks;
    for (size_t i = 0; i < nPerSlab; ++i)
        blocks.push_back(static_cast<char*>(slabs.Take(kRecordBlock)));
    ASSERT_NE(blocks[0], nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks[0]) % CHugePageSlabs::kSlabBytes, 0u);
    for (size_t i = 1; i < nPerSlab; ++i)
        ASSERT_EQ(blocks[i], blocks[0] + i * kRecordBlock);
    for (char* block : blocks)
        std::memset(block, 0x5A, kRecordBlock);
    // Without transparent huge page support in the kernel there is no flag to look for. The flag
    // hg marks a mapping advised with MADV_HUGEPAGE.
    if (std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled")) {
        EXPECT_NE(MappingFlags(blocks[0]).find(" hg"), std::string::npos) << MappingFlags(blocks[0]);
    }

    // The next block starts a slab of its own.
    char* next = static_cast<char*>(slabs.Take(kRecordBlock));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(next) % CHugePageSlabs::kSlabBytes, 0u);
    CHugePageSlabs::Release(next, kRecordBlock);
    EXPECT_TRUE(IsUnmapped(next, kRecordBlock));

    // A block released is unmapped whole, its neighbours keep their bytes, and the slab is gone
    // with its last block.
    CHugePageSlabs::Release(blocks[1], kRecordBlock);
    EXPECT_TRUE(IsUnmapped(blocks[1], kRecordBlock));
    EXPECT_TRUE(IsMapped(blocks[0], kRecordBlock));
    EXPECT_EQ(blocks[2][kRecordBlock - 1], 0x5A);
    // Block 1 has already been released above and must not be released twice.
    for (size_t i = 0; i < nPerSlab; ++i) {
        if (i != 1)
            CHugePageSlabs::Release(blocks[i], kRecordBlock);
    }
    EXPECT_TRUE(IsUnmapped(blocks[0], CHugePageSlabs::kSlabBytes));
}

TEST(HugePageSlabs, ASizeThatDoesNotDivideASlabIsMappedAlone)
{
    CHugePageSlabs slabs;
    constexpr size_t kLinksBlock = 12 * 1024;
    char* block = static_cast<char*>(slabs.Take(kLinksBlock));
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, kLinksBlock);
    CHugePageSlabs::Release(block, kLinksBlock);
    EXPECT_TRUE(IsUnmapped(block, kLinksBlock));
}
