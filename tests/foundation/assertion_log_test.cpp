// The assertion log: one line per assertion, to stderr and to the end of the file, and never a
// reason for the program to stop.
#include "foundation/assertion_log.h"
#include "tests/support/scratch_folder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using SAssertion = CAssertionLog::SAssertion;

TEST(AssertionLog, LineNamesPlaceConditionAndMessage)
{
    struct SCase {
        SAssertion assertion;
        const char* expected;
    };
    const SCase cases[] = {
        {{"src/menu.cpp", 42, "Append", "id < 0x8000", "invalid itemid value"},
         "T src/menu.cpp:42 in Append(): assertion \"id < 0x8000\" failed: invalid itemid value"},
        {{"a.cpp", 7, "", "p != nullptr", ""}, "T a.cpp:7: assertion \"p != nullptr\" failed"},
        {{"a.cpp", 7, "Paint", "ok", "first\nsecond\r\n"},
         "T a.cpp:7 in Paint(): assertion \"ok\" failed: first second  "},
        {{"a.cpp", 0, "F", "\"Assert failure\"", "caf\xC3\xA9"},
         "T a.cpp:0 in F(): assertion \"\"Assert failure\"\" failed: caf\xC3\xA9"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CAssertionLog::LineOf(c.assertion, "T"), c.expected);
}

TEST(AssertionLog, RecordAppendsToTheFileInAFolderItMakesAndWritesStderr)
{
    const CScratchFolder scratch("assertion-log");
    // Nothing in the test creates "state" or "Ravolin", so both levels are left to the log.
    const CAssertionLog log(scratch.Path() / "state" / "Ravolin");
    EXPECT_EQ(log.GetPath(), scratch.Path() / "state" / "Ravolin" / "assertions.log");
    testing::internal::CaptureStderr();
    log.Record({"one.cpp", 1, "F", "a", "first"});
    log.Record({"two.cpp", 2, "G", "b", "second"});
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string file = scratch.Read("state/Ravolin/assertions.log");
    EXPECT_EQ(err, file);
    // The search starts at the source place because the text Record puts before it is not fixed
    // here.
    const size_t first = file.find("one.cpp:1 in F(): assertion \"a\" failed: first\n");
    const size_t second = file.find("two.cpp:2 in G(): assertion \"b\" failed: second\n");
    // These must stop the test: npos is the largest size_t, so a missing second line would
    // otherwise satisfy the order check below.
    ASSERT_NE(first, std::string::npos) << file;
    ASSERT_NE(second, std::string::npos) << file;
    EXPECT_LT(first, second);
    // Two newlines for two records rule out extra lines, which the searches above would miss.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 2);
}

TEST(AssertionLog, UnwritableFileIsToldOnStderrAndTheCallerGoesOn)
{
    const CScratchFolder scratch("assertion-log");
    // A file where the folder should be: neither the folder nor the log can be made.
    scratch.Write("state", "not a folder");
    const CAssertionLog log(scratch.Path() / "state");
    testing::internal::CaptureStderr();
    log.Record({"one.cpp", 1, "F", "a", "first"});
    const std::string err = testing::internal::GetCapturedStderr();
    // The assertion itself must still reach stderr when the file cannot take it.
    EXPECT_NE(err.find("one.cpp:1 in F(): assertion \"a\" failed: first\n"), std::string::npos) << err;
    EXPECT_NE(err.find("could not be added to " + log.GetPath().string()), std::string::npos) << err;
    // The file in the way keeps its content: it is neither replaced nor appended to.
    EXPECT_EQ(scratch.Read("state"), "not a folder");
}

} // namespace
