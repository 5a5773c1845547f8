#pragma once
// The build constants of a project: names enclosed in "#" ("#RVDIR#", "#CURRENTYEAR#", ...) that
// stored texts keep and that a build, a preview or an upload test replaces by their values. The
// list is the author's constants of the build settings followed by the built-in ones; the
// document fills it on demand and hands it to CSessionVarList::Expand.
//
// Expansion is bounded by the list itself (CSessionVarList::kMaxExpandPasses passes and
// CSessionVarList::kMaxExpandedBytes bytes), so a constant whose value names itself, directly or
// through another constant, ends after at most that many passes instead of hanging the build.
//
// The built-in dates and times come from one reading of the program's clock (Clock()) in local
// time. The Windows, system and program-files folders have no Linux counterpart: "#WINDIR#",
// "#SYSDIR#", "#PROGRAMFILESDIR#" and "#COMMONFILESDIR#" are empty.
#include <string>
#include <string_view>
#include <vector>

class CGlobalVarNames;
class CRVBuildData;
class CSessionVarList;

class CBuildConstants {
public:
    // Empties the list and sets, with type 10, every constant of the build settings in list
    // order and then the built-in ones; a constant named like a built-in one takes the built-in
    // value. A constant whose name starts with "#ASC" (any case) stands for the one character
    // whose code is the low byte of its value read as a decimal number; a zero byte gives an
    // empty value. programFolder is the folder of the program's data ("#RVDIR#"); projectPath
    // the project file's path, empty for an untitled project.
    static void Build(CSessionVarList& list, const CRVBuildData& build,
                      std::string_view programFolder, std::string_view projectPath);

    // Appends the names the editors offer for insertion: every session variable (built-in ones
    // included), the built-in constants in alphabetical order ("#EUROPEANDATE#" is not among
    // them), the constants of the build settings, then the global variable names.
    static void AppendVariableNames(std::vector<std::string>& names,
                                    const CSessionVarList& sessionVars, const CRVBuildData& build,
                                    CGlobalVarNames& globalVars);

    // The folder of the project file: its path up to, not including, the last separator ("\" or
    // "/"); "C:\" when the path is empty or has no separator.
    static std::string GetProjectFileFolder(std::string_view projectPath);
};
