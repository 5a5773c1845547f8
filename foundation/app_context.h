#pragma once
// What foundation code needs of the application object: its two folders, its profile
// "AppData.ini", the message-box owner and the status line of the cancellable progress dialog.
// The GUI's application object and the headless build both fill one of these at start-up;
// tests install their own with SetAppContext. Used on the main thread only.
#include "foundation/notifier.h"
#include "foundation/progress.h"
#include "foundation/scoped_service.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CIniText;

class CAppContext {
public:
    // Starts with DefaultSettingsFolder() and DefaultInstallFolder().
    CAppContext();
    virtual ~CAppContext() = default;

    // The folder of "AppData.ini" and the default folder of "Preferences.xml" (native form, no
    // trailing separator).
    const std::string& GetSettingsFolder() const { return m_strSettingsFolder; }
    void SetSettingsFolder(const std::string& folder) { m_strSettingsFolder = folder; }

    // The folder below which the program's data files lie ("Data", "Themes", "Screens", ...;
    // native form, no trailing separator). Stored paths such as "\Data\SpellUS.lex" are appended
    // to it and converted with ToNativePath.
    const std::string& GetInstallFolder() const { return m_strInstallFolder; }
    void SetInstallFolder(const std::string& folder) { m_strInstallFolder = folder; }

    // The settings folder plus "AppData.ini".
    std::filesystem::path GetProfilePath() const;

    // The profile value, or the default when the profile, the section or the key is missing or
    // the profile cannot be read.
    std::string GetProfileString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const;
    // Stores the value, creating the settings folder and the profile when missing; the rest of
    // the profile keeps its bytes and the file is replaced atomically. The profile holds
    // enciphered passwords, so it is readable by its owner only (mode 0600). False with *error
    // when the value cannot be stored.
    bool WriteProfileString(const std::string& section, const std::string& key,
                            const std::string& value, std::string* error = nullptr);
    // Stores several keys of one section in one replacement of the file: all of them or none.
    bool WriteProfileStrings(const std::string& section,
                             const std::vector<std::pair<std::string, std::string>>& values,
                             std::string* error = nullptr);
    // Reads the profile, lets change edit it and writes the result, all under the lock that
    // every writer of the profile takes: a change made from what this program read is never
    // lost to another program's. change returns false (with its reason) to write nothing.
    bool UpdateProfile(const std::function<bool(CIniText& ini, std::string* error)>& change,
                       std::string* error = nullptr);

    // The main window's side of core code: message boxes go to the notifier in force (the GUI
    // installs one owned by its main window once that exists; before, and headless, the logging
    // one answers). These forward to Notifier()/SetNotifier() so there is one notifier only.
    INotifier& GetNotifier() const { return Notifier(); }
    void SetNotifier(INotifier* notifier) { ::SetNotifier(notifier); }

    // Headless: the program runs without a window (a command-line build). It then makes no folder
    // of the user's own (the default projects and output folders) that it does not write into.
    bool IsHeadless() const { return m_bHeadless; }
    void SetHeadless(bool headless) { m_bHeadless = headless; }

    // The status line of the cancellable progress dialog while one is shown; null otherwise.
    IProgressStatus* GetProgressStatus() const { return m_pProgressStatus; }
    void SetProgressStatus(IProgressStatus* status) { m_pProgressStatus = status; }

    // $XDG_CONFIG_HOME (when set to an absolute path; else $HOME/.config) + "/Quillmere/Ravolin/3.0".
    static std::string DefaultSettingsFolder();
    // $XDG_STATE_HOME (when set to an absolute path; else $HOME/.local/state) + "/Quillmere/Ravolin":
    // what the program keeps of its own runs (its log of toolkit assertions).
    static std::string DefaultStateFolder();
    // The folder of the running executable (/proc/self/exe), or FindDataFolder of it.
    static std::string DefaultInstallFolder();
    // Where a build compiled its folders in: its build tree, the source tree's data folder that
    // tree serves, and the installation's share folder. Empty: none.
    struct SDataFolders {
        std::filesystem::path buildTree;
        std::filesystem::path sourceData;
        std::filesystem::path installedData;
    };
    // The data folder of an executable in exeFolder: $RAVOLIN_DATA_DIR when set (it overrides
    // all); else the first of these that holds the program's data (a folder that only bears the
    // name is never taken): the source tree's data folder when the executable lies in the build
    // tree that serves it; a "data" folder beside the executable (a self-contained copy);
    // exeFolder/../share/ravolin (an installed tree, moved or not); the share folder of the
    // configured installation prefix. exeFolder itself when none does.
    static std::string FindDataFolder(const std::filesystem::path& exeFolder);
    static std::string FindDataFolder(const std::filesystem::path& exeFolder, const SDataFolders& compiledIn);
    // Whether folder holds the program's data rather than only bearing a data folder's name.
    static bool HoldsProgramData(const std::filesystem::path& folder);

private:
    std::string m_strSettingsFolder;
    std::string m_strInstallFolder;
    IProgressStatus* m_pProgressStatus = nullptr;
    bool m_bHeadless = false;
};

// The context in force; never null. Without an installed one, a default context is made on first
// use.
CAppContext& AppContext();
// Installs a context (nullptr restores the default one). The caller keeps ownership.
void SetAppContext(CAppContext* context);
// The installed context, or null while the default one is in force.
CAppContext* InstalledAppContext();

template <>
struct ServiceSeam<CAppContext> {
    static CAppContext* Installed() { return InstalledAppContext(); }
    static void Install(CAppContext* service) { SetAppContext(service); }
};
