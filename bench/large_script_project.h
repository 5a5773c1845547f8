#pragma once
// The sample project with its client script replaced by copies of one line, about scriptBytes in
// all: the project of the memory benchmarks.
#include "tests/support/test_paths.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline bool WriteSampleWithLargeScript(const std::filesystem::path& path, size_t scriptBytes, const std::string& line)
{
    std::ifstream in(TestSourceDir() + "/data/Samples/Sample Product/Sample Product.rv2", std::ios::binary);
    const std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t client = sample.find("<Name>Client Script</Name>");
    const size_t body = sample.find("<Script>", client);
    const size_t end = sample.find("</Script>", body);
    if (client == std::string::npos || body == std::string::npos || end == std::string::npos)
        return false;
    std::ofstream out(path, std::ios::binary);
    out << sample.substr(0, body + 8);
    std::string block;
    while (block.size() < (1u << 20))
        block += line;
    for (size_t written = 0; written < scriptBytes; written += block.size())
        out << block;
    out << sample.substr(end);
    return static_cast<bool>(out);
}
