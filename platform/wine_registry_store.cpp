/*
 * Turns the registry files of a Wine prefix into one snapshot of registry roots. Read compares
 * each file's time with the one stored beside its tree, has ReadFile parse those that differ, and
 * then PublishRoots builds new roots from the trees at hand and passes them to SetRoots. The file
 * table is shared state behind m_FilesLock, which NeedsReading, Read and PublishRoots each take
 * for themselves.
 */
#include "platform/wine_registry_store.h"

#include "platform/shell_folders.h"
#include "platform/wine_registry_parser.h"

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Indexes into m_aFiles, so their order must match the initializer in the constructor.
enum { kSystem, kUser, kUserDefault };

// Far above any real prefix's files; a bigger one is refused rather than held in memory.
constexpr uintmax_t kMaxFileSize = 256u << 20;

// The whole file into text; what went wrong, or empty.
std::string ReadWholeFile(const fs::path& path, std::string& text)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return "it is not a regular file.";
    if (fs::file_size(path, error) > kMaxFileSize)
        return "the file is too large.";
    // Read straight into text of the file's size: a stream of it and its copy would each be as
    // large as the file.
    const uintmax_t size = fs::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in)
        return "the file cannot be opened.";
    // The size was checked against kMaxFileSize before this allocation, and a failed second size
    // query has already returned through error.
    text.resize(static_cast<size_t>(size));
    // Both directions of change are caught: if 10 bytes were expected, a file cut to 8 fails the
    // read, and one grown to 12 still has a byte for peek to find.
    if (!in.read(text.data(), static_cast<std::streamsize>(size)) || in.peek() != std::ifstream::traits_type::eof())
        return "the file cannot be read whole (it changed while it was read).";
    return {};
}

// The last part of a ";; All keys relative to" path ("User\S-1-5-21-1" gives "S-1-5-21-1").
std::string LastPart(const std::string& path)
{
    // Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is
    // returned.
    return path.substr(path.find_last_of('\\') + 1);
}

} // namespace

CWineRegistryStore::CWineRegistryStore(fs::path prefix)
    : m_Prefix(std::move(prefix)),
      m_aFiles{{{"system.reg", {}, {}}, {"user.reg", {}, {}}, {"userdef.reg", {}, {}}}}
{
}

fs::path CWineRegistryStore::FindPrefixFolder()
{
    const char* prefix = std::getenv("WINEPREFIX");
    // A variable that is set but empty counts as unset.
    if (prefix && *prefix)
        return prefix;
    const std::string home = GetHomeFolderPath();
    return home.empty() ? fs::path() : fs::path(home) / ".wine";
}

std::optional<fs::file_time_type> CWineRegistryStore::TimeOf(const fs::path& path)
{
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return time;
}

bool CWineRegistryStore::IsAvailable() const
{
    // With an empty prefix the bare file names would be looked up in the current directory.
    if (m_Prefix.empty())
        return false;
    for (const SFile& file : m_aFiles) {
        if (TimeOf(m_Prefix / file.m_pName))
            return true;
    }
    return false;
}

bool CWineRegistryStore::NeedsReading() const
{
    std::lock_guard<std::mutex> lock(m_FilesLock);
    for (const SFile& file : m_aFiles) {
        // The outer optional tells whether the file was ever handled, the inner one whether it
        // existed. A file that was missing and still is compares equal, so it does not ask for
        // another read.
        if (!file.m_ReadTime || *file.m_ReadTime != TimeOf(m_Prefix / file.m_pName))
            return true;
    }
    return false;
}

std::vector<std::string> CWineRegistryStore::Read(const std::atomic<int>* cancel)
{
    std::vector<std::string> errors;
    {
        // The block ends the lock before PublishRoots, which locks the same non-recursive mutex
        // and would otherwise deadlock.
        std::lock_guard<std::mutex> lock(m_FilesLock);
        for (SFile& file : m_aFiles) {
            if (file.m_ReadTime && *file.m_ReadTime == TimeOf(m_Prefix / file.m_pName))
                continue;
            // Cancelling stops the loop but not the publishing: files not yet reached keep their
            // earlier trees.
            if (!ReadFile(file, cancel, errors))
                break;
        }
    }
    PublishRoots();
    return errors;
}

bool CWineRegistryStore::ReadFile(SFile& file, const std::atomic<int>* cancel, std::vector<std::string>& errors)
{
    const fs::path path = m_Prefix / file.m_pName;
    // Taken before the content is read, so a write during the read leaves an older time stored and
    // the next check notices it.
    const std::optional<fs::file_time_type> time = TimeOf(path);
    // Drops only this reference; a snapshot published earlier holds its own.
    file.m_pTree.reset();
    std::string text;
    // A missing file is no failure: it ends up with no tree, no message and an empty time.
    std::string failure = time ? ReadWholeFile(path, text) : std::string();
    if (time && failure.empty()) {
        CWineRegistryParser parser;
        // The keys keep the text, decoded in place: it is not copied.
        if (parser.Parse(std::move(text), cancel)) {
            file.m_pTree = parser.GetTree();
            // Named once, before any snapshot shares it: the key's name below HKEY_USERS.
            const std::string& relativeTo = parser.GetRelativeTo();
            // PublishRoots relies on this name: a "user.reg" that states no path gets an empty one
            // and is not mounted below HKEY_USERS.
            file.m_pTree->SetRootName(relativeTo.empty() && &file == &m_aFiles[kUserDefault] ? ".Default"
                                                                                          : LastPart(relativeTo));
        } else if (parser.WasCancelled()) {
            // Leaves m_ReadTime as it was, so the file still counts as changed and is tried again.
            return false;
        } else {
            failure = "line " + std::to_string(parser.GetErrorLine()) + ": " + parser.GetError();
        }
    }
    if (!failure.empty())
        errors.push_back("Failed to read the Wine registry file \"" + path.string() + "\": " + failure);
    // Stored after a failure too, so a broken file is reported once and not parsed again until its
    // time changes.
    file.m_ReadTime = time;
    return true;
}

void CWineRegistryStore::PublishRoots()
{
    auto roots = std::make_shared<CRegistryRoots>();
    auto users = std::make_shared<CRegistryTree>();
    std::lock_guard<std::mutex> lock(m_FilesLock);
    // The machine's tree goes first because the two derived hives are opened through its root. If
    // a key does not exist, its hive is left unset.
    if (const SFile& machine = m_aFiles[kSystem]; machine.m_pTree) {
        roots->SetRoot(ERegistryHive::kLocalMachine, machine.m_pTree);
        // Keys of the machine's tree, which the snapshot keeps alive.
        const auto below = [&](ERegistryHive hive, const char* path) {
            const CRegistryNode key = roots->Open(roots->Root(ERegistryHive::kLocalMachine), path);
            if (key)
                roots->SetRoot(hive, machine.m_pTree, key);
        };
        below(ERegistryHive::kClassesRoot, "Software\\Classes");
        below(ERegistryHive::kCurrentConfig, "System\\CurrentControlSet\\Hardware Profiles\\Current");
    }
    if (const SFile& user = m_aFiles[kUser]; user.m_pTree) {
        roots->SetRoot(ERegistryHive::kCurrentUser, user.m_pTree);
        if (!user.m_pTree->GetName(CRegistryTree::kRoot).empty())
            users->Mount(user.m_pTree);
    }
    if (const SFile& defaults = m_aFiles[kUserDefault]; defaults.m_pTree)
        users->Mount(defaults.m_pTree);
    users->Freeze();
    roots->SetRoot(ERegistryHive::kUsers, users);
    SetRoots(std::move(roots));
}
