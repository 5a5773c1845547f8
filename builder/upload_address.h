#pragma once
// Addresses of files at an FTP or SFTP upload location, as publishing and the upload test build
// them from the location's folder address.
#include <string>

// The folder address with every trailing "/" removed, then "/" and the file name; "ftp://" is
// put in front unless the address starts with it in any letter case.
std::string UploadFileAddress(const std::string& folderAddress, const std::string& fileName);

// The host and the absolute server path of an address: every "%5C" and then every "\" in the
// path becomes "/", and the path starts with exactly one "/". False, both empty, when the address
// names no valid host.
bool SplitUploadAddress(const std::string& address, std::string& host, std::string& path);
