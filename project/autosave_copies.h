#pragma once
// The autosave copies of a project: the folder they go to, their names and the purge that keeps
// their number down. Paths keep the stored form (backslashes); files are reached natively.
#include <string>

class CAutosaveCopies {
public:
    static constexpr const char* kFolderName = "Autosave";

    // The "Autosave" folder beside the project file; empty for a path that names no folder.
    static std::string FolderBeside(const std::string& projectPath);
    // "autosave_YYYY-MM-DD_hh-mm-ss.rv2" by the program's clock: the names sort in the order the
    // copies were made.
    static std::string NewFileName();
    // The oldest copies in folder go so that level - 1 remain before a new one is added; other
    // files stay.
    static void Purge(const std::string& folder, long level);
};
