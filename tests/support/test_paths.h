#pragma once
// Where a test program finds the source tree, its own data folder and the files the build made for
// it. Nothing absolute is compiled into a test object, so objects built in one checkout serve a
// build in another (a shared compiler cache). The paths are read at run time:
//   - from the environment (RV_SOURCE_DIR, RV_TEST_DATA_DIR, RV_TEST_<key>);
//   - else from "<program>.paths" beside the program, written by CMake: one "key=value" a line.
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace test_paths_detail {

inline std::map<std::string, std::string> ReadPathsFile()
{
    char exe[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::map<std::string, std::string> paths;
    if (length <= 0)
        return paths;
    std::ifstream in(std::string(exe, static_cast<size_t>(length)) + ".paths");
    for (std::string line; std::getline(in, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            paths[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return paths;
}

// The value of `key` ("source", "data", or a key the suite's CMake file adds), from the
// environment variable `variable` first. A missing key stops the test program with its name.
inline const std::string& Lookup(const std::string& key, const std::string& variable)
{
    static const std::map<std::string, std::string> file = ReadPathsFile();
    static std::map<std::string, std::string> cache;
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    if (const char* value = std::getenv(variable.c_str()); value && *value)
        return cache[key] = value;
    if (auto it = file.find(key); it != file.end())
        return cache[key] = it->second;
    throw std::runtime_error("test path \"" + key + "\" is unknown: set " + variable +
                             " or build the program's .paths file");
}

} // namespace test_paths_detail

// The checkout's root folder.
inline const std::string& TestSourceDir()
{
    return test_paths_detail::Lookup("source", "RV_SOURCE_DIR");
}

// The test suite's own data folder (tests/<suite>/data).
inline const std::string& TestDataDir()
{
    return test_paths_detail::Lookup("data", "RV_TEST_DATA_DIR");
}

// A path the suite's CMake file names with rv_test_paths(<target> KEY value ...).
inline const std::string& TestBuildPath(const std::string& key)
{
    return test_paths_detail::Lookup(key, "RV_TEST_" + key);
}
