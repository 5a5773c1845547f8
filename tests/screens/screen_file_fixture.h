#pragma once
// Screen-file tests: a program folder in a scratch folder, the open project as a fake document
// that knows the program's languages, English as the project's default language, and every
// screen-model kind registered.
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "fake_document.h"
#include "scoped_kind_registry.h"
#include "foundation/xml_document.h"
#include "screens/control_factory.h"
#include "screens/screen_loader.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_screen_base.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

// Registers every screen-model kind while it lives, then puts back what was registered before,
// so that tests elsewhere in the program see the registrations they made.
class CScopedScreenModelKinds {
public:
    CScopedScreenModelKinds() { RegisterScreenModelKinds(); }

private:
    CScopedKindRegistry m_saved;
};

// The screen with its languages, saved below a "Screens" root.
inline std::string SavedXml(CVYXScreenBase& screen)
{
    CXmlDocument doc;
    doc.SetDocumentText("<Screens/>");
    doc.FindElement("Screens");
    screen.SaveXML(doc, true);
    return doc.GetDocumentText();
}

class ScreenFileFixture : public ::testing::Test {
protected:
    static constexpr int32_t kEnglish = 9;
    static constexpr int32_t kGerman = 7;

    void SetUp() override
    {
        std::filesystem::create_directories(m_folder / "Screens");
        m_document.m_strProgramFolder = m_folder.string();
        ASSERT_TRUE(m_document.m_LanguageMaps.LoadMapFile(TestSourceDir() + "/data/Languages/language_map.xml"));
        m_document.AddProjectLanguage("English", kEnglish, {1}, true);
    }

    std::string ScreensFolder() const { return (m_folder / "Screens").string(); }
    std::filesystem::path WriteFile(const std::string& relative, const std::string& content) const
    {
        const std::filesystem::path path = m_folder / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    CScopedScreenModelKinds m_kinds;
    CFakeDocument m_document;
    CScratchFolder m_scratch{"screen_files"};
    const std::filesystem::path m_folder = m_scratch.Path();
};
