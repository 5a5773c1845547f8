#include "builder/upload_address.h"

#include "builder/remote_url.h"
#include "foundation/native_path.h"

#include <algorithm>
#include <cctype>

std::string UploadFileAddress(const std::string& folderAddress, const std::string& fileName)
{
    std::string address = folderAddress;
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    address += "/" + fileName;
    static const std::string kScheme = "ftp://";
    bool hasScheme = address.size() >= kScheme.size() &&
                     std::equal(kScheme.begin(), kScheme.end(), address.begin(),
                                [](char a, char b) { return a == std::tolower((unsigned char)b); });
    return hasScheme ? address : kScheme + address;
}

EUploadLocationCheck SplitUploadLocation(const std::string& location, SUploadLocationParts& parts)
{
    parts = SUploadLocationParts();
    size_t scheme = location.find("://");
    std::string rest = scheme == std::string::npos ? location : location.substr(scheme + 3);
    size_t end = rest.find_first_of("/\\");
    parts.authority = rest.substr(0, end);
    std::string folder = end == std::string::npos ? std::string() : rest.substr(end);
    if (!CRemoteUrl::SplitFolderNames(folder, parts.folders))
        return EUploadLocationCheck::BadFolder;
    std::string path;
    if (parts.authority.empty() || !CRemoteUrl::Split("ftp://" + parts.authority, parts.host, path) ||
        parts.host.empty())
        return EUploadLocationCheck::BadHost;
    return EUploadLocationCheck::Ok;
}

bool IsCopyFolderAllowed(const std::string& folder)
{
    std::vector<std::string> names;
    return CRemoteUrl::SplitFolderNames(folder, names);
}

std::string UploadFolderRefusal(const std::string& locationId)
{
    return "The upload folder of location \"" + locationId + "\" may not contain \"..\" or control characters.";
}

std::string FolderPathOf(const std::vector<std::string>& names)
{
    std::string path = "/";
    for (const std::string& name : names)
        path += name + "/";
    return path;
}

std::string RemoteFolderPath(const SUploadLocationParts& parts)
{
    return AnsiPathToUtf8(FolderPathOf(parts.folders));
}

std::string FtpEngineAddress(const SUploadLocationParts& parts, const std::string& nativeName)
{
    return "ftp://" + parts.authority + CRemoteUrl::EscapePath(RemoteFolderPath(parts) + nativeName);
}
