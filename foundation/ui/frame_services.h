#pragma once
// What windows ask of the design environment's main frame: help topics and action help, the
// status line, the Output pane, the frame's panes, commands and shortcuts, its document jobs and
// builds. The frame installs its own services while it exists; without a
// frame the services in force do what each window does with none open: nothing is shown, no key
// is known, questions take their safe answer, and work and calls that would wait for the frame
// run at once.
#include "foundation/scoped_service.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class wxString;
class wxTextCtrl;
class wxWindow;

class IFrameServices {
public:
    // A command and one of its keys ("Ctrl+S").
    using ShortcutKey = std::pair<int, std::string>;

    virtual ~IFrameServices() = default;

    // The frame's window (dialogs' parent, the target of calls made later); null without one.
    virtual wxWindow* GetFrameWindow() = 0;

    // ---- help and status ----
    // A topic of the help map in the help window; false when nothing was shown.
    virtual bool ShowTopic(const std::string& key) = 0;
    // A script action's help; false when none could be shown.
    virtual bool ShowActionHelp(const std::string& action) = 0;
    // A built-in action's page in the Help pane while the pane is open.
    virtual void ShowActionHelpInPane(const std::string& action) = 0;
    // The "Quick help" box the script editor's action tips go to; null without one.
    virtual wxTextCtrl* GetQuickHelp() = 0;
    // The first pane of the status bar.
    virtual void SetStatusText(const wxString& text) = 0;

    // ---- panes ----
    // The pane's window (MainFramePane ids), built now when it was not yet; null without a frame.
    virtual wxWindow* GetPaneWindow(int paneId) = 0;
    virtual void ShowOutputPane() = 0;
    // One line at the end of the Output pane's log.
    virtual void AppendOutputLine(const wxString& line) = 0;

    // ---- commands and shortcuts ----
    // The command's menu text, "&" marks included; empty for an unknown command.
    virtual std::string GetCommandText(int command) = 0;
    // Runs a frame command as its menu item would, when it is enabled.
    virtual void RunCommand(int command) = 0;
    // Installs (or with an empty handler removes) the handler of a frame command, with the
    // owner's own answer to whether it may run now.
    virtual void InstallCommand(int command, std::function<void()> handler, std::function<bool()> enabled) = 0;
    // Every shortcut of the frame, in the table's order.
    virtual std::vector<ShortcutKey> GetShortcutKeys() = 0;
    // The command's keys in order, or none.
    virtual std::vector<std::string> ShortcutKeysOf(int command) = 0;
    // The command a key runs, or 0.
    virtual int CommandOfShortcut(const std::string& key) = 0;
    // The given commands lose their keys and take those of keys that name them; the menus and
    // the profile follow.
    virtual void ReplaceShortcuts(const std::vector<int>& commands, const std::vector<ShortcutKey>& keys) = 0;

    // ---- project, jobs and builds ----
    // Asks to save a modified project; false when the person cancels or the save fails.
    virtual bool SaveModified() = 0;
    // Opens a project file or imports a version-1.0 one; false when nothing was opened.
    virtual bool OpenProject(const std::string& path) = 0;
    // Runs work on the document off the UI thread and returns its result.
    virtual int RunDocumentJob(const std::function<int()>& work) = 0;
    virtual bool IsDocumentJobRunning() = 0;
    virtual bool IsBuildRunning() = 0;
    // Runs call once the running document job has ended.
    virtual void CallAfterDocumentJob(std::function<void()> call) = 0;
    // Runs call once the frame has first painted.
    virtual void CallAfterFirstPaint(std::function<void()> call) = 0;
    // Opens a file or folder with the desktop's program off the UI thread and returns at once; a
    // failure's message ("Failed to open <kind>: ...") is shown when the opener has ended, also
    // after the window that asked has closed.
    virtual void OpenWithDesktop(const std::filesystem::path& path, const std::string& kind) = 0;
    // Around a build the publish wizard runs on its own worker; stop asks that build to end.
    virtual void BeginWizardBuild(std::function<void()> stop) = 0;
    virtual void EndWizardBuild() = 0;
};

// The services in force; never null.
IFrameServices& FrameServices();
// Installs the services (nullptr restores those of no frame). The caller keeps ownership.
void SetFrameServices(IFrameServices* services);

template <>
struct ServiceSeam<IFrameServices> {
    static IFrameServices* Installed() { return &FrameServices(); }
    static void Install(IFrameServices* service) { SetFrameServices(service); }
};
