#pragma once
// What a file is by its name: version-1.0 files (".raz" and ".rvp" client projects, ".uif" server
// files, in any letter case) are imported before anything else can use them; every other file is
// taken for a project.
#include <string>

enum class EProjectOpenKind { kProject, kImportClientProject, kImportServerFile };

EProjectOpenKind ProjectOpenKindOf(const std::string& path);
