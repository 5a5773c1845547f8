#include "foundation/app_context.h"
#include "foundation/atomic_file.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scoped_env.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(AppContext, SettingsAndStateFoldersFollowTheirXdgVariables)
{
    struct SCase {
        const char* variable;
        const char* xdg;
        std::string (*folder)();
        const char* expected;
    };
    const SCase cases[] = {
        {"XDG_CONFIG_HOME", "/x/cfg", &CAppContext::DefaultSettingsFolder, "/x/cfg/Quillmere/Ravolin/3.0"},
        {"XDG_CONFIG_HOME", nullptr, &CAppContext::DefaultSettingsFolder, "/h/.config/Quillmere/Ravolin/3.0"},
        {"XDG_CONFIG_HOME", "", &CAppContext::DefaultSettingsFolder, "/h/.config/Quillmere/Ravolin/3.0"},
        {"XDG_CONFIG_HOME", "relative/cfg", &CAppContext::DefaultSettingsFolder,
         "/h/.config/Quillmere/Ravolin/3.0"},
        {"XDG_STATE_HOME", "/x/state", &CAppContext::DefaultStateFolder, "/x/state/Quillmere/Ravolin"},
        {"XDG_STATE_HOME", nullptr, &CAppContext::DefaultStateFolder, "/h/.local/state/Quillmere/Ravolin"},
        {"XDG_STATE_HOME", "", &CAppContext::DefaultStateFolder, "/h/.local/state/Quillmere/Ravolin"},
        {"XDG_STATE_HOME", "relative/state", &CAppContext::DefaultStateFolder,
         "/h/.local/state/Quillmere/Ravolin"},
    };
    CScopedEnv home("HOME", "/h");
    for (const SCase& c : cases) {
        CScopedEnv xdg(c.variable, c.xdg);
        EXPECT_EQ(c.folder(), c.expected) << c.variable << "=" << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(AppContext, InstallFolderIsTheNearestDataFolder)
{
    const CScratchFolder rootScratch("install");
    fs::path root = rootScratch.Path();
    fs::create_directories(root / "src" / "data");
    fs::create_directories(root / "src" / "out" / "release" / "app");
    fs::create_directories(root / "opt" / "bin");
    fs::create_directories(root / "opt" / "data");
    fs::create_directories(root / "plain");
    fs::create_directories(root / "deep" / "data");
    fs::create_directories(root / "deep" / "a" / "b" / "c" / "d");

    EXPECT_EQ(CAppContext::FindDataFolder(root / "src" / "out" / "release" / "app"), (root / "src" / "data").string());
    EXPECT_EQ(CAppContext::FindDataFolder(root / "opt" / "bin"), (root / "opt" / "data").string());
    EXPECT_EQ(CAppContext::FindDataFolder(root / "src"), (root / "src" / "data").string());
    EXPECT_EQ(CAppContext::FindDataFolder(root / "plain", "", ""), (root / "plain").string());
    EXPECT_EQ(CAppContext::FindDataFolder(root / "deep" / "a" / "b" / "c" / "d", "", ""),
              (root / "deep" / "a" / "b" / "c" / "d").string());
    fs::remove_all(root);
}

// A build tree outside the source and an installed copy find their data through the compiled-in
// folders; the environment variable overrides every rule.
TEST(AppContext, DataFolderFallsBackToCompiledInFoldersAndYieldsToTheEnvironment)
{
    const CScratchFolder rootScratch("fallback");
    fs::path root = rootScratch.Path();
    fs::create_directories(root / "elsewhere" / "app");
    fs::create_directories(root / "src" / "data");
    fs::create_directories(root / "prefix" / "bin");
    fs::create_directories(root / "prefix" / "share" / "ravolin");
    fs::create_directories(root / "usr" / "share" / "ravolin");
    const fs::path exe = root / "elsewhere" / "app";
    const fs::path source = root / "src" / "data";
    const fs::path installed = root / "usr" / "share" / "ravolin";
    const fs::path missing = root / "none";

    EXPECT_EQ(CAppContext::FindDataFolder(exe, source, installed), source.string());
    EXPECT_EQ(CAppContext::FindDataFolder(exe, missing, installed), installed.string());
    EXPECT_EQ(CAppContext::FindDataFolder(root / "prefix" / "bin", missing, installed),
              (root / "prefix" / "share" / "ravolin").string());
    EXPECT_EQ(CAppContext::FindDataFolder(exe, missing, missing), exe.string());
    {
        CScopedEnv chosen("RAVOLIN_DATA_DIR", "/chosen/data");
        EXPECT_EQ(CAppContext::FindDataFolder(root / "src", source, installed), "/chosen/data");
    }
    fs::remove_all(root);
}

TEST(AppContext, ProfileIsCreatedReadAndEditedInPlace)
{
    const CScratchFolder dirScratch("profile");
    fs::path dir = dirScratch.Path();
    CAppContext context;
    context.SetSettingsFolder((dir / "Quillmere" / "Ravolin" / "3.0").string());
    EXPECT_EQ(context.GetProfileString("Preferences", "FolderLocation", "def"), "def");

    ASSERT_TRUE(context.WriteProfileString("Preferences", "FolderLocation", "C:\\Prefs\\"));
    EXPECT_EQ(context.GetProfilePath(), dir / "Quillmere" / "Ravolin" / "3.0" / "AppData.ini");
    EXPECT_EQ(context.GetProfileString("PREFERENCES", "folderlocation", "def"), "C:\\Prefs\\");

    ASSERT_TRUE(WriteFileAtomic(context.GetProfilePath(),
                                "; kept\r\n[Recent File List]\r\nFile1=a.rv2\r\n\r\n[Preferences]\r\nFolderLocation=x\r\n"));
    ASSERT_TRUE(context.WriteProfileString("Preferences", "FolderLocation", "y"));
    ASSERT_TRUE(context.WriteProfileString("Recent File List", "File2", "b.rv2"));
    std::string text;
    ASSERT_TRUE(ReadFileBytes(context.GetProfilePath(), text));
    EXPECT_EQ(text, "; kept\r\n[Recent File List]\r\nFile1=a.rv2\r\nFile2=b.rv2\r\n\r\n[Preferences]\r\nFolderLocation=y\r\n");
    fs::remove_all(dir);
}

TEST(AppContext, SeveralKeysAreStoredTogetherOrNotAtAllAndOnlyTheOwnerReadsThem)
{
    const CScratchFolder dirScratch("profile_batch");
    fs::path dir = dirScratch.Path();
    CAppContext context;
    context.SetSettingsFolder(dir.string());
    ASSERT_TRUE(context.WriteProfileStrings("P", {{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(context.GetProfileString("P", "b", ""), "2");
    EXPECT_EQ(fs::status(context.GetProfilePath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    fs::permissions(context.GetProfilePath(), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    std::string error;
    EXPECT_FALSE(context.WriteProfileStrings("P", {{"a", "changed"}, {"c", "line\nbreak"}}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(context.GetProfileString("P", "a", ""), "1");
    ASSERT_TRUE(context.WriteProfileString("P", "a", "3"));
    EXPECT_EQ(fs::status(context.GetProfilePath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write) << "an older, readable profile is closed";
    fs::remove_all(dir);
}

// Two programs changing the profile at the same time both keep every value they wrote.
TEST(AppContext, ConcurrentWritersKeepEachOthersValues)
{
    const CScratchFolder dirScratch("concurrent");
    fs::path dir = dirScratch.Path();
    CAppContext context;
    context.SetSettingsFolder(dir.string());
    constexpr int kWrites = 40;
    pid_t child = ::fork();
    if (child == 0) {
        bool ok = true;
        for (int i = 0; i < kWrites; ++i)
            ok = context.WriteProfileString("Child", "K" + std::to_string(i), "c") && ok;
        ::_exit(ok ? 0 : 1);
    }
    for (int i = 0; i < kWrites; ++i)
        EXPECT_TRUE(context.WriteProfileString("Parent", "K" + std::to_string(i), "p"));
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_EQ(context.GetProfileString("Child", "K" + std::to_string(i), ""), "c") << i;
        EXPECT_EQ(context.GetProfileString("Parent", "K" + std::to_string(i), ""), "p") << i;
    }
    fs::remove_all(dir);
}

TEST(AppContext, UnreadableProfileIsNotOverwritten)
{
    const CScratchFolder dirScratch("profile_bad");
    fs::path dir = dirScratch.Path();
    CAppContext context;
    context.SetSettingsFolder(dir.string());
    fs::create_directories(context.GetProfilePath()); // a folder where the file should be
    std::string error;
    EXPECT_FALSE(context.WriteProfileString("S", "k", "v", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(context.GetProfileString("S", "k", "def"), "def");
    EXPECT_FALSE(context.WriteProfileString("S", "k", "line\nbreak", &error));
    EXPECT_TRUE(fs::is_directory(context.GetProfilePath()));
    fs::remove_all(dir);
}

TEST(AppContext, GlobalAccessorAndSeamsAreSettable)
{
    CAppContext mine;
    mine.SetInstallFolder("/opt/ravolin/data");
    SetAppContext(&mine);
    EXPECT_EQ(&AppContext(), &mine);
    EXPECT_EQ(AppContext().GetInstallFolder(), "/opt/ravolin/data");

    CRecordingNotifier notifier;
    AppContext().SetNotifier(&notifier);
    NotifyError("shown through the context's notifier");
    EXPECT_EQ(notifier.m_shown.size(), 1u);
    EXPECT_EQ(&AppContext().GetNotifier(), &notifier);
    AppContext().SetNotifier(nullptr);

    SetAppContext(nullptr);
    EXPECT_NE(&AppContext(), &mine);
    EXPECT_EQ(AppContext().GetSettingsFolder(), CAppContext::DefaultSettingsFolder());
}
