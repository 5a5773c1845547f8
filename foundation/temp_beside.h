#pragma once
// A temporary file beside the file it is to replace (saves, autosaves, file copies, published
// copies): all of them share one name pattern, and each is locked for as long as its writer uses
// it. A writer killed on the way (kill -9, a power cut) leaves its temporary unlocked, and the
// next temporary made in that folder removes it, never one that a running program still holds.
#include <filesystem>
#include <string>

class CTempBeside {
public:
    // Every temporary's name: the prefix and six characters.
    static constexpr const char* kPrefix = ".rvtmp-";

    CTempBeside() = default;
    // Removes the temporary unless Keep() was called (after it was renamed over its target).
    ~CTempBeside();
    CTempBeside(const CTempBeside&) = delete;
    CTempBeside& operator=(const CTempBeside&) = delete;

    // Removes the stale temporaries of folder, then creates and locks a new one there. The write
    // descriptor (mode 0600, closed on exec) is the caller's to close; the lock is held apart
    // from it until this object is done. -1 with errno set when none can be made.
    int Create(const std::filesystem::path& folder);
    const std::string& GetPath() const { return m_strPath; }
    // The temporary has been renamed over its target: it is no longer removed.
    void Keep();

    // Removes every temporary of the pattern in folder that no program holds.
    static void RemoveStale(const std::filesystem::path& folder);

private:
    std::string m_strPath;
    int m_lockFd = -1;
};
