#pragma once
// The checks of the update-server editors when their page is left (OK): a name (A), a folder
// (B, worded by the page's kind) and a name no other server of the project has, ignoring case
// (C). A server keeps its own name, in any letter case. Only the length is tested: blanks pass.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CServerFileLocation;

class CUpdateServerSettingsCheck {
public:
    enum class EResult { Ok, NoName, NoLocation, NameTaken };

    static constexpr const char* kNoNameMessage = "Please enter a server name.";

    // initialName: the name the editor started with; servers: the project's update servers.
    static EResult Check(const std::string& name, const std::string& location, const std::string& initialName,
                         const std::vector<std::unique_ptr<CServerFileLocation>>& servers);

    // The message of a refused check for a server of the type (0 HTTP, 1 HTTPS, 2 FTP, 3 LAN);
    // empty for Ok.
    static std::string MessageOf(EResult result, int32_t locationType, const std::string& name);
};
