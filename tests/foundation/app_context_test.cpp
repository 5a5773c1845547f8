/*
 * Checks where the application context looks for its settings, state and data folders, how it
 * keeps its profile file, and how the global context and its notifier are swapped. The folder
 * tests set environment variables for a scope and compare paths. The profile tests each work in a
 * scratch folder, set as the settings folder before the first write, and look at the file itself
 * as well as at the values read back. The last test changes process-wide state and has to put it
 * back.
 */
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
        // Static member functions are plain function pointers, so one table can cover both
        // folders.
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
    // Fixes the home folder for the whole table, so the fallback paths can be written out
    // literally.
    CScopedEnv home("HOME", "/h");
    for (const SCase& c : cases) {
        // A null value stands for an unset variable. Unset, empty and relative values must all
        // fall back to the path under HOME; only an absolute one is followed.
        CScopedEnv xdg(c.variable, c.xdg);
        EXPECT_EQ(c.folder(), c.expected) << c.variable << "=" << (c.xdg ? c.xdg : "(unset)");
    }
}

// A folder that holds the program's data, as the data folder and an installed share folder do.
static void MakeProgramData(const fs::path& folder)
{
    // Both subfolders are made because "Data" alone is not proof: a folder below holds just that
    // and must be passed over.
    fs::create_directories(folder / "Data" / "Actions");
    fs::create_directories(folder / "Themes");
}

// The data folder is chosen by where the executable runs from and by what a folder holds: an
// installed program never reads a source tree's data, and a folder that only bears the name
// "data" (an empty one beside an installed tree, a machine's own /data) is never taken.
TEST(AppContext, DataFolderIsTheProgramsOwnWhereverTheExecutableRuns)
{
    const CScratchFolder rootScratch("data folder");
    const fs::path root = rootScratch.Path();
    const fs::path source = root / "src" / "data";
    const fs::path build = root / "src" / "out" / "release";
    const fs::path installed = root / "usr" / "share" / "ravolin";
    MakeProgramData(source);
    MakeProgramData(installed);
    MakeProgramData(root / "inst" / "share" / "ravolin");
    MakeProgramData(root / "copy" / "data");
    fs::create_directories(root / "data");                          // empty, beside an installed tree
    fs::create_directories(root / "inst" / "bin" / "data" / "Data"); // bears the name, holds other things
    fs::create_directories(root / "plain" / "data");
    fs::create_directories(build / "app");
    fs::create_directories(root / "elsewhere" / "bin");
    // The build folder lies inside the source tree, and the executable's place under it is what
    // lets the source data be used.
    const CAppContext::SDataFolders compiledIn{build, source, installed};
    // Names a source folder that is never created, so the search has to go on to the installed
    // one.
    const CAppContext::SDataFolders noSource{build, root / "none", installed};
    const CAppContext::SDataFolders nothing{};

    struct SCase {
        const char* what;
        fs::path exeFolder;
        CAppContext::SDataFolders folders;
        fs::path expected;
    };
    // All folders exist for every row, so a row shows which one wins, not merely which one is
    // found. From inst/bin the data in inst/share/ravolin is taken although the source tree's is
    // there too; with no data anywhere, the executable's own folder comes back.
    const SCase cases[] = {
        {"program of the build tree", build / "app", compiledIn, source},
        {"test program deeper in the build tree", build / "tests" / "builder", compiledIn, source},
        {"installed beside an empty data folder, source tree present", root / "inst" / "bin", compiledIn,
         root / "inst" / "share" / "ravolin"},
        {"installed under the configured prefix", root / "elsewhere" / "bin", compiledIn, installed},
        {"self-contained copy with its data beside it", root / "copy", compiledIn, root / "copy" / "data"},
        {"build tree whose source data is gone", build / "app", noSource, installed},
        {"nothing holds the data", root / "plain", nothing, root / "plain"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CAppContext::FindDataFolder(c.exeFolder, c.folders), c.expected.string()) << c.what;

    // Set only after the table, since it overrides every other choice. The folder is not created
    // here, yet it is returned as given.
    CScopedEnv chosen("RAVOLIN_DATA_DIR", "/chosen/data");
    EXPECT_EQ(CAppContext::FindDataFolder(build / "app", compiledIn), "/chosen/data");
}

TEST(AppContext, ProfileIsCreatedReadAndEditedInPlace)
{
    const CScratchFolder dirScratch("profile");
    fs::path dir = dirScratch.Path();
    CAppContext context;
    context.SetSettingsFolder((dir / "Quillmere" / "Ravolin" / "3.0").string());
    // No file exists yet, so the default comes back.
    EXPECT_EQ(context.GetProfileString("Preferences", "FolderLocation", "def"), "def");

    ASSERT_TRUE(context.WriteProfileString("Preferences", "FolderLocation", "C:\\Prefs\\"));
    EXPECT_EQ(context.GetProfilePath(), dir / "Quillmere" / "Ravolin" / "3.0" / "AppData.ini");
    // Sections and keys are matched without regard to case.
    EXPECT_EQ(context.GetProfileString("PREFERENCES", "folderlocation", "def"), "C:\\Prefs\\");

    // Replaces the file behind the context's back; the writes that follow must build on this text
    // and not on values remembered from before.
    ASSERT_TRUE(WriteFileAtomic(context.GetProfilePath(),
                                "; kept\r\n[Recent File List]\r\nFile1=a.rv2\r\n\r\n[Preferences]\r\nFolderLocation=x\r\n"));
    ASSERT_TRUE(context.WriteProfileString("Preferences", "FolderLocation", "y"));
    ASSERT_TRUE(context.WriteProfileString("Recent File List", "File2", "b.rv2"));
    std::string text;
    ASSERT_TRUE(ReadFileBytes(context.GetProfilePath(), text));
    // The changed value is replaced where it stood, and File2 goes after the last key of its
    // section, ahead of the blank line. The comment, section order and CRLF line ends stay.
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

    // Opens the file up to mode 0744, so the check after the next write shows that the mode is
    // narrowed again and not carried over.
    fs::permissions(context.GetProfilePath(), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    std::string error;
    // A line break cannot be held in a one-line value, so "c" is refused. "a" comes before it in
    // the batch and must still read "1" afterwards.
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
    // Each write changes one key of a shared file, so a writer working from a stale copy would
    // drop the other's keys. Separate processes are used because the writers to be kept apart are
    // two programs.
    pid_t child = ::fork();
    if (child == 0) {
        // Gathers the child's result for its exit status, as a failed EXPECT in the child would
        // not reach the parent. The child leaves through _exit so that it never goes on into the
        // test runner's code.
        bool ok = true;
        for (int i = 0; i < kWrites; ++i)
            ok = context.WriteProfileString("Child", "K" + std::to_string(i), "c") && ok;
        ::_exit(ok ? 0 : 1);
    }
    for (int i = 0; i < kWrites; ++i)
        EXPECT_TRUE(context.WriteProfileString("Parent", "K" + std::to_string(i), "p"));
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child has been waited for by now, so all 80 values must be in the file.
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
    // A refused value must not disturb what stands at the profile's path either.
    EXPECT_FALSE(context.WriteProfileString("S", "k", "line\nbreak", &error));
    EXPECT_TRUE(fs::is_directory(context.GetProfilePath()));
    fs::remove_all(dir);
}

TEST(AppContext, GlobalAccessorAndSeamsAreSettable)
{
    CAppContext mine;
    mine.SetInstallFolder("/opt/ravolin/data");
    // The global context is now a local object, so it has to be reset before the test returns.
    SetAppContext(&mine);
    EXPECT_EQ(&AppContext(), &mine);
    EXPECT_EQ(AppContext().GetInstallFolder(), "/opt/ravolin/data");

    CRecordingNotifier notifier;
    AppContext().SetNotifier(&notifier);
    NotifyError("shown through the context's notifier");
    EXPECT_EQ(notifier.m_shown.size(), 1u);
    EXPECT_EQ(&AppContext().GetNotifier(), &notifier);
    // Detaches the notifier while it is still alive, as it is destroyed before the context that
    // points to it.
    AppContext().SetNotifier(nullptr);

    SetAppContext(nullptr);
    // Null brings back a context other than the local one, with the default settings folder.
    EXPECT_NE(&AppContext(), &mine);
    EXPECT_EQ(AppContext().GetSettingsFolder(), CAppContext::DefaultSettingsFolder());
}
