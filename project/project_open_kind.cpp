/*
 * Tells from the path's text alone, without opening the file, how it is to be opened.
 */
#include "project/project_open_kind.h"

#include "platform/ansi_text.h"

EProjectOpenKind ProjectOpenKindOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "old.rvp/game" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return EProjectOpenKind::kProject;
    const std::string extension = AnsiLower(path.substr(dot + 1));
    if (extension == "raz" || extension == "rvp")
        return EProjectOpenKind::kImportClientProject;
    if (extension == "uif")
        return EProjectOpenKind::kImportServerFile;
    return EProjectOpenKind::kProject;
}
