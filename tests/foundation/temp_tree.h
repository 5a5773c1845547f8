#pragma once
// A fresh scratch folder per test, removed afterwards, with helpers to lay out small file trees.
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempTree : public ::testing::Test {
protected:
    // Native path of a file below the root, as text.
    std::string P(const std::string& relative) const { return m_scratch.PathOf(relative); }

    void Write(const std::string& relative, const std::string& data) const
    {
        m_scratch.Write(relative, data);
    }
    std::string Read(const std::string& relative) const { return m_scratch.Read(relative); }
    bool Exists(const std::string& relative) const
    {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(m_root / relative, ec));
    }
    size_t CountEntries(const std::string& relative) const
    {
        std::filesystem::path folder = m_root / relative;
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                 std::filesystem::directory_iterator()));
    }

    CScratchFolder m_scratch;
    const std::filesystem::path m_root = m_scratch.Path();
};
