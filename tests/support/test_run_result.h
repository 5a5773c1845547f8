#pragma once
// The exit status of a test program: GoogleTest's, except that a run whose tests all passed but
// some skipped ends with kSkippedRunExitCode, which CTest is told means "skipped" (SKIP_RETURN_CODE).
// A skip thus never shows as a pass, and a failure is never hidden by a skip, as a pattern matched
// in the output would hide it.
#include <gtest/gtest.h>

inline constexpr int kSkippedRunExitCode = 77;

inline int TestRunExitCode(int result)
{
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    if (result == 0 && run.Passed() && run.skipped_test_count() > 0)
        return kSkippedRunExitCode;
    return result;
}
