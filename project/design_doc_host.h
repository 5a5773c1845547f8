#pragma once
// What the project document needs of the application and its main window: the build-mode switch
// of the command line, the status line, the autosave timer, the recent-file list, the "Save As"
// file dialog and the script view. The application shell installs the real host; until then,
// and headless, the document runs with no main window: nothing is shown and no path is asked for.
#include "foundation/scoped_service.h"

#include <string>

class IScriptView;

class IDesignDocHost {
public:
    virtual ~IDesignDocHost() = default;

    // "/BUILD" was on the command line.
    virtual bool IsBuildMode() const = 0;
    // The main window exists (its status bar and timers with it).
    virtual bool HasMainWindow() const = 0;
    // The first pane of the status bar.
    virtual void SetStatusText(const std::string& text) = 0;
    // Fires the document's autosave every so many minutes.
    virtual void SetAutosaveTimer(int minutes) = 0;
    virtual void AddToRecentFileList(const std::string& path) = 0;
    // The "Save As" dialog, opened in initialFolder with the proposal "Untitled.rv2"; true with
    // the chosen path on OK.
    virtual bool AskSaveAsPath(const std::string& initialFolder, std::string& path) = 0;
    // The script view, or null while there is none.
    virtual IScriptView* GetDesignView() = 0;
};

// The host in force; never null.
IDesignDocHost& DesignDocHost();
// The host of a document without windows, whichever host is installed.
IDesignDocHost& HeadlessDesignDocHost();
// Installs the host (nullptr restores the headless one). The caller keeps ownership.
void SetDesignDocHost(IDesignDocHost* host);

template <>
struct ServiceSeam<IDesignDocHost> {
    static IDesignDocHost* Installed() { return &DesignDocHost(); }
    static void Install(IDesignDocHost* service) { SetDesignDocHost(service); }
};
