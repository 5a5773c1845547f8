#pragma once
// A temporary file beside the file it is to replace (saves, autosaves, file copies, published
// copies): all of them share one name pattern, and each is locked for as long as its writer uses
// it. A writer killed on the way (kill -9, a power cut) leaves its temporary unlocked, and the
// next temporary made in that folder removes it, never one that a running program still holds.
// Earlier versions named the temporary after its target (".<target>.XXXXXX") and locked nothing;
// the next temporary made for that same target removes those too.
#include <filesystem>
#include <string>
#include <string_view>

class CTempBeside {
public:
    // Every temporary's name: the prefix and six characters.
    static constexpr const char* kPrefix = ".rvtmp-";

    CTempBeside() = default;
    // Removes the temporary unless Keep() was called (after it was renamed over its target).
    ~CTempBeside();
    CTempBeside(const CTempBeside&) = delete;
    CTempBeside& operator=(const CTempBeside&) = delete;

    // Removes the stale temporaries beside target (target's own of the earlier form among them),
    // then creates and locks a new one there. The write descriptor (mode 0600, closed on exec) is
    // the caller's to close; the lock is held apart from it until this object is done. -1 with
    // errno set when none can be made.
    int Create(const std::filesystem::path& target);
    const std::string& GetPath() const { return m_strPath; }
    // The temporary has been renamed over its target: it is no longer removed.
    void Keep();

    // Removes every temporary of the pattern in folder that no program holds, and those of the
    // earlier form for the file targetName when one is given.
    static void RemoveStale(const std::filesystem::path& folder, std::string_view targetName = {});
    // Whether name is what earlier versions called a temporary for targetName: the target's name
    // between dots, then six characters of mkstemp's (letters and digits, of two kinds at least,
    // so that a word such as ".Project.rv2.backup" is never taken for one).
    static bool IsEarlierTempOf(std::string_view name, std::string_view targetName);

private:
    std::string m_strPath;
    int m_lockFd = -1;
};
