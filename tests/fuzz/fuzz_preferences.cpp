// Reads arbitrary bytes as "Preferences.xml". Whatever was read, saved and read again must save
// the same file: a damaged file may cost its settings, but never makes the record unstable.
#include "foundation/atomic_file.h"
#include "foundation/preferences.h"
#include "tests/fuzz/fuzz_scratch.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

const std::filesystem::path& PreferencesPath();

// Loads the file and saves it at once; returns what was saved. The file may name another folder
// for itself, where the record would be saved: it is kept in the private folder here.
std::string LoadAndSave(const std::string& path)
{
    std::string saved;
    CPreferences preferences;
    preferences.Load();
    preferences.m_strPreferencesXMLLocation = PreferencesPath().parent_path().string();
    if (preferences.Save() != 1 || !ReadFileBytes(path, saved))
        std::abort();
    return saved;
}

const std::filesystem::path& PreferencesPath()
{
    static const std::filesystem::path path = [] {
        CFuzzScratch::Get().InstallAppContext();
        CPreferences preferences;
        preferences.SetDefaults();
        return preferences.GetFilePath();
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = PreferencesPath().string();
    std::filesystem::remove(path + ".bak");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const std::string first = LoadAndSave(path);
    if (LoadAndSave(path) != first)
        std::abort();
    return 0;
}
