#include "foundation/display_presence.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

// An empty variable names no display: a shell that blanks DISPLAY must not let GTK start.
TEST(DisplayPresence, EitherVariableWithAValueIsADisplay)
{
    struct Row {
        const char* x11;
        const char* wayland;
        bool expected;
    };
    const Row rows[] = {
        {nullptr, nullptr, false}, {"", "", false},          {":0", nullptr, true},
        {nullptr, "wayland-0", true}, {"", "wayland-0", true}, {":1", "", true},
    };
    for (const Row& row : rows) {
        CScopedEnv x11("DISPLAY", row.x11);
        CScopedEnv wayland("WAYLAND_DISPLAY", row.wayland);
        EXPECT_EQ(HasDisplay(), row.expected)
            << "DISPLAY=" << (row.x11 ? row.x11 : "(unset)")
            << " WAYLAND_DISPLAY=" << (row.wayland ? row.wayland : "(unset)");
    }
}
