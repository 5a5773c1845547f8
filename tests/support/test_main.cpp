// main() of the test programs without windows: the run gets a home and XDG folders of its own, and
// a run with skipped tests ends with the status that says so.
#include "tests/support/isolated_home.h"
#include "tests/support/test_run_result.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    const CIsolatedHome home;
    return TestRunExitCode(RUN_ALL_TESTS());
}
