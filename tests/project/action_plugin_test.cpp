/*
 * Tests the questions put to plug-in libraries, the folder scan that lists them, and the merging
 * of their actions into the catalogue. One shared build compiles the sample source into a library
 * per variant, and the fixture copies the wanted ones into the test's own Plugins folder, where
 * they can be replaced freely. The scan tests get by with empty files, since scanning does not
 * load anything. The last test joins all parts: it scans the plug-ins, loads the action files,
 * then adds the actions of the plug-ins a project names.
 */
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "project/action_plugin.h"
#include "project/action_plugin_list.h"
#include "project/action_template_list.h"

#include "foundation/child_process.h"
#include "foundation/notifier.h"
#include "tests/foundation/temp_tree.h"

#include "tests/support/outside_tool.h"
#include "tests/support/recording_notifier.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The sample plug-in in the tree; the variants differ by the macros they are compiled with.
const std::string kPluginSource = TestSourceDir() + "/tests/project/plugins/sample_plugin.c";

// The key names the library file and is what Install takes; the values are extra compiler
// arguments. Each define is an argument of its own, so the quotes in PLUGIN_NAME belong to the
// macro's value and make it a C string literal, blank included.
const std::map<std::string, std::vector<std::string>> kVariants = {
    {"sample", {}},
    {"other", {"-DPLUGIN_NAME=\"Other Plugin\""}},
    {"noversion", {"-DNO_VERSION"}},
    {"longname", {"-DLONG_NAME"}},
    {"toosmall", {"-DALWAYS_TOO_SMALL"}},
    {"huge", {"-DHUGE_SIZE"}},
    {"noterminator", {"-DNO_TERMINATOR"}},
    {"badxml", {"-DBAD_XML", "-DPLUGIN_NAME=\"Bad Plugin\""}},
    {"noroot", {"-DNO_ROOT", "-DPLUGIN_NAME=\"Rootless Plugin\""}},
};

// The plug-in libraries, compiled once for the suite with the system's C compiler.
class PluginBuild {
public:
    // The static local is built on the first call, so the first test that needs plug-ins pays for
    // the compilation and later ones reuse it. The scan tests do not call this and therefore run
    // without a compiler.
    static PluginBuild& Get()
    {
        static PluginBuild build;
        return build;
    }

    // False when cc was not found, which is kept apart from a build that failed: that one is told
    // by GetError.
    bool HasCompiler() const { return m_bHasCompiler; }
    const std::string& GetError() const { return m_strError; }
    fs::path Library(const std::string& variant) const { return m_folder / (variant + ".so"); }

private:
    PluginBuild()
    {
        // The compilers are all started before the first is waited for, so the variants build side
        // by side.
        std::vector<std::unique_ptr<CChildProcess>> compilers;
        std::string output;
        for (const auto& [variant, defines] : kVariants) {
            std::vector<std::string> argv = {"cc", "-shared", "-fPIC", "-Wall", "-Wextra", "-Werror",
                                             "-I", TestSourceDir()};
            argv.insert(argv.end(), defines.begin(), defines.end());
            argv.insert(argv.end(), {"-o", Library(variant).string(), kPluginSource});
            auto compiler = std::make_unique<CChildProcess>();
            // One sink serves both output streams of every compiler, so the messages of different
            // variants gather in a single string.
            auto sink = [&output](std::string_view text) { output += text; };
            compiler->SetOutputSinks(sink, sink);
            int error = compiler->Start(argv, {});
            // ENOENT means there is no cc to run. The error text stays empty, so that the tests
            // can report a missing tool instead of a broken build.
            if (error == ENOENT) {
                m_bHasCompiler = false;
                return;
            }
            if (error) {
                m_strError = "cc could not be started: " + std::to_string(error);
                return;
            }
            compilers.push_back(std::move(compiler));
        }
        // The loop goes on after a failure so that every compiler has finished before the output
        // is used. The heading is assigned, not appended, and thus appears once however many
        // variants fail.
        for (auto& compiler : compilers) {
            if (!compiler->Wait(nullptr) || compiler->GetExitCode() != 0)
                m_strError = "cc failed:\n";
        }
        if (!m_strError.empty())
            m_strError += output;
    }

    // Must stay ahead of m_folder: members are initialised in the order of their declaration, and
    // m_folder takes its path from this object.
    CScratchFolder m_scratch{"plugins"};
    const fs::path m_folder = m_scratch.Path();
    bool m_bHasCompiler = true;
    std::string m_strError;
};

// A plug-ins folder of its own per test, filled with compiled variants.
class ActionPlugins : public TempTree {
protected:
    void SetUp() override
    {
        TempTree::SetUp();
        // The compiler is asked about before the error text. Without cc that text is empty too, so
        // the assertion below would pass and the trouble would first show when Install finds no
        // library to copy.
        if (!PluginBuild::Get().HasCompiler())
            RV_MISSING_TOOL() << "no C compiler (cc) to build test plug-ins";
        ASSERT_EQ(PluginBuild::Get().GetError(), "");
    }
    void TearDown() override
    {
        TempTree::TearDown();
    }

    // Copies a variant to Plugins/<relative>.
    void Install(const std::string& variant, const std::string& relative)
    {
        fs::path target = m_root / "Plugins" / relative;
        fs::create_directories(target.parent_path());
        // Without overwrite_existing the copy would throw when the target exists, and the test
        // that swaps a plug-in installs two variants under one name.
        fs::copy_file(PluginBuild::Get().Library(variant), target,
                      fs::copy_options::overwrite_existing);
    }
    // Builds the object from a path and a name without looking for the file, so tests can also ask
    // a plug-in that is not there.
    CActionPlugin Plugin(const std::string& relative) const
    {
        return CActionPlugin(P("Plugins/" + relative), relative);
    }

    // Declared before the scope that refers to it, so it is built first and destroyed last.
    CRecordingNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
};

TEST_F(ActionPlugins, AnswersItsQuestions)
{
    Install("sample", "Sample.lmd");
    CActionPlugin plugin = Plugin("Sample.lmd");
    EXPECT_EQ(plugin.GetPluginName(), "Sample Plugin");
    EXPECT_EQ(plugin.GetPluginVersion(), "1.2.3");
    EXPECT_EQ(plugin.GetAuthorInfo(), "Written by a tester.");
    std::string xml = plugin.GetPluginActionXML();
    EXPECT_GT(xml.size(), 12000u);
    // 17 is the length of the opening tag, so the answer must begin with the root element and
    // nothing before it.
    EXPECT_EQ(xml.substr(0, 17), "<ActionTemplates>");
}

TEST_F(ActionPlugins, TextBufferProtocol)
{
    // The variants break or stretch the way a name is handed over in a buffer. A name of 250
    // characters must arrive whole, and one without a terminator must stop at the buffer's end,
    // here after 100 characters. Where no text can be had, the answer is an empty name.
    const struct {
        const char* variant;
        std::string name;
    } cases[] = {
        {"longname", std::string(250, 'n')},
        {"toosmall", ""},                 // too small twice
        {"huge", ""},                     // no buffer of 2 GB
        {"noterminator", std::string(100, 'x')}, // the text ends with the buffer
    };
    for (const auto& c : cases) {
        Install(c.variant, std::string(c.variant) + ".lmd");
        EXPECT_EQ(Plugin(std::string(c.variant) + ".lmd").GetPluginName(), c.name) << c.variant;
    }
}

TEST_F(ActionPlugins, MissingExportsAndBrokenFilesAnswerEmpty)
{
    // A missing export costs just the question it would have answered: the version is empty, but
    // the same library still gives its name.
    Install("noversion", "NoVersion.lmd");
    CActionPlugin noVersion = Plugin("NoVersion.lmd");
    EXPECT_EQ(noVersion.GetPluginVersion(), "");
    EXPECT_EQ(noVersion.GetPluginName(), "Sample Plugin");

    Write("Plugins/Broken.lmd", "this is not a shared object");
    // A file that is no library and a path without a file must behave alike: empty texts and
    // refused help.
    for (const CActionPlugin& plugin : {Plugin("Broken.lmd"), Plugin("Missing.lmd")}) {
        EXPECT_EQ(plugin.GetPluginName(), "");
        EXPECT_EQ(plugin.GetPluginVersion(), "");
        EXPECT_EQ(plugin.GetPluginActionXML(), "");
        EXPECT_EQ(plugin.GetAuthorInfo(), "");
        EXPECT_FALSE(plugin.ShowHelpForPlugin());
        EXPECT_FALSE(plugin.ShowHelpForAction("Sample.Run"));
    }
    // Asking a plug-in that cannot be loaded must stay silent; the empty answers are the whole
    // report.
    EXPECT_TRUE(m_notifier.m_shownMessages.empty());
}

TEST_F(ActionPlugins, HelpGetsTheFolderTheActionAndTheParent)
{
    Install("sample", "Sub/Sample.lmd");
    CActionPlugin plugin = Plugin("Sub/Sample.lmd");
    // The pointer is a made-up value that nothing may dereference. The answer is true for it and
    // false for null, which shows that the parent reaches the plug-in.
    EXPECT_TRUE(plugin.ShowHelpForPlugin(reinterpret_cast<void*>(0x1234)));
    // The sample writes the folder it was given into help.txt, so the file's content shows that
    // the path arrives without a trailing slash.
    EXPECT_EQ(Read("Plugins/Sub/help.txt"), P("Plugins/Sub"));
    EXPECT_FALSE(plugin.ShowHelpForPlugin(nullptr));
    EXPECT_TRUE(plugin.ShowHelpForAction("Sample.Run"));
    EXPECT_FALSE(plugin.ShowHelpForAction("Sample.Stop"));
}

TEST_F(ActionPlugins, AReplacedFileIsSeenByTheNextQuestion)
{
    Install("sample", "Swap.lmd");
    // The same object is asked before and after the swap, so neither the name nor the loaded
    // library may be kept between questions.
    CActionPlugin plugin = Plugin("Swap.lmd");
    EXPECT_EQ(plugin.GetPluginName(), "Sample Plugin");
    Install("other", "Swap.lmd");
    EXPECT_EQ(plugin.GetPluginName(), "Other Plugin");
}

std::vector<std::string> Names(const CActionPluginList& list)
{
    std::vector<std::string> names;
    for (const auto& plugin : list.GetPlugins())
        names.push_back(plugin->m_strName);
    return names;
}

// Scanning only lists files; it needs no compiler.
class ActionPluginScan : public TempTree {};

TEST_F(ActionPluginScan, ListsSubfoldersFirstUnderTheirRelativeNames)
{
    // Expected order: the content of subfolders first, Sub before X, then the files of the folder
    // itself. The extension has to end the name, which leaves out notes.lmd.txt.
    Write("Plugins/A.lmd", "");
    Write("Plugins/X/B.lmd", "");
    Write("Plugins/Sub/Deeper/Example.lmd", "");
    Write("Plugins/readme.txt", "");
    Write("Plugins/Sub/notes.lmd.txt", "");
    CActionPluginList list;
    list.Scan(P("Plugins") + "/");
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Sub\\Deeper\\Example.lmd", "X\\B.lmd", "A.lmd"}));
    // The name uses backslashes while the path keeps the platform's slashes. The slash added to
    // the scanned folder must not show up twice in the path.
    EXPECT_EQ(list.GetPlugins()[1]->m_strPath, P("Plugins/X/B.lmd"));

    // The lookup ignores case but needs the whole relative name, so "Example.lmd" alone finds
    // nothing.
    const CActionPlugin* found = list.FindByName("sub\\DEEPER\\example.LMD");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_strPath, P("Plugins/Sub/Deeper/Example.lmd"));
    EXPECT_EQ(list.FindByName("Example.lmd"), nullptr);

    // A new scan replaces the list, and names are relative to the folder scanned: the file listed
    // as X\B.lmd before is now B.lmd.
    list.Scan(P("Plugins/X"));
    EXPECT_EQ(Names(list), std::vector<std::string>{"B.lmd"});
    list.Clear();
    EXPECT_TRUE(list.GetPlugins().empty());
}

TEST_F(ActionPluginScan, AMissingOrUnsetFolderGivesAnEmptyList)
{
    Write("Plugins/A.lmd", "");
    CActionPluginList list;
    list.Scan(P("Plugins"));
    // One entry must be there first; otherwise the empty list after the next scan would not show
    // that old entries are dropped.
    ASSERT_EQ(list.GetPlugins().size(), 1u);
    list.Scan(P("Nowhere"));
    EXPECT_TRUE(list.GetPlugins().empty());
    list.Scan("");
    EXPECT_TRUE(list.GetPlugins().empty());
}

// Pairs each action's name with where it came from, the plug-in's relative name or the word
// "file", so one comparison covers order, names and origin.
std::vector<std::pair<std::string, std::string>> Definitions(const CActionTemplateList& catalogue)
{
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& definition : catalogue.GetTemplates()) {
        std::string origin = definition->m_nOrigin == kActionOriginPlugin ? definition->m_strPluginName
                                                                           : "file";
        found.emplace_back(definition->m_strName, origin);
    }
    return found;
}

TEST_F(ActionPlugins, PluginActionsJoinTheCatalogue)
{
    Install("sample", "Sub/Sample.lmd");
    Install("badxml", "Bad.lmd");
    Install("noroot", "NoRoot.lmd");
    Write("Actions/a.xml", "<ActionTemplates><Action><Name>File.Run</Name></Action></ActionTemplates>");
    CActionPluginList plugins;
    plugins.Scan(P("Plugins"));
    CActionTemplateList catalogue;
    ASSERT_TRUE(catalogue.LoadFolder(P("Actions")));

    // The repeated entry must add its actions once, and the plug-in that is not installed is
    // passed over without a message. The two with unusable XML add nothing and cause one message
    // each.
    const std::vector<std::string> project = {"Sub\\Sample.lmd", "Bad.lmd", "NotInstalled.lmd",
                                              "Sub\\Sample.lmd", "NoRoot.lmd"};
    // The second round must give the same catalogue, which shows that loading replaces the earlier
    // plug-in actions instead of adding to them. The messages are cleared so each round is
    // compared by itself.
    for (int round = 0; round < 2; ++round) {
        m_notifier.m_shownMessages.clear();
        catalogue.LoadPluginActions(project, plugins);
        EXPECT_EQ(Definitions(catalogue),
                  (std::vector<std::pair<std::string, std::string>>{
                      {"File.Run", "file"},
                      {"Sample.Run", "Sub\\Sample.lmd"},
                      {"Sample.Stop", "Sub\\Sample.lmd"}}));
        // The messages use the name the plug-in gives itself, "Bad Plugin", and not its file name
        // Bad.lmd.
        EXPECT_EQ(m_notifier.m_shownMessages,
                  (std::vector<CRecordingNotifier::Message>{
                      {"Error Reading Plugin Actions", "Failed to read XML from plugin: Bad Plugin\n"},
                      {"Error Reading Plugin Actions",
                       "Failed to find main XML tag from plugin: Rootless Plugin\n"}}));
    }
    ASSERT_NE(catalogue.FindByName("Sample.Run"), nullptr);
    EXPECT_EQ(catalogue.FindByName("Sample.Run")->m_aArguments.size(), 1u);

    // A project without plug-ins takes their actions out again and leaves those read from files.
    catalogue.LoadPluginActions({}, plugins);
    EXPECT_EQ(Definitions(catalogue),
              (std::vector<std::pair<std::string, std::string>>{{"File.Run", "file"}}));
}

} // namespace
