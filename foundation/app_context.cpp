/*
 * Holds the process-wide settings: where the program's folders lie and what its profile file
 * contains. Profile writes all end in UpdateProfile, which locks the folder, reads the text, lets
 * the caller edit it and replaces the file; reading a value takes no lock. The install folder
 * comes from testing candidate folders in a fixed order. AppContext hands out the installed
 * context, or else a default one.
 */
#include "foundation/app_context.h"

#include "foundation/atomic_file.h"
#include "foundation/ini_text.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

CAppContext* g_context = nullptr;

// The context is built on the first call, so the environment variables behind its folders are read
// then and not at program load.
CAppContext& DefaultContext()
{
    static CAppContext context;
    return context;
}

// An empty HOME counts as unset and the password database is asked instead. When that has no
// answer either, the result is empty and a path built on it is relative, such as ".config".
std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    const passwd* pw = ::getpwuid(::getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "";
}

// The folder the variable names when it holds an absolute path (a relative one is not valid there),
// else the fallback under the home folder.
fs::path XdgFolder(const char* variable, const char* fallback)
{
    const char* xdg = std::getenv(variable);
    return (xdg && *xdg == '/') ? fs::path(xdg) : fs::path(HomeFolder()) / fallback;
}

// An exclusive lock on a folder for as long as it lives; none when the folder cannot be opened.
class CFolderLock {
public:
    // The lock sits on the folder because the profile itself is replaced on each write: a lock on
    // the old file would not hold back a program that opens the new one. The call waits until
    // another holder lets go, and O_CLOEXEC keeps started programs from inheriting the lock.
    explicit CFolderLock(const fs::path& folder)
        : m_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
    }
    ~CFolderLock()
    {
        // Closing the descriptor also releases the lock.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    CFolderLock(const CFolderLock&) = delete;
    CFolderLock& operator=(const CFolderLock&) = delete;

private:
    int m_fd;
};

} // namespace

CAppContext::CAppContext()
    : m_strSettingsFolder(DefaultSettingsFolder()), m_strInstallFolder(DefaultInstallFolder())
{
}

fs::path CAppContext::GetProfilePath() const { return fs::path(m_strSettingsFolder) / "AppData.ini"; }

std::string CAppContext::GetProfileString(const std::string& section, const std::string& key,
                                          const std::string& defaultValue) const
{
    std::string text;
    if (!ReadIniFile(GetProfilePath(), text))
        return defaultValue;
    return CIniText(std::move(text)).GetString(section, key, defaultValue);
}

bool CAppContext::WriteProfileString(const std::string& section, const std::string& key,
                                     const std::string& value, std::string* error)
{
    return WriteProfileStrings(section, {{key, value}}, error);
}

bool CAppContext::WriteProfileStrings(const std::string& section,
                                      const std::vector<std::pair<std::string, std::string>>& values,
                                      std::string* error)
{
    return UpdateProfile(
        [&](CIniText& ini, std::string* why) {
            for (const auto& [key, value] : values) {
                // A refused key ends the update before anything is written, so the keys already
                // set exist only in memory and are dropped.
                if (!ini.SetString(section, key, value, why))
                    return false;
            }
            return true;
        },
        error);
}

bool CAppContext::UpdateProfile(const std::function<bool(CIniText&, std::string*)>& change,
                                std::string* error)
{
    fs::path path = GetProfilePath();
    std::error_code ec;
    // The folder has to exist before the lock below, which opens it.
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
        if (error)
            *error = "Cannot create the folder \"" + path.parent_path().string() + "\": " + ec.message();
        return false;
    }
    // Programs changing the profile at the same time take turns, so each keeps its value.
    CFolderLock lock(path.parent_path());
    // Read only once the lock is held; text read earlier could lack another program's latest
    // change, and writing it back would undo that change.
    std::string text;
    if (!ReadIniFile(path, text, error))
        return false;
    CIniText ini(text);
    if (!change(ini, error))
        return false;
    // The file is rewritten only for a real change. The atomic writer keeps the mode of the file
    // it replaces, so a new profile is made readable by its owner only.
    if (ini.GetText() == text && fs::exists(path, ec))
        return true;
    if (!fs::exists(path, ec)) {
        // O_EXCL makes this fail rather than open a file that has appeared since the test. A
        // failure is passed over here, as the write below reports its own result.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    ::chmod(path.c_str(), 0600);
    return WriteFileAtomic(path, ini.GetText(), error);
}

std::string CAppContext::DefaultSettingsFolder()
{
    return (XdgFolder("XDG_CONFIG_HOME", ".config") / "Quillmere" / "Ravolin" / "3.0").string();
}

std::string CAppContext::DefaultStateFolder()
{
    return (XdgFolder("XDG_STATE_HOME", ".local/state") / "Quillmere" / "Ravolin").string();
}

std::string CAppContext::DefaultInstallFolder()
{
    std::error_code ec;
    // This link names the running binary whatever the working directory or the command used to
    // start it. If it cannot be read, the current folder is returned without a search.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return fs::current_path(ec).string();
    return FindDataFolder(exe.parent_path());
}

std::string CAppContext::FindDataFolder(const fs::path& exeFolder)
{
    return FindDataFolder(exeFolder, {RV_BUILD_TREE_DIR, RV_SOURCE_DATA_DIR, RV_INSTALL_DATA_DIR});
}

bool CAppContext::HoldsProgramData(const fs::path& folder)
{
    std::error_code ec;
    // Both subfolders must be there. The empty path is refused first, because "Data/Actions" under
    // it would be looked up in the current folder.
    return !folder.empty() && fs::is_directory(folder / "Data" / "Actions", ec) &&
           fs::is_directory(folder / "Themes", ec);
}

namespace {

// Whether path lies in folder (or is it), both taken as they are on disk.
bool LiesIn(const fs::path& path, const fs::path& folder)
{
    if (folder.empty())
        return false;
    std::error_code ec;
    // Links and ".." are resolved, even when the last parts of the path do not exist.
    const fs::path inner = fs::weakly_canonical(path, ec);
    const fs::path outer = fs::weakly_canonical(folder, ec);
    if (ec || outer.empty())
        return false;
    // Paths are compared part by part, not as text: "/b/out/bin" lies in "/b/out" because the
    // outer path is used up, while "/b/out2" does not, as its last part differs.
    auto [end, unused] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end == outer.end();
}

} // namespace

std::string CAppContext::FindDataFolder(const fs::path& exeFolder, const SDataFolders& compiledIn)
{
    // The variable's folder is returned as given, without the test for program data that the other
    // candidates must pass.
    const char* chosen = std::getenv("RAVOLIN_DATA_DIR");
    if (chosen && *chosen)
        return chosen;
    if (LiesIn(exeFolder, compiledIn.buildTree) && HoldsProgramData(compiledIn.sourceData))
        return compiledIn.sourceData.string();
    // An executable in "/opt/r/bin" gives "/opt/r/share/ravolin"; the ".." is folded in the text
    // alone, without following links.
    const fs::path share = (exeFolder / ".." / "share" / "ravolin").lexically_normal();
    for (const fs::path& candidate : {exeFolder / "data", share, compiledIn.installedData}) {
        if (HoldsProgramData(candidate))
            return candidate.string();
    }
    return exeFolder.string();
}

CAppContext& AppContext() { return g_context ? *g_context : DefaultContext(); }

void SetAppContext(CAppContext* context) { g_context = context; }

CAppContext* InstalledAppContext() { return g_context; }
