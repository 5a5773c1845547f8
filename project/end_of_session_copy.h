#pragma once
// What the end of a session could not leave where the author expects it: a copy written in place
// of the project file (its save failed, the file had changed on disk, or the project was never
// saved), changes that could not be written anywhere, and dialogs whose unconfirmed edits were
// dropped with Cancel. Noted in the profile as the session ends (in the system's temporary folder
// where the profile takes nothing), so that the next start says what happened and offers to open
// the copy.
#include <string>
#include <vector>

struct SEndOfSessionNote {
    std::string project;               // the project's own path; empty for an untitled project
    std::string copy;                  // where the changes were kept; empty when nowhere
    std::vector<std::string> messages; // why the saves failed, as they went to the log
    std::vector<std::string> dropped;  // titles of the dialogs closed with Cancel
    bool kept = true;                  // false: the changes could not be written anywhere
};

class CEndOfSessionCopy {
public:
    static constexpr const char* kSection = "EndOfSession";

    static void Note(const SEndOfSessionNote& note);
    // At start: says what the noted end of session did; when its copy is still there, says where
    // it is and asks whether to open it. The note is dropped either way. The copy to open, or empty.
    static std::string OfferNoted();
    // The last folder an end-of-session copy goes to, below the system's temporary folder; the
    // note goes there too when the profile takes nothing.
    static std::string TemporaryFolder();
};
