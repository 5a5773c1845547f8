// Reads arbitrary bytes as an upload location's address (and, after the first NUL, a file name)
// the way publishing and the transfer engine split and build them, checking what they promise.
#include "builder/remote_url.h"
#include "builder/upload_address.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool IsEscaped(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/')
            continue;
        if (c != '%' || i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return false;
        i += 2;
    }
    return true;
}

// A location that splits keeps a host and only folder names that stay inside it.
void SplitUpload(const std::string& address)
{
    SUploadLocationParts parts;
    if (SplitUploadLocation(address, parts) != EUploadLocationCheck::Ok)
        return;
    if (parts.host.empty())
        std::abort();
    for (const std::string& name : parts.folders) {
        if (name.empty() || name == "." || name == ".." || CRemoteUrl::HasControlCharacters(name) ||
            name.find('/') != std::string::npos)
            std::abort();
    }
    const std::string folder = FolderPathOf(parts.folders);
    if (folder.front() != '/' || folder.back() != '/')
        std::abort();
}

void SplitRemote(const std::string& url)
{
    std::string host = "x", path = "x";
    if (!CRemoteUrl::Split(url, host, path)) {
        if (!host.empty() || !path.empty())
            std::abort();
        return;
    }
    if (CRemoteUrl::RemoveDotSegments(path) != path)
        std::abort();  // the path is already resolved
    if (!IsEscaped(CRemoteUrl::EscapePath(path)))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string address = input.substr(0, nul);
    const std::string name = nul == std::string::npos ? "file.ts1" : input.substr(nul + 1);

    SplitUpload(address);
    SplitRemote(address);
    const std::string file = UploadFileAddress(address, name);
    std::string scheme = file.substr(0, 6);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "ftp://")
        std::abort();
    SplitUpload(file);
    SplitRemote(file);
    CRemoteUrl::SlashesFromBackslashes(address);
    CRemoteUrl::HasControlCharacters(address);
    return 0;
}
