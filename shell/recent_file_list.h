#pragma once
// The list of recently used project files in the profile ("Recent File List", "File1" newest to
// "File10"). Every change is made to the list as the profile holds it, under the profile's lock,
// so that two windows of the program each keep their entries instead of the last one to close
// writing its own list over the other's.
#include <string>
#include <vector>

class CRecentFileList {
public:
    static constexpr int kMaxFiles = 10;
    static constexpr const char* kSection = "Recent File List";

    // The list as the profile holds it, newest first, without empty entries.
    static std::vector<std::string> Load();
    // Puts path on top (once), keeping what other programs added; returns the list now stored.
    static std::vector<std::string> Add(const std::string& path);
    // Takes path out of the list; returns the list now stored.
    static std::vector<std::string> Remove(const std::string& path);
};
