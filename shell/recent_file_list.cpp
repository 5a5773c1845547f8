/*
 * Keeps the recent files in the profile as numbered keys, with no list held in memory between
 * calls. Add and Remove pass a small edit to Change, which reads the stored list, applies the
 * edit, trims it and writes it back in one profile update. Load only reads.
 */
#include "shell/recent_file_list.h"

#include "foundation/app_context.h"
#include "foundation/ini_text.h"

#include <algorithm>
#include <functional>

namespace {

std::string Key(int index) { return "File" + std::to_string(index + 1); }

std::vector<std::string> Read(const CIniText& ini)
{
    std::vector<std::string> files;
    // Gaps and repeats are closed up: File1=a, File2 empty, File3=a, File4=b gives a, b.
    for (int i = 0; i < CRecentFileList::kMaxFiles; ++i) {
        std::string path = ini.GetString(CRecentFileList::kSection, Key(i), "");
        if (!path.empty() && std::find(files.begin(), files.end(), path) == files.end())
            files.push_back(std::move(path));
    }
    return files;
}

// Applies edit to the stored list and stores the result, all under the profile's lock.
std::vector<std::string> Change(const std::function<void(std::vector<std::string>&)>& edit)
{
    std::vector<std::string> files;
    AppContext().UpdateProfile([&](CIniText& ini, std::string* error) {
        files = Read(ini);
        edit(files);
        if (files.size() > static_cast<size_t>(CRecentFileList::kMaxFiles))
            files.resize(CRecentFileList::kMaxFiles);
        // All ten keys are written, the unused ones as empty text, so that a shortened list leaves
        // no old entry behind.
        for (int i = 0; i < CRecentFileList::kMaxFiles; ++i) {
            const std::string value = static_cast<size_t>(i) < files.size() ? files[i] : "";
            if (!ini.SetString(CRecentFileList::kSection, Key(i), value, error))
                return false;
        }
        return true;
    });
    return files;
}

} // namespace

std::vector<std::string> CRecentFileList::Load()
{
    std::string text;
    if (!ReadIniFile(AppContext().GetProfilePath(), text))
        return {};
    return Read(CIniText(std::move(text)));
}

std::vector<std::string> CRecentFileList::Add(const std::string& path)
{
    return Change([&](std::vector<std::string>& files) {
        // Erasing first moves a known path to the top instead of listing it twice. Paths are
        // compared exactly, so a different letter case makes another entry.
        files.erase(std::remove(files.begin(), files.end(), path), files.end());
        files.insert(files.begin(), path);
    });
}

std::vector<std::string> CRecentFileList::Remove(const std::string& path)
{
    return Change([&](std::vector<std::string>& files) {
        files.erase(std::remove(files.begin(), files.end(), path), files.end());
    });
}
