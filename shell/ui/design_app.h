#pragma once
// The design environment's application object: it points the profile at "AppData.ini", installs
// the wx notifier and the document's host, makes the one project document (the named project, or
// a new one), creates and places the main frame, and then runs the start sequence (autosave,
// the welcome step, the update check).
#include "builder/app_command_line.h"
#include "foundation/ui/deferred_write_rule_app.h"

#include <functional>
#include <memory>
#include <optional>
#include <wx/app.h>

class CDesignDoc;
class CDesignEnvironment;
class CMainFrame;
class CMainFrameCommandTable;
class CSvgLibraryWarmUp;
class CWxDesignDocHost;
class CWxClipboard;
class CWxNotifier;
class CXmlFilePreload;

class CDesignApp : public CDeferredWriteRuleApp {
public:
    // Gives the window libraries above the shell their place in a new main frame (the publish
    // wizard, for one).
    using FrameSetup = std::function<void(CMainFrame& frame)>;

    explicit CDesignApp(const CAppCommandLine& commandLine, FrameSetup frameSetup = {});
    ~CDesignApp() override;

    // Starts the toolkit without its OpenGL set-up (see design_app.cpp).
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int OnExit() override;
    // Out of memory in a command ends that command with a message; the program goes on.
    bool OnExceptionInMainLoop() override;

    CDesignDoc* GetDocument() const { return m_pDoc.get(); }
    // The main frame until it begins to go.
    CMainFrame* GetMainFrame() const;
    // The start sequence, once, after the main frame is shown.
    void RunStartSequence();

private:
    void OpenNamedProject();
    // Core code's notifier and document host go back to the headless ones; the document goes.
    void ReleaseSeams();

    CAppCommandLine m_CommandLine;
    FrameSetup m_FrameSetup;
    // The named project, parsed while the toolkit starts and the main frame is built.
    std::unique_ptr<CXmlFilePreload> m_pPreload;
    // The SVG library the first paint needs, loaded meanwhile (see svg_library_warm_up.h).
    std::unique_ptr<CSvgLibraryWarmUp> m_pSvgWarmUp;
    // Where the frame's first paint is reported, when the start asked for it.
    std::optional<int> m_nFirstPaintFd;
    std::unique_ptr<CWxNotifier> m_pNotifier;
    std::unique_ptr<CWxClipboard> m_pClipboard;
    std::unique_ptr<CWxDesignDocHost> m_pHost;
    std::unique_ptr<CMainFrameCommandTable> m_pCommands;
    std::unique_ptr<CDesignEnvironment> m_pEnvironment; // outlives the document
    std::unique_ptr<CDesignDoc> m_pDoc;
    CMainFrame* m_pFrame = nullptr;
    std::weak_ptr<const void> m_FrameLife;
    // The project named on the command line is open (or was imported).
    bool m_bProjectOpened = false;
    // A version-1.0 file named on the command line, imported once the frame is shown.
    std::string m_strImportAtStart;
};

// Runs the design environment until its main window closes; the process exit code.
int RunDesignEnvironment(const CAppCommandLine& commandLine, int argc, char** argv,
                         CDesignApp::FrameSetup frameSetup = {});
