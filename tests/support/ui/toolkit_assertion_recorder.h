#pragma once
// Toolkit assertions in the window tests: each one is recorded with its place and text and fails
// the test that is running, instead of opening the toolkit's message box (which would stop the run
// until someone answers it).
#include <string>
#include <vector>

namespace UiTest {

struct ToolkitAssertion {
    std::string file;
    int line = 0;
    std::string function;
    std::string condition;
    std::string message;
};

// Makes the recorder the toolkit's assertion handler, for the rest of the run.
void FailTestsOnToolkitAssertions();

// Every assertion seen since the run began, in order.
std::vector<ToolkitAssertion> ToolkitAssertions();

// How many of them fired while no test was running (while the toolkit started or stopped): the
// run fails when there is one.
int ToolkitAssertionsOutsideTests();

// One line naming the assertion's place, condition and message.
std::string DescribeToolkitAssertion(const ToolkitAssertion& assertion);

} // namespace UiTest
