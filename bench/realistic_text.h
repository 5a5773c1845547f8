#pragma once
// Real text for the files a project ships: the source tree's own code, scripts and documents, read
// in a fixed order and taken from as from one long text. Compresses as read-me files, licences and
// scripts do, unlike text drawn from a few words.
#include "tests/support/test_paths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace realistic_text {

inline const std::string& Corpus()
{
    static const std::string corpus = [] {
        namespace fs = std::filesystem;
        std::vector<fs::path> files;
        for (const char* folder : {"foundation", "project", "builder", "shell", "screens", "scripting",
                                   "designer", "settings", "data"}) {
            for (const auto& entry : fs::recursive_directory_iterator(fs::path(TestSourceDir()) / folder)) {
                const std::string extension = entry.path().extension().string();
                if (entry.is_regular_file() &&
                    (extension == ".cpp" || extension == ".h" || extension == ".md" || extension == ".lua"))
                    files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        std::string text;
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return text;
    }();
    return corpus;
}

// size bytes of the text from offset on, wrapping round at its end.
inline std::string Text(size_t offset, size_t size)
{
    const std::string& corpus = Corpus();
    std::string text;
    text.reserve(size);
    if (corpus.empty())
        return text;
    for (size_t at = offset % corpus.size(); text.size() < size; at = 0)
        text.append(corpus, at, std::min(size - text.size(), corpus.size() - at));
    return text;
}

} // namespace realistic_text
