#pragma once
// Addresses of files at an FTP or SFTP upload location, as publishing and the upload test build
// them from the location's folder address, and the one folder rule every upload method follows.
#include <cstdint>
#include <string>
#include <vector>

// The folder address with every trailing "/" removed, then "/" and the file name; "ftp://" is
// put in front unless the address starts with it in any letter case. This is the address the
// log shows.
std::string UploadFileAddress(const std::string& folderAddress, const std::string& fileName);

// An FTP or SFTP location "[scheme://][user@]host[:port][/folder]" taken apart.
struct SUploadLocationParts {
    std::string authority;             // user, host and port as written
    std::string host;                  // the host name alone
    std::vector<std::string> folders;  // the folder's names (CRemoteUrl::SplitFolderNames)
};

enum class EUploadLocationCheck { Ok, BadHost, BadFolder };

// Splits a location; the authority ends at the first "/" or "\". BadFolder when the folder breaks
// the folder rule, BadHost when no valid host name is left.
EUploadLocationCheck SplitUploadLocation(const std::string& location, SUploadLocationParts& parts);

// True when the folder of a file-copy location keeps the folder rule.
bool IsCopyFolderAllowed(const std::string& folder);

// "The upload folder of location "X" may not contain ".." or control characters."
std::string UploadFolderRefusal(const std::string& locationId);

// Why an FTP or SFTP location's address may not be used with the location's method (a
// CUploadLocation method): it names another scheme ("ftps://", "http://", "sftp://" for FTP, ...),
// so its login would go by a method the user did not choose. Empty when the address names no
// scheme or the method's own.
std::string ForeignSchemeRefusal(const std::string& address, int32_t method);

// "/" followed by each name and "/": the absolute form of a folder below the root it names.
std::string FolderPathOf(const std::vector<std::string>& names);

// The server's path of the location's folder, "/" at both ends, in UTF-8 as files are named on
// disk and as every method sends names (the project holds them in Windows-1252). Publishing and
// the upload test both build remote paths from it.
std::string RemoteFolderPath(const SUploadLocationParts& parts);

// The FTP engine's address of a file (its native UTF-8 name) in the location's folder, escaped so
// that the engine reads back exactly these names.
std::string FtpEngineAddress(const SUploadLocationParts& parts, const std::string& nativeName);
