#pragma once
// Cross-checks with outside programs (unzip, osslsigncode, a C compiler, ...). The install script
// provides every one of them, so where tools are required (CI, or RV_REQUIRE_TOOLS set) a missing
// one fails the test; elsewhere the test is reported as skipped, never as passed.
//
//     if (!fs::exists("/usr/bin/unzip"))
//         RV_MISSING_TOOL() << "unzip is not installed";
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

inline bool OutsideToolsRequired()
{
    for (const char* name : {"CI", "RV_REQUIRE_TOOLS"}) {
        const char* value = std::getenv(name);
        if (value && *value && std::string_view(value) != "0" && std::string_view(value) != "false")
            return true;
    }
    return false;
}

inline ::testing::TestPartResult::Type MissingToolResult()
{
    return OutsideToolsRequired() ? ::testing::TestPartResult::kFatalFailure
                                  : ::testing::TestPartResult::kSkip;
}

// Ends the calling function as GTEST_SKIP or FAIL does, the message streamed after it.
#define RV_MISSING_TOOL() return GTEST_MESSAGE_("Outside tool missing: ", MissingToolResult())
