// The conversion of another program's pasted text, which runs on a worker for a large text: out of
// memory there ends the paste, never the program.
#include "scripting/ui/foreign_paste.h"
#include "tests/support/address_space_limit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(ForeignPaste, RunningOutOfMemoryConvertingGivesNoTextAndSaysSo)
{
    const CForeignPaste::SConverted small = CForeignPaste::Convert("a = 1\nb = 2");
    ASSERT_TRUE(small.pasted.has_value());
    EXPECT_FALSE(small.bOutOfMemory);
    if (CAddressSpaceLimit::kUnusable)
        GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
    const std::string large(64u << 20, 'a');
    const auto underLimit = [&] {
        CAddressSpaceLimit limit(16u << 20);
        if (!limit.IsSet())
            std::_Exit(2);
        const CForeignPaste::SConverted converted = CForeignPaste::Convert(large);
        std::_Exit(converted.bOutOfMemory && !converted.pasted ? 0 : 3);
    };
    EXPECT_EXIT(underLimit(), ::testing::ExitedWithCode(0), "");
}
