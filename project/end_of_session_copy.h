#pragma once
// The copy that the end of a session wrote in place of the project file (its save failed, the file
// had changed on disk, or the project was never saved): noted in the profile when it is written,
// so that the next start tells the author where the changes are and offers to open them.
#include <string>

class CEndOfSessionCopy {
public:
    static constexpr const char* kSection = "EndOfSession";

    // Notes the copy; project: the project's own path, empty for an untitled project.
    static void Note(const std::string& project, const std::string& copy);
    // At start: when a noted copy is still there, says where it is and asks whether to open it;
    // the note is dropped either way. The copy to open, or empty.
    static std::string OfferNoted();
};
