#pragma once
// The main frame's project, jobs and builds, as windows use them. Without a frame questions take
// their safe answer and work and calls that would wait for the frame run at once.
#include <filesystem>
#include <functional>
#include <string>

class IFrameJobs {
public:
    virtual ~IFrameJobs() = default;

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
