#pragma once
// What the tests of whole builds share: a fresh temporary folder with its own HOME, XDG and TMPDIR
// folders and no display, a program folder copied from the source tree's data files (with a
// client runtime the source tree ships), the application context pointing at both, a generator
// of small projects with the sample project's settings, and the path of the built program.
#include "tests/support/test_paths.h"
#include "sample_project.h"

#include "foundation/app_context.h"
#include "foundation/atomic_file.h"
#include "foundation/notifier.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "screens/screen_model_kinds.h"
#include "tests/foundation/temp_tree.h"
#include "tests/support/scoped_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

// The program this test program's tree builds (a dependency of it, so it is always there).
inline std::filesystem::path BuiltProgram()
{
    return TestBuildPath("program");
}

class HeadlessBuildTest : public TempTree {
protected:
    static constexpr const char* kProjectName = "Sample Product.rv2";
    // 5 March 2007, 09:04:07 UTC: the time a fixed clock gives the builds of these tests.
    static constexpr std::time_t kBuildTime = 1173085447;

    void SetUp() override
    {
        TempTree::SetUp();
        for (const char* name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"}) {
            const std::string folder = P(std::string("env/") + name);
            std::filesystem::create_directories(folder);
            m_env.push_back(std::make_unique<CScopedEnv>(name, folder.c_str()));
        }
        m_env.push_back(std::make_unique<CScopedEnv>("DISPLAY", nullptr));
        m_env.push_back(std::make_unique<CScopedEnv>("WAYLAND_DISPLAY", nullptr));
        InstallProgramFolder();
        m_context.SetSettingsFolder(P("env/settings"));
        m_context.SetInstallFolder(ProgramFolder());
        RegisterScreenModelKinds();
    }
    void TearDown() override
    {
        m_env.clear();
        TempTree::TearDown();
    }

    std::string ProgramFolder() const { return P("prog/data"); }
    // The source tree's data files, the client runtime among them, as an installation has them.
    void InstallProgramFolder()
    {
        std::filesystem::remove_all(m_root / "prog");
        std::filesystem::create_directories(m_root / "prog");
        std::filesystem::copy(TestSourceDir() + "/data", m_root / "prog" / "data",
                              std::filesystem::copy_options::recursive);
    }
    void RemoveRuntime() { std::filesystem::remove(m_root / "prog/data/Data/rtdata.dat"); }

    std::string ProjectPath() const { return P("project/" + std::string(kProjectName)); }
    // An output file of the sample's settings, below the project's "Output" folder.
    std::string Output(const std::string& name) const { return "project/Output/" + name; }

    // A new project with English as its only language and the sample's settings, changed by
    // adjust, saved as ProjectPath(). The document is gone again afterwards, as a build makes
    // its own. Returns the project's key of the server files.
    std::string MakeProject(const std::function<void(CDesignDoc&)>& adjust = {})
    {
        std::filesystem::create_directories(m_root / "project");
        CTestDesignDoc doc;
        doc.Environment().Preferences().m_defaultLanguages = {"English"};
        doc.Environment().Preferences().m_strDefaultLang = "English";
        doc.Environment().Preferences().Save();
        EXPECT_TRUE(doc.OnNewDocument());
        sample_project::Configure(doc);
        if (adjust)
            adjust(doc);
        EXPECT_TRUE(doc.OnSaveDocument(ProjectPath()));
        return doc.ProjectData().m_BuildData.m_strEncKey;
    }

    CAppContext m_context;
    ScopedService<CAppContext> m_contextScope{m_context};
    std::vector<std::unique_ptr<CScopedEnv>> m_env;
};
