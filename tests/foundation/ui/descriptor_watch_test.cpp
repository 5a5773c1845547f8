#include "foundation/ui/descriptor_watch.h"

#include "tests/support/ui/ui_test_support.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

// The loop calls back once the descriptor has something to read, and no more after the watch
// is gone.
TEST(DescriptorWatch, CallsBackWhenTheDescriptorTurnsReadable)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
    int calls = 0;
    char byte = 1;
    {
        const CDescriptorWatch watch(ends[0], [&] {
            ++calls;
            while (::read(ends[0], &byte, 1) > 0) {
            }
        });
        UiTest::WaitForQueuedEvents();
        EXPECT_EQ(calls, 0);
        ASSERT_EQ(::write(ends[1], &byte, 1), 1);
        EXPECT_TRUE(UiTest::WaitFor([&] { return calls == 1; }));
    }
    ASSERT_EQ(::write(ends[1], &byte, 1), 1);
    UiTest::WaitForQueuedEvents();
    EXPECT_EQ(calls, 1);
    ::close(ends[0]);
    ::close(ends[1]);
}
