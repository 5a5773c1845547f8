#pragma once
// What the version-1 importer asks of the windows: the import dialog, the question whether the
// open project may be replaced, the Output pane's log, and where the reading and converting run.
// The shell answers with its dialog, log edit and a worker thread; tests answer with recorded
// choices and lines.
#include <functional>
#include <string>

// The import dialog's fields.
struct CLegacyImportChoice {
    std::string m_strClientProject;
    std::string m_strServerFile;
    bool m_bPasswordProtected = false;
    std::string m_strPassword;
    std::string m_strOutputPath;
};

class ILegacyImportHost {
public:
    virtual ~ILegacyImportHost() = default;

    // Shows the dialog filled from choice; true with the edited fields on OK.
    virtual bool RunImportDialog(CLegacyImportChoice& choice) = 0;
    // The save-modified question; false when it was cancelled or the save it asked for failed.
    virtual bool ReleaseOpenProject() = 0;
    // One line of the Output pane; dropped when there is none. Called from the thread that runs
    // the import steps.
    virtual void AppendLogLine(const std::string& line) = 0;
    // Runs the steps after the dialog (reading, converting, saving) and returns their result. The
    // windows run them off the UI thread and wait with the main window disabled; here they run
    // in place.
    virtual int RunImportSteps(const std::function<int()>& steps) { return steps(); }
};
