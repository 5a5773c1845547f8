/*
 * Runs the plug-in collector on real shared libraries, compiled from one small C source in several
 * variants. The suite compiles them once into a shared folder; each test then copies them under
 * plug-in names into its own tree, adds support files and scans the folder. Include hands the
 * wanted names to a collector, and the tests compare its return code, the support files gathered
 * in the build content and the lines the recording builder kept.
 */
#include "builder/build_content.h"
#include "builder/plugin_collector.h"
#include "foundation/child_process.h"
#include "project/action_plugin_list.h"
#include "recording_builder.h"
#include "tests/foundation/temp_tree.h"

#include "tests/support/outside_tool.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A plug-in whose dependencies export answers with DEPS, by the export's buffer protocol.
const char* const kPluginSource = R"C(
#include <string.h>
#ifndef NO_DEPS
__attribute__((visibility("default"))) int qmPlg_GetDependencies(char* buffer, int* size)
{
#ifdef NEVER_FITS
    *size = 10;
    return -1;
#else
    const char* text = DEPS;
    int length = (int)strlen(text);
    if (length + 1 > *size) {
        *size = length;
        return -1;
    }
    memcpy(buffer, text, (size_t)length + 1);
    return 0;
#endif
}
#endif
)C";

// Must stand above kVariants, which uses it while being initialized. The name has 154 characters,
// so the export needs a 155-byte buffer; with less it returns -1 and reports 154, leaving the
// caller to add room for the terminator.
const std::string kLongName = std::string(150, 'l') + ".dat";

// Variant name -> compiler defines.
const std::map<std::string, std::vector<std::string>> kVariants = {
    {"deps", {"-DDEPS=\"a.txt|sub\\\\b.txt||a.txt\""}},
    {"long", {"-DDEPS=\"" + kLongName + "\""}},
    {"gone", {"-DDEPS=\"a.txt|gone.txt|b.txt\""}},
    {"none", {"-DNO_DEPS"}},
    {"never", {"-DNEVER_FITS"}},
};

} // namespace

class PluginCollectorTest : public TempTree {
protected:
    // Compiles every variant once into a folder of the suite.
    static void SetUpTestSuite()
    {
        s_scratch = std::make_unique<CScratchFolder>("build_plugins");
        s_folder = s_scratch->Path();
        // The stream is a temporary, so the source is flushed and closed at the end of this
        // statement, before the compiler reads it.
        std::ofstream(s_folder / "plugin.c") << kPluginSource;
        for (const auto& [variant, defines] : kVariants) {
            std::vector<std::string> argv = {"cc", "-shared", "-fPIC", "-Wall", "-Werror"};
            argv.insert(argv.end(), defines.begin(), defines.end());
            argv.insert(argv.end(), {"-o", (s_folder / (variant + ".so")).string(),
                                     (s_folder / "plugin.c").string()});
            CChildProcess compiler;
            auto sink = [](std::string_view text) { s_strCompilerOutput += text; };
            compiler.SetOutputSinks(sink, sink);
            int error = compiler.Start(argv, {});
            // No cc on this machine: the flag tells SetUp, since a return from here does not by
            // itself stop the tests.
            if (error == ENOENT) {
                s_bNoCompiler = true;
                return;
            }
            ASSERT_EQ(error, 0);
            ASSERT_TRUE(compiler.Wait(nullptr));
            ASSERT_EQ(compiler.GetExitCode(), 0) << s_strCompilerOutput;
        }
    }
    static void TearDownTestSuite() { s_scratch.reset(); }

    void SetUp() override
    {
        // Checked before anything is installed, because without a compiler there are no libraries
        // for Install to copy.
        if (s_bNoCompiler)
            RV_MISSING_TOOL() << "no C compiler to build test plug-ins";
        TempTree::SetUp();
        Install("deps", "deps.lmd");
        // The same library under a second name, so two plug-ins ask for the same support files.
        Install("deps", "copy.lmd");
        Install("long", "Sub/long.lmd");
        Install("gone", "gone.lmd");
        Install("none", "none.lmd");
        Install("never", "never.lmd");
        // The file gone.txt is deliberately not written, while b.txt, which follows it in that
        // variant's list, does exist.
        Write("Plugins/a.txt", "a");
        Write("Plugins/sub/b.txt", "b");
        Write("Plugins/b.txt", "b");
        Write("Plugins/Sub/" + kLongName, "l");
        // Scanned last, so that the list is taken from the filled folder.
        m_plugins.Scan(P("Plugins"));
    }

    void Install(const std::string& variant, const std::string& relative)
    {
        fs::path target = m_root / "Plugins" / relative;
        fs::create_directories(target.parent_path());
        fs::copy_file(s_folder / (variant + ".so"), target);
    }
    int32_t Include(const std::vector<std::string>& names)
    {
        m_content.m_ClientData.m_aPluginNames = names;
        return CPluginCollector(m_builder, m_content).IncludePlugins(m_plugins);
    }

    static inline std::unique_ptr<CScratchFolder> s_scratch;
    static inline fs::path s_folder;
    static inline bool s_bNoCompiler = false;
    static inline std::string s_strCompilerOutput;

    CRecordingBuilder m_builder;
    CActionPluginList m_plugins;
    CBuildContent m_content;
    // Another name for the list the collector fills. It must be declared after m_content, whose
    // member it binds to.
    std::vector<std::string>& m_files = m_content.m_aSupportFiles;
};

TEST_F(PluginCollectorTest, AClientWithoutPluginsAddsAndLogsNothing)
{
    EXPECT_EQ(Include({}), 0);
    EXPECT_TRUE(m_builder.m_aLines.empty());
    EXPECT_TRUE(m_files.empty());
}

// Names match despite case and backslashes, and the results carry the spelling on disk. The deps
// list a.txt|sub\b.txt||a.txt gives two files: the empty item and the repeat drop out, and
// copy.lmd then adds only itself. Support files are found from the plug-in's own folder, hence
// Plugins/Sub for long.lmd. A plug-in without the export, or whose list never fits the buffer, is
// still added, but alone.
TEST_F(PluginCollectorTest, PluginsAndTheirSupportFilesAreAddedOnce)
{
    EXPECT_EQ(Include({"DEPS.lmd", "copy.lmd", "sub\\LONG.lmd", "none.lmd", "never.lmd"}), 0);

    const std::string a = P("Plugins/a.txt");
    const std::string b = P("Plugins/sub/b.txt");
    const std::string longFile = P("Plugins/Sub/" + kLongName);
    EXPECT_EQ(m_files, (std::vector<std::string>{P("Plugins/deps.lmd"), a, b, P("Plugins/copy.lmd"),
                                                 P("Plugins/Sub/long.lmd"), longFile,
                                                 P("Plugins/none.lmd"), P("Plugins/never.lmd")}));
    EXPECT_EQ(m_builder.m_aLines,
              (std::vector<std::string>{"Including Action Plugins...",
                                        "> Adding plugin: " + P("Plugins/deps.lmd"),
                                        "> Adding plugin support file: " + a,
                                        "> Adding plugin support file: " + b,
                                        "> Adding plugin: " + P("Plugins/copy.lmd"),
                                        "> Adding plugin: " + P("Plugins/Sub/long.lmd"),
                                        "> Adding plugin support file: " + longFile,
                                        "> Adding plugin: " + P("Plugins/none.lmd"),
                                        "> Adding plugin: " + P("Plugins/never.lmd")}));
}

// Plug-ins are handled in the order given: none.lmd is already in the list when Missing.lmd fails,
// and deps.lmd is not reached.
TEST_F(PluginCollectorTest, APluginTheInstallationLacksStopsTheBuild)
{
    EXPECT_EQ(Include({"none.lmd", "Missing.lmd", "deps.lmd"}), 3051);
    EXPECT_EQ(m_builder.m_aLines.back(), "Error 3051: Error: Plugin \"Missing.lmd\" is not available");
    EXPECT_EQ(m_files, std::vector<std::string>{P("Plugins/none.lmd")});
}

// The plug-in goes in before its support files, so gone.lmd and a.txt remain when gone.txt fails.
// Neither b.txt nor deps.lmd follows, and the error is counted once.
TEST_F(PluginCollectorTest, AMissingSupportFileStopsTheBuild)
{
    EXPECT_EQ(Include({"gone.lmd", "deps.lmd"}), 1033);
    EXPECT_EQ(m_builder.m_aLines.back(),
              "Error 1033: Plugin support file: \"" + P("Plugins/gone.txt") + "\" not found.");
    EXPECT_EQ(m_files, (std::vector<std::string>{P("Plugins/gone.lmd"), P("Plugins/a.txt")}));
    EXPECT_EQ(m_builder.GetErrorCount(), 1);
}

// Calls the dependency step directly. A null list gives 0 even for a plug-in that has
// dependencies, and a missing plug-in gives 3051 without a log line.
TEST_F(PluginCollectorTest, DependenciesOfAMissingFileOrWithoutAListAreNoSupportFiles)
{
    CPluginCollector collector(m_builder, m_content);
    EXPECT_EQ(collector.AddPluginDependencies(P("Plugins/deps.lmd"), nullptr), 0);
    EXPECT_EQ(collector.AddPluginDependencies(P("Plugins/nothing.lmd"), &m_files), 3051);
    // A file that is no library adds nothing.
    EXPECT_EQ(collector.AddPluginDependencies(P("Plugins/a.txt"), &m_files), 0);
    EXPECT_TRUE(m_files.empty());
    EXPECT_TRUE(m_builder.m_aLines.empty());
}
