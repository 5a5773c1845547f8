/*
 * Checks shell rules that need no window: how autosave minutes turn into a timer period, which
 * kind of opening a project path asks for, what message an import's result gives, and how preview
 * folders are named and cleared. The PreviewFolderTest cases work on real files in a scratch
 * folder, where a process's previews lie in a subfolder named by its process id inside one shared
 * folder. Purge clears the calling process's subfolder, while RemoveStale clears those of
 * processes that have ended.
 */
#include "foundation/legacy_importer_hooks.h"
#include "screens/preview_folder.h"
#include "shell/autosave_interval.h"
#include "shell/project_open_rule.h"
#include "tests/support/scratch_folder.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(AutosaveInterval, MinutesBecomeMillisecondsAndZeroStops)
{
    EXPECT_EQ(AutosaveTimerMilliseconds(15), 900000);
    EXPECT_EQ(AutosaveTimerMilliseconds(1), 60000);
    EXPECT_EQ(AutosaveTimerMilliseconds(0), 0);
    EXPECT_EQ(AutosaveTimerMilliseconds(-5), 0);
    // INT_MAX minutes times 60000 does not fit a 32-bit int, so the result must neither wrap below
    // zero nor fall to the 0 that stops the timer.
    EXPECT_GT(AutosaveTimerMilliseconds(INT_MAX), 0);
}

TEST(ProjectOpenRule, VersionOneFilesGoToTheImporter)
{
    // The extension of the last path part decides, whatever the case of its letters: .RAZ and .Uif
    // count. The dot in /p.raz/project belongs to a folder, so that path is an ordinary project,
    // as is one without an extension.
    struct Case {
        const char* path;
        EProjectOpenKind kind;
    } cases[] = {
        {"/p/a.rv2", EProjectOpenKind::kProject},
        {"/p/a.RAZ", EProjectOpenKind::kImportClientProject},
        {"/p/a.rvp", EProjectOpenKind::kImportClientProject},
        {"C:\\old\\server.Uif", EProjectOpenKind::kImportServerFile},
        {"/p.raz/project", EProjectOpenKind::kProject},
        {"/p/noextension", EProjectOpenKind::kProject},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectOpenKindOf(c.path), c.kind) << c.path;
    EXPECT_EQ(ImportResultMessage(0), "Ravolin 1.0 Project Imported Successfully.");
    EXPECT_EQ(ImportResultMessage(1), "");
    // An import stopped as the program ends has nothing to tell.
    EXPECT_EQ(ImportResultMessage(ILegacyProjectImporter::kInterrupted), "");
    EXPECT_EQ(ImportResultMessage(7), "ERROR: Ravolin 1.0 Project Import Failed: 7");
    // An import whose texts lost characters in the ANSI code page says how many did.
    EXPECT_EQ(ImportResultMessage(0, 3), "Ravolin 1.0 Project Imported, but 3 texts lost characters in the conversion to "
                                         "the ANSI code page (Windows-1252); the import log names them.");
    EXPECT_EQ(ImportResultMessage(0, 1), "Ravolin 1.0 Project Imported, but 1 text lost characters in the conversion to "
                                         "the ANSI code page (Windows-1252); the import log names them.");
    // A failure outweighs the count of lost texts: code 7 with 3 gives the same message as code 7
    // alone.
    EXPECT_EQ(ImportResultMessage(7, 3), "ERROR: Ravolin 1.0 Project Import Failed: 7");
}

class PreviewFolderTest : public testing::Test {
protected:
    static void Touch(const fs::path& file)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }

    // Must be declared before m_Temp, which is initialized from it. The name holds a space and a
    // two-byte UTF-8 letter, so the paths under test contain both.
    CScratchFolder m_scratch{"preview \xC3\xA9"};
    const fs::path m_Temp = m_scratch.Path();
};

TEST_F(PreviewFolderTest, UnusableTemporaryFoldersAreRefused)
{
    // Empty paths, relative paths and roots are refused, and so is /tmp/.., which turns out to be
    // the root only once it is resolved.
    for (const char* folder : {"", "relative/tmp", "/", "\\", "//", "/tmp/.."}) {
        std::string refusal;
        EXPECT_FALSE(CPreviewFolder::Purge(folder, &refusal)) << folder;
        EXPECT_FALSE(refusal.empty()) << folder;
        EXPECT_TRUE(CPreviewFolder::ProcessFolder(folder, nullptr).empty()) << folder;
    }
}

TEST_F(PreviewFolderTest, PurgeRemovesOnlyThisProcessesFolder)
{
    const fs::path shared = m_Temp / CPreviewFolder::kFolderName;
    const fs::path own = CPreviewFolder::ProcessFolder(m_Temp.string(), nullptr);
    EXPECT_EQ(own, shared / std::to_string(getpid()));
    Touch(own / "screen.png");
    Touch(shared / "999999999" / "other.png");
    Touch(m_Temp / "keep.txt");

    EXPECT_TRUE(CPreviewFolder::Purge(m_Temp.string(), nullptr));
    EXPECT_FALSE(fs::exists(own));
    EXPECT_TRUE(fs::exists(shared / "999999999" / "other.png"));
    EXPECT_TRUE(fs::exists(m_Temp / "keep.txt"));

    // With the other process's folder gone, purging this process's own leaves the shared folder
    // empty, and it is removed too.
    fs::remove_all(shared / "999999999");
    Touch(own / "again.png");
    EXPECT_TRUE(CPreviewFolder::Purge(m_Temp.string(), nullptr));
    EXPECT_FALSE(fs::exists(shared));
    // Nothing there is no failure.
    EXPECT_TRUE(CPreviewFolder::Purge(m_Temp.string(), nullptr));
}

// A killed session left its previews: the next start removes the folders of processes that are
// gone, and only those.
TEST_F(PreviewFolderTest, StaleFoldersOfProcessesThatAreGoneAreRemoved)
{
    const fs::path shared = m_Temp / CPreviewFolder::kFolderName;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    // Waiting reaps the child; until then its id would still belong to a zombie process.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const struct {
        std::string name;
        bool kept;
    } cases[] = {
        {dead, false},
        {std::to_string(getpid()), true},  // this process
        {"1", true},                       // a process that runs, of another user
        {"notes", true},                   // not a process's folder
        {dead + "x", true},
        {"0", true},
        {"-" + dead, true},
    };
    for (const auto& c : cases)
        Touch(shared / c.name / "screen.png");
    fs::create_directories(m_Temp / "elsewhere");
    Touch(m_Temp / "elsewhere" / "keep.png");
    // The link is named with a number, like a process's folder, but leads elsewhere; the cleanup
    // must not delete files through it.
    fs::create_directory_symlink(m_Temp / "elsewhere", shared / std::to_string(child + 1000000));

    CPreviewFolder::RemoveStale(m_Temp.string());
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(shared / c.name / "screen.png"), c.kept) << c.name;
    EXPECT_TRUE(fs::exists(m_Temp / "elsewhere" / "keep.png"));
    // Nothing there is no failure.
    fs::remove_all(shared);
    CPreviewFolder::RemoveStale(m_Temp.string());
    CPreviewFolder::RemoveStale("relative");
}

TEST_F(PreviewFolderTest, StoredFormWithBackslashesIsAccepted)
{
    std::string stored = m_Temp.string() + "\\";
    EXPECT_TRUE(CPreviewFolder::Purge(stored, nullptr));
}
