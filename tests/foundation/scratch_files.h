#pragma once
// Scratch folders and whole-file reads for the foundation tests.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// An empty folder "rv_test_<name>_<pid>" in the temporary folder; whatever an earlier run left
// there is removed first.
inline std::filesystem::path FreshFolder(const char* name)
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("rv_test_" + std::string(name) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The file's bytes; empty when it cannot be read.
inline std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
