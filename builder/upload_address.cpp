#include "builder/upload_address.h"

#include "builder/remote_url.h"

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

bool SplitUploadAddress(const std::string& address, std::string& host, std::string& path)
{
    if (!CRemoteUrl::Split(address, host, path) || host.empty()) {
        host.clear();
        path.clear();
        return false;
    }
    path = CRemoteUrl::SlashesFromBackslashes(path);
    size_t first = path.find_first_not_of('/');
    path = "/" + (first == std::string::npos ? std::string() : path.substr(first));
    return true;
}
