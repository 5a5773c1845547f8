#pragma once
// What opening a file does: version-1.0 files (".raz" and ".rvp" client projects, ".uif" server
// files, in any letter case) go to the importer; every other file opens as a project.
#include <string>

enum class EProjectOpenKind { kProject, kImportClientProject, kImportServerFile };

EProjectOpenKind ProjectOpenKindOf(const std::string& path);

// The message after an import: "" for a cancelled one (result 1), else the success or failure
// text with the importer's result; a success whose texts lost characters in their conversion to
// the ANSI code page says how many did.
std::string ImportResultMessage(int result, int lostTexts = 0);
