// The document's end needs no memory: it runs while a lack of memory unwinds the stack too, where
// a destructor that allocates ends the program (the build's "Out of memory" error never shown).
#include "design_doc_fixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

#if defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

// This process's address space, in bytes; 0 when it cannot be read.
rlim_t AddressSpaceInUse()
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

class DesignDocMemoryTest : public DesignDocTest {};

TEST_F(DesignDocMemoryTest, TheDocumentsEndNeedsNoMemory)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    // A program folder whose client runtime (read for the build settings' defaults) is larger
    // than what is left under the limit.
    Write("prog/Data/rtdata.dat", "");
    std::filesystem::resize_file(P("prog/Data/rtdata.dat"), 256u << 20);
    m_doc->m_strProgramFolder = P("prog");
    // In a child: the limit leaves 64 MiB above what the process holds now.
    const auto endUnderLimit = [this] {
        const rlimit limit{AddressSpaceInUse() + (64u << 20), RLIM_INFINITY};
        if (limit.rlim_cur == 64u << 20 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            std::_Exit(2);
        m_doc.reset();
        std::_Exit(0);
    };
    EXPECT_EXIT(endUnderLimit(), ::testing::ExitedWithCode(0), "");
}

} // namespace
