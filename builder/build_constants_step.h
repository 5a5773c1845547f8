#pragma once
// The build constants of a build: the constants file named after "/CONST:" on the command line of
// a build-mode run, the expansion of every constant over the build settings and the working
// copies, and the constants file beside the project file (its name with "ini" in place of its
// last three characters), which is read after the program run before the build and expanded once
// more, over the working copies only.
//
// A constants file is an INI file whose section "Constants" holds lines "#NAME#=value". The
// values are read as the private-profile reader gives them: a line without "=" has an empty name,
// which reads as "__NONE__"; values are cut at 8191 characters. Expansion is
// bounded (CSessionVarList), so a constant whose value names itself ends after a fixed number of
// passes instead of hanging the build.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CBuildContent;
class IBuildLog;
class CRVBuildData;
class CSessionVarList;

class CBuildConstantsStep {
public:
    enum : int32_t {
        kUnattendedFileMissing = 1026,
        kConstantsFileUnreadable = 1027,
    };
    static constexpr const char* kSection = "Constants";
    static constexpr const char* kUnreadValue = "__NONE__";

    // Reports to log and expands in the working copies of content: the client data, the
    // server file data, the session variables' values and the global include scripts' file
    // names. Both must outlive the step.
    CBuildConstantsStep(IBuildLog& log, CBuildContent& content)
        : m_log(log), m_content(content)
    {
    }

    // Sets the build settings' constants named in the unattended constants file at path (an
    // empty path: not a build-mode run, nothing to do). Names the settings do not define change
    // nothing. 0, kUnattendedFileMissing or kConstantsFileUnreadable.
    int32_t ReadUnattendedConstants(CRVBuildData& buildData, const std::string& path);
    // Replaces the project's build constants and built-in constants (as CDesignDoc::BuildConstants
    // lists them) by their values in the build settings and the working copies.
    void ExpandBuildConstants(const CSessionVarList& constants, CRVBuildData& buildData);
    // Reads the constants file beside the project file at projectPath and expands its constants
    // in the working copies. Nothing stops the build here: always 0.
    int32_t ReadPreBuildConstants(const std::string& projectPath);

    // projectPath with "ini" in place of its last three characters; empty for a shorter path.
    static std::string GetPreBuildConstantsPath(const std::string& projectPath);

private:
    using CConstantPairs = std::vector<std::pair<std::string, std::string>>;

    // The pairs of the file's "Constants" section in file order. False when the file cannot be
    // read; *pSectionRead false when the section is too long to be listed.
    static bool ReadConstants(const std::string& path, CConstantPairs& constants,
                              bool* pSectionRead);
    void ExpandWorkingCopies(const CSessionVarList& constants);
    void LogConstant(const std::string& name, const std::string& value);

    IBuildLog& m_log;
    CBuildContent& m_content;
};
