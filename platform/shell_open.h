#pragma once
// Opening a document with the desktop's associated program (xdg-open), started from an argument
// vector, never through a shell. Results use the Windows shell's codes, which callers map to
// their messages: above 32 is success.
#include <atomic>
#include <chrono>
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

// How long an opener may take before it counts as having handed the document on: long enough
// for a desktop that tries several programs before it gives up.
constexpr auto kShellOpenWaitLimit = std::chrono::seconds(120);

// Starts argv (argv[0] looked up in PATH) and waits until it ends: its exit status is the result.
// It blocks, so windows run it off their thread. An opener still running after limit, or when
// cancel (may be null) is set, is left to end on its own and counts as success.
int RunShellOpenCommand(const std::vector<std::string>& argv, const std::atomic<int>* cancel = nullptr,
                        std::chrono::milliseconds limit = kShellOpenWaitLimit);

// The shell code for an opener that could not be started (errno of the start).
int ShellOpenResultFromStartError(int error);
// The shell code for an xdg-open exit status.
int ShellOpenResultFromExitCode(int exitCode);
