/*
 * Checks an edited server and words the refusal. Check returns the first problem it finds, and
 * MessageOf turns that result into text for the server's type. Both work on their arguments alone
 * and keep no state.
 */
#include "settings/update_server_settings_check.h"

#include "platform/ansi_text.h"
#include "project/server_file_location.h"

CUpdateServerSettingsCheck::EResult
CUpdateServerSettingsCheck::Check(const std::string& name, const std::string& location, const std::string& initialName,
                                  const std::vector<std::unique_ptr<CServerFileLocation>>& servers)
{
    // The order decides which message wins: with name and folder both empty, the name is reported.
    if (name.empty())
        return EResult::NoName;
    if (location.empty())
        return EResult::NoLocation;
    // Must come before the loop, because the edited server may itself be in the list and would
    // match its own title. Starting from "Alpha", "ALPHA" passes here.
    if (AnsiEqualNoCase(name, initialName))
        return EResult::Ok;
    for (const auto& server : servers) {
        // Empty slots in the list are skipped.
        if (server && AnsiEqualNoCase(server->m_strTitle, name))
            return EResult::NameTaken;
    }
    return EResult::Ok;
}

std::string CUpdateServerSettingsCheck::MessageOf(EResult result, int32_t locationType, const std::string& name)
{
    switch (result) {
    case EResult::Ok: return {};
    case EResult::NoName: return kNoNameMessage;
    case EResult::NoLocation:
        if (locationType == CServerFileLocation::TypeFTP)
            return "Please enter a \"Folder address.\"";
        if (locationType == CServerFileLocation::TypeLAN)
            return "Please enter a \"Folder path.\"";
        // HTTP, HTTPS and any other type share this wording.
        return "Please enter a \"Folder URL.\"";
    case EResult::NameTaken: return "The server name \"" + name + "\" already exists.";
    }
    return {};
}
