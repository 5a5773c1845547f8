/*
 * Tests the settings in a fixed order and returns at the first refusal, so one message is shown at
 * a time. A result with EField::None and an empty message means that everything passed.
 */
#include "builder/output_settings_check.h"

#include "builder/file_name_rule.h"

COutputSettingsCheck::SRefusal COutputSettingsCheck::Check(const std::string& folder, const std::string& fileName,
                                                           const std::string& prefix)
{
    if (folder.empty())
        return {EField::Folder, "Please enter an output folder."};
    if (fileName.empty())
        return {EField::FileName, "Please enter a Ravolin client filename."};
    // Both names become file names in the output folder and on the servers.
    if (!CFileNameRule::IsAcceptable(fileName))
        return {EField::FileName, CFileNameRule::RefusalMessage("Ravolin Client filename")};
    // The prefix has no emptiness test of its own here; CFileNameRule alone decides.
    if (!CFileNameRule::IsAcceptable(prefix))
        return {EField::Prefix, CFileNameRule::RefusalMessage("Server files prefix")};
    return {};
}
