#pragma once
// A folder that belongs to one running process: made with a unique name under a parent folder,
// locked for as long as its owner lives, and removed with everything in it when the owner is done
// with it. A folder whose owner was killed is no longer locked, so the next owner of the same
// parent folder removes it (RemoveAbandoned) without touching the folders of live processes or
// any other file.
#include <filesystem>
#include <string>
#include <string_view>

class CPrivateFolder {
public:
    CPrivateFolder() = default;
    ~CPrivateFolder();
    CPrivateFolder(const CPrivateFolder&) = delete;
    CPrivateFolder& operator=(const CPrivateFolder&) = delete;

    // Makes parent/<prefix>XXXXXX (the X replaced) and locks it. False with *error (the folder
    // and the system's reason) when it cannot be made; any folder made before is removed first.
    bool Create(const std::filesystem::path& parent, std::string_view prefix,
                std::string* error = nullptr);
    // Removes the folder and everything in it; nothing happens when there is none.
    void Remove();
    bool IsCreated() const { return !m_path.empty(); }
    const std::filesystem::path& GetPath() const { return m_path; }

    // Removes every folder of parent named prefix followed by six characters that no live process
    // holds locked: the leftovers of owners that were killed.
    static void RemoveAbandoned(const std::filesystem::path& parent, std::string_view prefix);

private:
    std::filesystem::path m_path;
    int m_lockFd = -1;
};
