#pragma once
// A small tmpfs mounted over a folder while the object lives, so that a test can fill a disk (by
// size or by files) without filling the machine's. Mounting needs root; where it is refused,
// IsMounted() is false and the test skips.
#include <filesystem>
#include <string>

#include <sys/mount.h>

class CScopedTmpfs {
public:
    // options: tmpfs's mount options, "size=64k" or "nr_inodes=3", say. The folder is made.
    CScopedTmpfs(const std::filesystem::path& folder, const std::string& options) : m_folder(folder)
    {
        std::filesystem::create_directories(folder);
        m_bMounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~CScopedTmpfs()
    {
        if (m_bMounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    CScopedTmpfs(const CScopedTmpfs&) = delete;
    CScopedTmpfs& operator=(const CScopedTmpfs&) = delete;

    bool IsMounted() const { return m_bMounted; }

private:
    std::filesystem::path m_folder;
    bool m_bMounted = false;
};
