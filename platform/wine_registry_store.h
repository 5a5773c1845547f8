#pragma once
// The registry of a Wine prefix, read-only: "system.reg" is HKEY_LOCAL_MACHINE, "user.reg" is
// HKEY_CURRENT_USER and the user's key of HKEY_USERS, "userdef.reg" is HKEY_USERS\.Default;
// HKEY_CLASSES_ROOT is HKEY_LOCAL_MACHINE\Software\Classes and HKEY_CURRENT_CONFIG the current
// hardware profile below HKEY_LOCAL_MACHINE\System. Files are read when first needed and again
// only when their time changed; a file that does not parse adds nothing and the others still serve.
#include "platform/registry_store.h"

#include <array>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class CWineRegistryStore : public CRegistryStore {
public:
    explicit CWineRegistryStore(std::filesystem::path prefix);

    // $WINEPREFIX when it is set, else ~/.wine.
    static std::filesystem::path FindPrefixFolder();
    const std::filesystem::path& GetPrefix() const { return m_Prefix; }

    // The prefix holds at least one of the three files.
    bool IsAvailable() const override;
    bool NeedsReading() const override;
    // Reads the files whose time changed; one message per file that could not be read or parsed.
    std::vector<std::string> Read(const std::atomic<int>* cancel) override;

private:
    struct SFile {
        const char* m_pName;
        // The time of the file as last read; nothing when it was missing; unset before any read.
        std::optional<std::optional<std::filesystem::file_time_type>> m_ReadTime;
        // The file's keys, named as their key below HKEY_USERS; null when it gave none.
        std::shared_ptr<CRegistryTree> m_pTree;
    };
    static std::optional<std::filesystem::file_time_type> TimeOf(const std::filesystem::path& path);
    // False when cancelled; a failure goes to errors and leaves the file empty.
    bool ReadFile(SFile& file, const std::atomic<int>* cancel, std::vector<std::string>& errors);
    void PublishRoots();

    std::filesystem::path m_Prefix;
    mutable std::mutex m_FilesLock;
    std::array<SFile, 3> m_aFiles;
};
