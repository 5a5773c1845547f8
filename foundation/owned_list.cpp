#include "foundation/owned_list.h"

#include <atomic>

uint64_t NewOwnedListStamp()
{
    // Lists are made and changed on workers too (a build's copies, a project read ahead).
    static std::atomic<uint64_t> s_nStamps{0};
    return s_nStamps.fetch_add(1, std::memory_order_relaxed) + 1;
}
