/*
 * Runs delete jobs against a small sample tree that is written again for each test, then checks
 * the return code, the log, the list of failed paths and what is left on disk. A test sets the
 * job's options and callbacks first, because Delete stores the source and calls Run at once. In
 * these cases Run gives 0 for success, 1 for a source that fails validation and 2 for a failed or
 * cancelled delete. The last test covers CreateFolderTree on the plain TempTree fixture, so the
 * sample tree is not written for it.
 */
#include "foundation/create_folder_tree.h"
#include "foundation/file_delete_operation.h"

#include "temp_tree.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

// Keeps the log texts in call order, so a test can search for one with Logged or check the last
// through m_log.back().
class CLoggedDelete : public CFileDeleteOperation {
public:
    void Log(const std::string& text) override { m_log.push_back(text); }
    // Compares whole texts: a message with a path or prefix added does not match.
    bool Logged(const std::string& text) const
    {
        return std::find(m_log.begin(), m_log.end(), text) != m_log.end();
    }
    std::vector<std::string> m_log;
};

class FileDeleteTest : public TempTree {
protected:
    void SetUp() override
    {
        // The override hides the base step, so it is called by name, and before the first write.
        TempTree::SetUp();
        Write("tree/a.txt", "a");
        Write("tree/b.txt", "b");
        Write("tree/.h.txt", "h");
        Write("tree/c.dat", "c");
        // C3 A9 is the UTF-8 form of e with an acute accent; the name also holds a space.
        Write("tree/\xC3\xA9t\xC3\xA9 file.txt", "e");
        Write("tree/sub/x.txt", "x");
        Write("tree/sub/deep/y.dat", "y");
    }

    int Delete(CLoggedDelete& job, const std::string& source)
    {
        job.m_strSource = source;
        return job.Run();
    }
};

} // namespace

TEST_F(FileDeleteTest, ValidationTextsInTheirOrder)
{
    // The source is a std::string rather than a char pointer, so that the case with a zero byte
    // keeps the "x" after it.
    struct Case {
        std::string source;
        std::string text;
    };
    // "/ab" has 3 characters and is too short, while "rel/" has exactly 4 and gets past the length
    // rule to the slash rule. A backslash at the end counts as a slash too.
    const Case cases[] = {
        {"", "Source was empty"},
        {"/ab", "Source was less than 4 characters"},
        {"rel/", "Source ends with a slash"}, // tested before the absolute path
        {"rel/a.txt", "Source did not have drive specifier"},
        {P("tree") + "\\", "Source ends with a slash"},
        {P("tree/a<b.txt"), "Source contains invalid character"},
        {P("tree/a.txt") + std::string(1, '\0') + "x", "Source contains invalid character"},
    };
    for (const Case& c : cases) {
        CLoggedDelete job;
        // A refused source logs its own reason and the general text, is listed as failed
        // unchanged, and still ends with the closing log line.
        EXPECT_EQ(Delete(job, c.source), 1) << c.source;
        EXPECT_TRUE(job.Logged(c.text)) << c.source;
        EXPECT_TRUE(job.Logged("Invalid source")) << c.source;
        EXPECT_EQ(job.m_strFailedPaths, c.source);
        EXPECT_EQ(job.m_log.back(), "End deleting files");
    }
    // The source with the zero byte begins with this file's path; if it were cut at that byte, the
    // file would be gone.
    EXPECT_TRUE(Exists("tree/a.txt"));
}

TEST_F(FileDeleteTest, RecursiveDeleteEmptiesTheTreeAndKeepsItsRoot)
{
    CLoggedDelete job;
    job.m_bRecurse = true;
    std::vector<int> positions;
    std::string status;
    job.m_OnProgress = [&](int position) { positions.push_back(position); };
    job.m_OnStatus = [&](const std::string& text) { status = text; };
    // The backslash works as a separator, and the folders emptied on the way are removed as well.
    ASSERT_EQ(Delete(job, P("tree") + "\\*.*"), 0);
    EXPECT_TRUE(Exists("tree"));
    EXPECT_EQ(CountEntries("tree"), 0u);
    EXPECT_EQ(status, "Done");
    EXPECT_EQ(positions.back(), 100);
    EXPECT_TRUE(job.Logged("Delete successful"));
    EXPECT_EQ(job.m_strFailedPaths, "");
}

TEST_F(FileDeleteTest, PatternWithoutRecursionAndWithoutHiddenFiles)
{
    CLoggedDelete job;
    job.m_bIncludeHiddenSystem = false;
    // The pattern ignores case, so "*.TXT" takes a.txt. The hidden file and the one in sub stay,
    // as neither hidden files nor recursion are asked for.
    ASSERT_EQ(Delete(job, P("tree/*.TXT")), 0);
    EXPECT_FALSE(Exists("tree/a.txt"));
    EXPECT_FALSE(Exists("tree/\xC3\xA9t\xC3\xA9 file.txt"));
    EXPECT_TRUE(Exists("tree/.h.txt"));
    EXPECT_TRUE(Exists("tree/c.dat"));
    EXPECT_TRUE(Exists("tree/sub/x.txt"));
}

TEST_F(FileDeleteTest, RecursionRemovesOnlyEmptiedSubfolders)
{
    CLoggedDelete job;
    job.m_bRecurse = true;
    // deep holds only y.dat, so it is emptied and removed; sub still holds x.txt and stays.
    ASSERT_EQ(Delete(job, P("tree/*.dat")), 0);
    EXPECT_FALSE(Exists("tree/sub/deep"));
    EXPECT_TRUE(Exists("tree/sub/x.txt"));
    EXPECT_TRUE(Exists("tree/a.txt"));
}

TEST_F(FileDeleteTest, ReadOnlyFilesAndMissingSources)
{
    ::chmod(P("tree/a.txt").c_str(), 0444);
    CLoggedDelete single;
    ASSERT_EQ(Delete(single, P("tree/a.txt")), 0);
    EXPECT_FALSE(Exists("tree/a.txt"));
    EXPECT_TRUE(Exists("tree")); // the source's own folder is never removed

    CLoggedDelete missing;
    // The same path is now missing. A file named outright must exist, while a pattern that matches
    // nothing, as below, is a success.
    EXPECT_EQ(Delete(missing, P("tree/a.txt")), 2);
    EXPECT_TRUE(missing.Logged("Delete failed"));
    EXPECT_TRUE(missing.Logged("Failed to delete one or more files"));
    EXPECT_EQ(missing.m_strFailedPaths, P("tree/a.txt"));

    CLoggedDelete nothing;
    EXPECT_EQ(Delete(nothing, P("tree/*.none")), 0);
}

TEST_F(FileDeleteTest, SymbolicLinksAreRemovedNotFollowed)
{
    Write("outside/keep.txt", "keep");
    // This link sits inside a subfolder that must itself be emptied. Following it would delete
    // outside/keep.txt, so the link alone has to go.
    std::filesystem::create_directory_symlink(m_root / "outside", m_root / "tree/sub/folder-link");
    std::filesystem::create_symlink(m_root / "outside/keep.txt", m_root / "tree/file-link.txt");
    CLoggedDelete job;
    job.m_bRecurse = true;
    ASSERT_EQ(Delete(job, P("tree/*")), 0);
    EXPECT_EQ(CountEntries("tree"), 0u);
    EXPECT_EQ(Read("outside/keep.txt"), "keep");
}

TEST_F(FileDeleteTest, FailuresStopOrContinue)
{
    // The progress report comes just before each delete: turn the two victims into non-empty
    // folders then, so that deleting them fails whatever the user's rights.
    auto job_with_victims = [this](CLoggedDelete& job) {
        // Both callbacks are called after this lambda has returned, so they share ownership of the
        // string. The status report must come before the progress report of the same file, as it
        // supplies the path compared there.
        auto current = std::make_shared<std::string>();
        job.m_OnStatus = [current](const std::string& text) { *current = text; };
        job.m_OnProgress = [this, current](int) {
            if (*current != P("tree/a.txt") && *current != P("tree/b.txt"))
                return;
            std::filesystem::remove(*current);
            // Write takes a path below the root, so the root and one separator are cut off:
            // root/tree/a.txt becomes tree/a.txt, now a folder holding "inner".
            Write(current->substr(m_root.string().size() + 1) + "/inner", "i");
        };
        // The status text is compared with full paths, so the limit must be long enough to leave
        // them unshortened.
        job.m_nStatusTextLength = 4096;
    };

    CLoggedDelete stop;
    job_with_victims(stop);
    // a.txt fails and ends the run, so the names after it are untouched and only one path is
    // listed.
    EXPECT_EQ(Delete(stop, P("tree/*.txt")), 2);
    EXPECT_EQ(stop.m_strFailedPaths, P("tree/a.txt"));
    EXPECT_TRUE(Exists("tree/b.txt"));
    EXPECT_TRUE(Exists("tree/\xC3\xA9t\xC3\xA9 file.txt"));

    // The first run left a folder in place of a.txt; it must become a file again before the second
    // run.
    std::filesystem::remove_all(m_root / "tree/a.txt");
    Write("tree/a.txt", "a");
    CLoggedDelete go_on;
    go_on.m_bContinueOnError = true;
    std::string status;
    job_with_victims(go_on);
    // Keeps the handler that tracks the current path, so the wrapper below can call it and also
    // record the last status.
    auto progress = go_on.m_OnStatus;
    go_on.m_OnStatus = [&](const std::string& text) {
        progress(text);
        status = text;
    };
    EXPECT_EQ(Delete(go_on, P("tree/*.txt")), 2);
    // Failed paths are joined by a comma in the order they were tried, and the files after them
    // are still deleted.
    EXPECT_EQ(go_on.m_strFailedPaths, P("tree/a.txt") + "," + P("tree/b.txt"));
    EXPECT_FALSE(Exists("tree/\xC3\xA9t\xC3\xA9 file.txt"));
    EXPECT_FALSE(Exists("tree/.h.txt"));
    EXPECT_EQ(status, "Error");
}

TEST_F(FileDeleteTest, CancelFromTheProgressReport)
{
    CancelFlag cancel{0};
    CLoggedDelete job;
    job.m_pCancel = &cancel;
    int calls = 0;
    job.m_OnProgress = [&](int position) {
        // Reports at position 0 are not counted. The first counted one precedes .h.txt, the second
        // a.txt, so the flag is set before a.txt is deleted.
        if (position > 0 && ++calls == 2)
            cancel = 1;
    };
    EXPECT_EQ(Delete(job, P("tree/*.txt")), 2);
    EXPECT_FALSE(Exists("tree/.h.txt"));
    EXPECT_TRUE(Exists("tree/a.txt"));
    EXPECT_TRUE(Exists("tree/b.txt"));
}

TEST_F(FileDeleteTest, RecycleMovesFilesToTheTrash)
{
    std::string trash = P("xdg");
    const char* previous = std::getenv("XDG_DATA_HOME");
    // The text is copied because the setenv call below may invalidate the pointer from getenv.
    std::string saved = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", trash.c_str(), 1);
    // Has the same name as the file in tree, so the second job meets a name already taken in the
    // trash and its file gets the suffix ".2".
    Write("other/\xC3\xA9t\xC3\xA9 file.txt", "second");
    CLoggedDelete first, second;
    first.m_bRecycle = second.m_bRecycle = true;
    // The stored path holds Windows-1252 text; the file on disk has the UTF-8 name.
    int code1 = Delete(first, P("tree/\xE9t\xE9 file.txt"));
    int code2 = Delete(second, P("other/*.txt"));
    // The variable belongs to the whole process, so it is restored before the first ASSERT, which
    // could leave the test early.
    if (previous)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(code1, 0);
    ASSERT_EQ(code2, 0);
    EXPECT_FALSE(Exists("tree/\xC3\xA9t\xC3\xA9 file.txt"));
    EXPECT_EQ(Read("xdg/Trash/files/\xC3\xA9t\xC3\xA9 file.txt"), "e");
    EXPECT_EQ(Read("xdg/Trash/files/\xC3\xA9t\xC3\xA9 file.txt.2"), "second");
    std::string info = Read("xdg/Trash/info/\xC3\xA9t\xC3\xA9 file.txt.trashinfo");
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u);
    // The path is percent-encoded byte by byte: C3 A9 becomes %C3%A9 and the space %20, while
    // slashes stay.
    EXPECT_NE(info.find("/tree/%C3%A9t%C3%A9%20file.txt\n"), std::string::npos);
    EXPECT_NE(info.find("\nDeletionDate="), std::string::npos);
}

TEST_F(TempTree, CreateFolderTreeMakesEveryMissingFolder)
{
    Write("file", "f");
    struct Case {
        std::string path;
        bool ok;
        std::string made; // a folder that must exist afterwards
    };
    // Blanks around the path and separators at its end are dropped, and backslashes separate
    // folders. A folder already there counts as success; a file in the way, a relative path or the
    // bare root does not.
    const Case cases[] = {
        {P("a/b/c"), true, "a/b/c"},
        {"  " + P("d/e") + "\\\\ \t", true, "d/e"},
        {P("f") + "\\g\\h", true, "f/g/h"},
        {P("a/b/c"), true, "a/b/c"}, // already there
        {P("file/below"), false, ""},
        {"", false, ""},
        {"/", false, ""},
        {"x", false, ""},
        {"relative/path", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CreateFolderTree(c.path), c.ok) << c.path;
        if (!c.made.empty()) {
            EXPECT_TRUE(std::filesystem::is_directory(m_root / c.made)) << c.path;
        }
    }
    EXPECT_FALSE(Exists("relative"));
}
