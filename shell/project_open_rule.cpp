/*
 * Chooses the text to show after a project import from its result code and the number of damaged
 * texts.
 */
#include "shell/project_open_rule.h"

#include "foundation/legacy_importer_hooks.h"

std::string ImportResultMessage(int result, int lostTexts)
{
    // The count affects only a successful result: 1 gives "1 text", 3 gives "3 texts".
    if (result == 0 && lostTexts > 0)
        return "Ravolin 1.0 Project Imported, but " + std::to_string(lostTexts) + (lostTexts == 1 ? " text" : " texts") +
               " lost characters in the conversion to the ANSI code page (Windows-1252); the import log names them.";
    if (result == 0)
        return "Ravolin 1.0 Project Imported Successfully.";
    // Both outcomes yield an empty message and must be caught before the last line, which reports
    // any remaining code as a failure.
    if (result == ILegacyProjectImporter::kNothingChanged || result == ILegacyProjectImporter::kInterrupted)
        return "";
    return "ERROR: Ravolin 1.0 Project Import Failed: " + std::to_string(result);
}
