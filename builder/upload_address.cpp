/*
 * Turns an upload location's typed address into the forms that uploading needs: the address for
 * the log, the separate host and folder names, the server's folder path and the FTP engine's
 * address. SplitUploadLocation comes first, since the path and engine address are built from the
 * parts it fills. The folder rule is CRemoteUrl::SplitFolderNames for remote and file-copy
 * locations alike. Refusals come back as codes or as texts for the caller to log.
 */
#include "builder/upload_address.h"

#include "builder/remote_url.h"
#include "foundation/native_path.h"
#include "project/upload_location.h"

#include <algorithm>
#include <cctype>

std::string UploadFileAddress(const std::string& folderAddress, const std::string& fileName)
{
    std::string address = folderAddress;
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    address += "/" + fileName;
    static const std::string kScheme = "ftp://";
    // The length is tested first because std::equal reads as many characters from the address as
    // the scheme has.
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
    // The folder is judged before the host, so a location wrong in both gives BadFolder with the
    // host still empty.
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

std::string ForeignSchemeRefusal(const std::string& address, int32_t method)
{
    const bool sftp = method == CUploadLocation::MethodSFTP;
    if (!sftp && method != CUploadLocation::MethodFTP)
        return std::string();
    const size_t end = address.find("://");
    if (end == std::string::npos)
        return std::string();
    std::string scheme = address.substr(0, end);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (scheme == (sftp ? "sftp" : "ftp"))
        return std::string();
    return "The address begins with \"" + address.substr(0, end + 3) + "\", which is not the location's method, " +
           (sftp ? "SFTP" : "FTP") + ". This program sends files by FTP (ftp://), SFTP (sftp://) or file copy: "
           "choose the method the address is meant for, or write the address without \"" +
           address.substr(0, end + 3) + "\".";
}

std::string FolderPathOf(const std::vector<std::string>& names)
{
    // {"a", "b"} gives "/a/b/" and an empty list "/", so a file name can be appended directly.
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
