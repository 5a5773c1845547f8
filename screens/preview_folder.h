#pragma once
// The screen preview folder: "rv2scrn_preview_data" in the preferences' temporary files folder,
// with one subfolder per running process so that two environments running at once never empty
// each other's previews. Closing the main window purges this process's subfolder only.
#include <string>

class CPreviewFolder {
public:
    static constexpr const char* kFolderName = "rv2scrn_preview_data";

    // The process's own preview folder (native form) below tempFilesFolder (stored or native
    // form); empty with *refusal when the temporary files folder is unusable.
    static std::string ProcessFolder(const std::string& tempFilesFolder, std::string* refusal);

    // Removes the process's preview folder and, when no other process has one left, the shared
    // "rv2scrn_preview_data" folder. An empty, relative or root temporary files folder is refused
    // with *refusal and nothing is removed. A missing folder is no failure.
    static bool Purge(const std::string& tempFilesFolder, std::string* refusal);

    // At start: removes the preview folders of processes that no longer run (a session that was
    // killed never purged its own). A folder whose process still runs stays, whoever runs it, and
    // so does anything not named as a process's folder.
    static void RemoveStale(const std::string& tempFilesFolder);
};
