#pragma once
// Toolkit assertions in the window tests: each one is recorded with its place and text and fails
// the test that is running, instead of opening the toolkit's message box (which would stop the run
// until someone answers it). GTK's and GLib's own criticals and warnings count the same: each is a
// window laid out below its minimum or a wrong call into the toolkit.
#include <string>
#include <vector>

namespace UiTest {

struct ToolkitAssertion {
    std::string file;
    int line = 0;
    std::string function;
    // The failed condition; for a GLib message, its domain and level ("Gtk-CRITICAL").
    std::string condition;
    std::string message;
};

// Makes the recorder the toolkit's assertion handler and GLib's log writer, for the rest of the
// run. Call it once, before the toolkit starts (GLib takes one log writer per process).
void FailTestsOnToolkitAssertions();

// Every assertion seen since the run began, in order.
std::vector<ToolkitAssertion> ToolkitAssertions();

// How many of them fired while no test was running (while the toolkit started or stopped): the
// run fails when there is one.
int ToolkitAssertionsOutsideTests();

// One line naming the assertion's place, condition and message.
std::string DescribeToolkitAssertion(const ToolkitAssertion& assertion);

} // namespace UiTest
