#pragma once
// What opening a file does: version-1.0 files go to the importer; every other file opens as a
// project.
#include "project/project_open_kind.h"

#include <string>

// The message after an import: "" for a cancelled one (result 1), else the success or failure
// text with the importer's result; a success whose texts lost characters in their conversion to
// the ANSI code page says how many did.
std::string ImportResultMessage(int result, int lostTexts = 0);
