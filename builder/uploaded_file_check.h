#pragma once
// What publishing checks once a server file has been renamed into place: that the server's folder
// lists it under the name sent, byte for byte (a server that stores names in another encoding
// keeps files that no client finds), and that it holds the bytes sent. A failure names the file
// as the server has it. One object per location and publish.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CUploadedFileCheck {
public:
    // A name the folder held before this publish sent anything.
    void NoteExisting(const std::string& name) { m_existing.insert(name); }
    // True when the folder held name before this publish, or since a check of it.
    bool Knows(const std::string& name) const { return m_existing.count(name) != 0; }

    // name: the native name sent; listing: the folder's names after the rename; sizeKnown and
    // size: the server's size of name (a server that cannot tell is trusted by its listing).
    // False, with GetFailureText, when the server does not hold the file as it was sent.
    bool Check(const std::string& name, uint64_t expectedSize, const std::vector<std::string>& listing,
               bool sizeKnown, uint64_t size);
    // name: the native name sent, which the server describes as held under that very name, with
    // its size where it told one. False, with GetFailureText, when the size is not the one sent.
    bool CheckHeld(const std::string& name, uint64_t expectedSize, bool sizeKnown, uint64_t size);
    // The last failure in words, names as a log line shows them.
    const std::string& GetFailureText() const { return m_strFailure; }

private:
    // The names of the listing that may be the file under the server's own name: those that came
    // since the publish began or, where none did, those with the same extension.
    std::vector<std::string> CandidatesFor(const std::string& name, const std::vector<std::string>& listing) const;

    std::set<std::string> m_existing;  // listed before the publish, or checked since
    std::string m_strFailure;
};
