#pragma once
// Opening a document with the desktop's associated program (xdg-open), started from an argument
// vector, never through a shell. Results use the Windows shell's codes, which callers map to
// their messages: above 32 is success.
#include <string>
#include <vector>

constexpr int kShellOpenOutOfMemory = 8;
constexpr int kShellOpenFileNotFound = 2;
constexpr int kShellOpenAccessDenied = 5;
constexpr int kShellOpenNoAssociation = 31;
constexpr int kShellOpenFailed = 1; // no more specific code applies
constexpr int kShellOpenSucceeded = 33;

// The command that opens the document at path; the path is made absolute, so that it can never
// be taken for an option.
std::vector<std::string> BuildShellOpenCommand(const std::string& path);

// Starts argv (argv[0] looked up in PATH) and waits a few seconds for it to finish: an opener
// that is still running then has handed the document on and counts as success.
int RunShellOpenCommand(const std::vector<std::string>& argv);

// The shell code for an opener that could not be started (errno of the start).
int ShellOpenResultFromStartError(int error);
// The shell code for an xdg-open exit status.
int ShellOpenResultFromExitCode(int exitCode);
