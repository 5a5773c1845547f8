/*
 * Tests the fields of an import choice and names the first one that fails, so the caller can show
 * the message and move the focus. Only a choice that passes everything is changed, by completing
 * its output path.
 */
#include "import_v1/legacy_import_choice_check.h"

#include "foundation/native_path.h"

#include <filesystem>
#include <strings.h>

namespace {

// Only a regular file can be read as a project or server file.
bool IsRegularFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(ToNativePath(path), ec);
}

CLegacyImportChoiceCheck::EField FailAt(CLegacyImportChoiceCheck::EField field, const char* text,
                                        std::string* message)
{
    // The message may be null when only the field matters.
    if (message)
        *message = text;
    return field;
}

} // namespace

CLegacyImportChoiceCheck::EField CLegacyImportChoiceCheck::Validate(CLegacyImportChoice& choice,
                                                                    std::string* message)
{
    if (!IsRegularFile(choice.m_strClientProject))
        return FailAt(FieldClientProject, "Client project file cannot be found.", message);
    if (!IsRegularFile(choice.m_strServerFile))
        return FailAt(FieldServerFile, "Server file cannot be found.", message);
    // Only a missing password is caught here; whether it is the right one shows after the server
    // file is read.
    if (choice.m_bPasswordProtected && choice.m_strPassword.empty())
        return FailAt(FieldPassword, "Enter a password.", message);
    if (choice.m_strOutputPath.empty())
        return FailAt(FieldOutputProject, "Ravolin project file cannot be empty.", message);
    // Comes last, so a failed check leaves the path as it was typed.
    choice.m_strOutputPath = CompleteOutputPath(choice.m_strOutputPath);
    return FieldNone;
}

std::string CLegacyImportChoiceCheck::CompleteOutputPath(const std::string& path)
{
    const size_t nameStart = path.find_last_of("/\\");
    const size_t point = path.rfind('.');
    // A point before the last separator belongs to a folder: "/a.b/game" becomes "/a.b/game.rv2".
    if (point == std::string::npos || (nameStart != std::string::npos && point < nameStart))
        return path + ".rv2";
    const std::string extension = path.substr(point);
    if (extension == ".")
        return path + "rv2";
    if (::strcasecmp(extension.c_str(), ".rv2") == 0)
        return path;
    // Another extension is kept, not replaced: "game.old" becomes "game.old.rv2".
    return path + ".rv2";
}
