// Every script the program ships and writes into projects from its data folder passes the Lua
// 5.0 check that a build runs: the include and wizard snippet files, the code templates as the
// editor inserts them, the scripts of the project templates and the sample, and the event scripts
// of the shipped screens. A script the check refuses could never be built.
#include "headless_build_fixture.h"

#include "project/code_template_list.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "screens/qm_event.h"
#include "screens/screen_loader.h"
#include "scripting/lua_syntax_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string LowerExtension(const fs::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The data folder's files with the extension, in a stable order.
std::vector<fs::path> DataFiles(const fs::path& folder, const std::string& extension)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && LowerExtension(entry.path()) == extension)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

void ExpectPasses(const std::string& where, const std::string& script)
{
    const SLuaSyntaxResult result = CLuaSyntaxCheck::Check(script);
    EXPECT_TRUE(result.m_bOk) << where << ": " << result.m_strRawText;
}

void ExpectEventsPass(const std::string& where, const std::vector<std::unique_ptr<CQMEvent>>& events)
{
    for (const auto& event : events)
        if (event)
            ExpectPasses(where + ", " + event->m_strName, event->m_strScript);
}

void ExpectScreenListsPass(const std::string& where, const CScreenListVector& lists)
{
    for (const auto& list : lists) {
        if (!list)
            continue;
        for (const auto& screen : list->m_aScreens)
            if (screen)
                ExpectEventsPass(where + ": " + list->m_strName + ": " + screen->m_strName,
                                 screen->m_aEvents);
    }
}

class ShippedScriptsTest : public HeadlessBuildTest {
protected:
    fs::path Data() const { return fs::path(ProgramFolder()); }
};

} // namespace

TEST_F(ShippedScriptsTest, LuaFilesOfTheDataFolderPass)
{
    const std::vector<fs::path> files = DataFiles(Data(), ".lua");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files)
        ExpectPasses(file.string(), Read(fs::relative(file, m_root).string()));
}

TEST_F(ShippedScriptsTest, CodeTemplatesPassAsTheEditorInsertsThem)
{
    CCodeTemplateList list;
    list.Load((Data() / "Data" / "_code_templates.xml").string());
    ASSERT_FALSE(list.GetTemplates().empty());
    for (const auto& codeTemplate : list.GetTemplates()) {
        // Into an empty script: the top, and the bottom of a wrapping template below it.
        std::string text = codeTemplate->m_strTop + "\r\n";
        if (codeTemplate->m_nWrap)
            text += codeTemplate->m_strBottom + "\r\n";
        ExpectPasses(codeTemplate->m_strName, text);
    }
}

TEST_F(ShippedScriptsTest, ScriptsOfTheProjectTemplatesAndTheSamplePass)
{
    const std::vector<fs::path> projects = DataFiles(Data(), ".rv2");
    ASSERT_GE(projects.size(), 2u);
    for (const fs::path& project : projects) {
        SCOPED_TRACE(project.string());
        CTestDesignDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(project.string()));
        ExpectEventsPass("Client Scripts", doc.ClientData().m_aScripts);
        ExpectEventsPass("Server Scripts", doc.ServerData().m_aScripts);
        ExpectScreenListsPass("client", doc.ClientData().m_aScreenLists);
        ExpectScreenListsPass("server", doc.ServerData().m_aScreenLists);
    }
}

TEST_F(ShippedScriptsTest, EventScriptsOfTheShippedScreensPass)
{
    const std::vector<fs::path> files = DataFiles(Data() / "Screens", ".dat");
    ASSERT_FALSE(files.empty());
    CScreenLoader loader;
    for (const fs::path& file : files) {
        auto screen = loader.LoadScreenFile(file.string());
        ASSERT_NE(screen, nullptr) << file;
        ExpectEventsPass(file.string(), screen->m_aEvents);
    }
}
