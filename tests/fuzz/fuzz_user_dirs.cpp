// Reads arbitrary bytes as "user-dirs.dirs". Every folder found is an absolute path without a
// trailing slash, whatever the file says.
#include "foundation/preferences.h"
#include "platform/shell_folders.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void ExpectFolder(const std::string& path)
{
    if (path.empty() || path.front() != '/' || (path.size() > 1 && path.back() == '/') ||
        path.find('\0') != std::string::npos)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFuzzScratch& scratch = CFuzzScratch::Get();
    scratch.Write("env/XDG_CONFIG_HOME/user-dirs.dirs",
                  std::string_view(reinterpret_cast<const char*>(data), size));
    for (const char* name : {"DESKTOP", "DOCUMENTS", "DOWNLOAD", "MUSIC", "PICTURES", "VIDEOS",
                             "TEMPLATES", "PUBLICSHARE"})
        ExpectFolder(GetXdgUserDir(name, "Documents"));
    ExpectFolder(GetXdgUserDir("DOCUMENTS", ""));
    ExpectFolder(GetMyDocumentsFolder());
    return 0;
}
