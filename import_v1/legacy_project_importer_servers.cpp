// Update servers of a version-1.0 project: every server configuration location becomes one
// update server of the client data, in list order.
#include "foundation/unique_name_generator.h"
#include "import_v1/legacy_project_importer.h"
#include "project/design_doc.h"
#include "project/server_file_location.h"

#include <cstdlib>

namespace {

// The decimal number at the start of the text, 0 when there is none.
int32_t LeadingNumber(const std::string& text)
{
    // Parsing stops at the first character that is not part of the number, so "30 s" gives 30.
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// The drive and folder of a file path, the final backslash kept.
std::string FolderOf(const std::string& path)
{
    // Either kind of slash ends the folder, and a bare file name gives an empty text.
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Joins host and folder with exactly one slash, whatever slashes they carry at the joint: "host//"
// and "/a/b/" give "host/a/b". An empty folder leaves "host/".
std::string FtpLocation(const std::string& host, const std::string& remoteFolder)
{
    size_t end = host.find_last_not_of('/');
    std::string location = end == std::string::npos ? std::string() : host.substr(0, end + 1);
    size_t first = remoteFolder.find_first_not_of('/');
    // For "/a/b/" first is 1 and last is 3, so three characters are kept and the inner slash
    // survives.
    size_t last = remoteFolder.find_last_not_of('/');
    std::string folder = first == std::string::npos ? std::string()
                                                    : remoteFolder.substr(first, last - first + 1);
    return location + "/" + folder;
}

} // namespace

int CLegacyProjectImporter::ImportClientData()
{
    Log("Importing client data");
    return ImportUpdateServers();
}

// Stops at the first result other than kImported and passes it on; an empty list counts as
// imported.
int CLegacyProjectImporter::ImportUpdateServers()
{
    Log("Importing Server File Locations");
    Log("Please remember to rename the Ravolin Servers.");
    int result = kImported;
    for (const auto& location : m_client.m_lstServerLocations)
        if ((result = ImportUpdateServer(location.get())) != kImported)
            break;
    return result;
}

int CLegacyProjectImporter::ImportUpdateServer(const v1::CServerConfigLocation* location)
{
    if (!location) {
        // A null record costs a warning and not the import, so the remaining servers are still
        // read.
        LogWarning("Bad pointer passed.", kBadPointer);
        return kImported;
    }
    auto server = std::make_unique<CServerFileLocation>();
    server->m_strUserName = location->m_strUserName;
    server->m_strPassword = location->m_strPassword;
    server->m_nTimeout = LeadingNumber(location->m_strTimeout);
    server->m_nPort = LeadingNumber(location->m_strPort);
    std::vector<std::string> titles;
    // Read anew for each server, so the titles include those given to the servers added before it,
    // and a second FTP server does not repeat the first one's title.
    m_doc.ClientData().GetUpdateServerTitles(titles);
    const CUniqueNameGenerator names(" ", "", 2);
    const std::string& address = location->m_strAddress;
    switch (location->m_nType) {
    case v1::CServerConfigLocation::Http: {
        size_t slash = address.rfind('/');
        server->m_nLocationType = CServerFileLocation::TypeHTTP;
        // Cuts the file name and the slash before it, so "host/updates/app.uif" becomes
        // "host/updates". The local case below keeps its final backslash instead.
        server->m_strLocation = slash == std::string::npos ? address : address.substr(0, slash);
        // The record has a single option whose meaning depends on the type: authentication here,
        // passive mode for FTP, and unused for local files.
        server->m_bUseHTTPAuthentication = location->m_bOption;
        server->m_strTitle = names.MakeUniqueName("HTTP Server 01", titles);
        break;
    }
    case v1::CServerConfigLocation::Ftp:
        server->m_nLocationType = CServerFileLocation::TypeFTP;
        server->m_strLocation = FtpLocation(address, location->m_strRemoteDir);
        server->m_bUsePassiveMode = location->m_bOption;
        server->m_strTitle = names.MakeUniqueName("FTP Server 01", titles);
        break;
    default:
        // The default case also serves the real local type, so only other values are warned about
        // before being treated the same way.
        if (location->m_nType != v1::CServerConfigLocation::LocalFile)
            LogWarning("Server File \"" + address + "\" is an unknown type, importing as local.",
                       kUnknownServerType);
        server->m_nLocationType = CServerFileLocation::TypeLAN;
        server->m_strLocation = FolderOf(address);
        server->m_strTitle = names.MakeUniqueName("Local/Lan Server 01", titles);
        break;
    }
    CBuiltInVariableMap folders;
    folders.LoadFolderVariables();
    // Expanded after the switch, so one call covers all three types, and the cutting above works
    // on the text as the project stored it. User name and password are not expanded.
    server->m_strLocation = folders.ExpandText(server->m_strLocation, CBuiltInVariable::typeLiteral);
    m_doc.ClientData().m_aServerFileLocations.push_back(std::move(server));
    return kImported;
}
