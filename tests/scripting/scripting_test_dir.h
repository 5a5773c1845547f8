#pragma once
// A scratch folder per test, with a space and "é" in its name so paths are tested as users have
// them.
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class ScriptingTestDir : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& bytes)
    {
        return m_scratch.Write(name, bytes);
    }

    CScratchFolder m_scratch{"scripting \xC3\xA9"};
    const std::filesystem::path m_dir = m_scratch.Path();
};
