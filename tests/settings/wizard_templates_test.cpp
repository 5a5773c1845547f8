// The shipped project templates are what the generator makes through the document model: with
// RV_REGENERATE_TEMPLATES=1 this test writes them into the source tree's data folder; otherwise
// it checks that every shipped file is byte for byte what the generator writes now.
#include "tests/support/test_paths.h"
#include "settings_fixture.h"
#include "wizard_template_generator.h"

#include "foundation/atomic_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Built while the program's static data is set up, so TestSourceDir() has to work before main
// starts.
const std::filesystem::path kData = std::filesystem::path(TestSourceDir()) / "data";

} // namespace

class WizardTemplatesTest : public SettingsTest {};

TEST_F(WizardTemplatesTest, ShippedTemplatesAreWhatTheGeneratorMakes)
{
    // Only the exact text "1" turns writing on. The null test has to come first, because a
    // std::string can't be made from the null that getenv gives for an unset variable.
    const char* regenerate = std::getenv("RV_REGENERATE_TEMPLATES");
    const bool write = regenerate && std::string(regenerate) == "1";
    // In a checking run the templates are made below m_root, so the source tree is only read.
    const std::filesystem::path target = write ? kData : m_root / "made";
    for (const wizard_templates::STemplate& made : wizard_templates::Templates())
        ASSERT_TRUE(wizard_templates::MakeTemplate(*m_doc, made, target)) << made.file;
    ASSERT_TRUE(wizard_templates::MakeCustomDescription(target));
    // After writing, target is kData itself, and the comparison below would hold each file against
    // itself.
    if (write)
        return;

    std::vector<std::string> files;
    for (const auto& made : wizard_templates::Templates())
        files.push_back(made.file);
    files.push_back(wizard_templates::kCustomDescription);
    for (const std::string& file : files) {
        std::string shipped, made;
        ASSERT_TRUE(ReadFileBytes(kData / file, shipped)) << file << "; run with RV_REGENERATE_TEMPLATES=1";
        ASSERT_TRUE(ReadFileBytes(target / file, made));
        // The first differing offset, or the shorter length when one file is a prefix of the
        // other: "abc" against "abcd" gives 3. It can't exceed made.size(), so the substr below
        // doesn't throw.
        size_t at = std::mismatch(shipped.begin(), shipped.end(), made.begin(), made.end()).first - shipped.begin();
        // The excerpt starts up to 40 bytes before the difference: at 100 it shows bytes 60 to
        // 139, at 10 it starts at 0.
        EXPECT_TRUE(shipped == made) << file << " differs at byte " << at << " ("
                                     << made.substr(at > 40 ? at - 40 : 0, 80) << ") from what the generator writes; run with "
                                            "RV_REGENERATE_TEMPLATES=1";
    }
}

TEST_F(WizardTemplatesTest, SnippetsAreCrLfWindows1252Text)
{
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kData / "Data" / "Project Wizard")) {
        if (entry.path().extension() != ".lua")
            continue;
        ++count;
        std::string text;
        ASSERT_TRUE(ReadFileBytes(entry.path(), text));
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << entry.path();
            }
        }
        // A zero byte would show up if a snippet had been saved as UTF-16.
        EXPECT_EQ(text.find('\0'), std::string::npos);
    }
    // An exact count also keeps the loop from passing on an empty folder. It has to change
    // whenever a snippet is added or removed.
    EXPECT_EQ(count, 25u);
}
