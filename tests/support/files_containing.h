#pragma once
// Every regular file below a folder whose bytes contain a text: how tests show that a secret was
// written nowhere (logs, reports, projects, settings, temporary files).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

inline std::vector<std::string> FilesContaining(const std::filesystem::path& folder, const std::string& text)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.find(text) != std::string::npos)
            found.push_back(it->path().string());
    }
    return found;
}
