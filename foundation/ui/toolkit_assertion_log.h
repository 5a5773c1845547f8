#pragma once
// The toolkit's assertions in the shipped program: written to the assertion log (stderr and
// "assertions.log" in the state folder) with their place, instead of the toolkit's message box,
// whose buttons could end the program with the user's work unsaved.
#include <filesystem>
#include <wx/debug.h>

// Makes the log of stateFolder the toolkit's assertion handler; the handler it replaces, so a
// caller can put it back.
wxAssertHandler_t InstallToolkitAssertionLog(const std::filesystem::path& stateFolder);
