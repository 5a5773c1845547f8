#pragma once
// While the object lives, this process may map at most a given number of bytes beyond what it maps
// now: allocations past that fail (std::bad_alloc), as when memory runs out. Set only in a child
// (a death test): the parent's threads and allocator would see the limit too.
#include "foundation/spare_text.h"

#include <malloc.h>
#include <sys/resource.h>

#include <cstdlib>

#include <fstream>
#include <string>

class CAddressSpaceLimit {
public:
#if defined(__has_feature)
    // The sanitizers reserve more address space than any limit leaves.
    static constexpr bool kUnusable = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
    static constexpr bool kUnusable = false;
#endif

    explicit CAddressSpaceLimit(rlim_t spare)
    {
        // Given back first, it would come on top of the spare as the free heap would.
        CSpareText::Instance().Release();
        TakeFreeHeap();
        ::getrlimit(RLIMIT_AS, &m_old);
        const rlim_t used = InUse();
        rlimit limit = m_old;
        limit.rlim_cur = used + spare;
        m_bSet = used > 0 && ::setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~CAddressSpaceLimit() { Lift(); }
    CAddressSpaceLimit(const CAddressSpaceLimit&) = delete;
    CAddressSpaceLimit& operator=(const CAddressSpaceLimit&) = delete;

    bool IsSet() const { return m_bSet; }
    // The limit as before the object.
    bool Lift() { return !m_bSet || ::setrlimit(RLIMIT_AS, &m_old) == 0; }

    // This process's address space, in bytes; 0 when it cannot be read.
    static rlim_t InUse()
    {
        std::ifstream status("/proc/self/status");
        std::string word;
        while (status >> word) {
            if (word == "VmSize:") {
                rlim_t kilobytes = 0;
                status >> kilobytes;
                return kilobytes * 1024;
            }
        }
        return 0;
    }

private:
    // Memory the allocator holds free (what earlier steps freed) would come on top of the spare:
    // it is taken, never to be given back, so that the spare is all there is.
    static void TakeFreeHeap()
    {
        constexpr size_t kBlock = 4096 - 2 * sizeof(size_t);
        for (size_t free = ::mallinfo2().fordblks; free >= 4096; free -= 4096) {
            if (!std::malloc(kBlock))
                return;
        }
    }

    rlimit m_old{};
    bool m_bSet = false;
};
