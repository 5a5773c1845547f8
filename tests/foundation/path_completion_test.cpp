/*
 * Offers completions for typed paths and decides which entries an edit box's context menu enables.
 * CPathCompletion takes the text and caret position in Update, after SetMode and, where used,
 * SetStartFolder, and returns the matching entries; it counts folder reads so that a test can see
 * when a listing is reused. The menu rule is a plain function from a state to a set of flags, so
 * its cases need no window.
 */
#include "foundation/path_completion.h"
#include "foundation/qm_edit_menu_rule.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// The tree mixes upper and lower case, folders and files, and has one dot folder that must not
// appear in the lists.
class PathCompletionTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_Root / "Alpha");
        fs::create_directories(m_Root / "beta");
        fs::create_directories(m_Root / ".hidden");
        std::ofstream(m_Root / "alpine.txt") << "x";
        std::ofstream(m_Root / "Zeta.lua") << "x";
        m_strRoot = m_Root.string() + "/";
    }

    // The folder name contains a UTF-8 e-acute, so every path in these tests goes beyond ASCII.
    CScratchFolder m_scratch{"complete \xC3\xA9"};
    const fs::path m_Root = m_scratch.Path();
    std::string m_strRoot;
};

// Case is ignored for both matching and sorting, so "apple" precedes "APPLY". Without anywhere,
// "ap" must start the candidate; with it, "%AppFolder%" and "Snapple" match too. Empty text
// matches nothing.
TEST(CompletionMatch, PrefixOrAnywhereInAnyCaseSorted)
{
    const Texts candidates = {"Setup", "%AppFolder%", "apple", "APPLY", "Snapple", "banana"};
    struct Case {
        std::string text;
        bool anywhere;
        Texts expected;
    } cases[] = {
        {"ap", false, {"apple", "APPLY"}},
        {"AP", true, {"%AppFolder%", "apple", "APPLY", "Snapple"}},
        {"", true, {}},
        {"x", false, {}},
        {"%app", false, {"%AppFolder%"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPathCompletion::Match(candidates, c.text, c.anywhere), c.expected) << c.text;
}

TEST_F(PathCompletionTest, TypedFolderListsItsEntriesOncePerFolder)
{
    CPathCompletion completion;
    completion.SetMode(CPathCompletion::kPath);
    // A name directly under the root gives no list, and is not counted as a folder read in the
    // total checked below.
    EXPECT_EQ(completion.Update("/t", 2), Texts{});
    const Texts all = completion.Update(m_strRoot, m_strRoot.size());
    EXPECT_EQ(all, (Texts{m_strRoot + "Alpha/", m_strRoot + "alpine.txt", m_strRoot + "beta/",
                          m_strRoot + "Zeta.lua"}));
    EXPECT_EQ(completion.Update(m_strRoot + "AL", m_strRoot.size() + 2),
              (Texts{m_strRoot + "Alpha/", m_strRoot + "alpine.txt"}));
    EXPECT_EQ(completion.Update(m_strRoot + "alpha", m_strRoot.size() + 5), Texts{m_strRoot + "Alpha/"});
    // Typing on within the same folder filters the first listing; three updates cost one read.
    EXPECT_EQ(completion.GetFolderReads(), 1u);
    // The caret inside the text hides the list.
    EXPECT_EQ(completion.Update(m_strRoot + "al", 3), Texts{});
    // Folders are listed with a trailing slash, which is dropped from the text that is put into
    // the box.
    EXPECT_EQ(completion.CompletionText(m_strRoot + "Alpha/"), m_strRoot + "Alpha");

    completion.SetMode(CPathCompletion::kPath | CPathCompletion::kNoFiles);
    EXPECT_EQ(completion.Update(m_strRoot + "beta/", m_strRoot.size() + 5), Texts{});
    EXPECT_EQ(completion.GetFolderReads(), 2u);
}

TEST_F(PathCompletionTest, StartFolderListsNamesAndFoldersAreCapped)
{
    CPathCompletion completion;
    completion.SetMode(CPathCompletion::kStartFolder);
    completion.SetStartFolder(m_Root.string());
    // With a start folder, entries are bare names and not full paths.
    EXPECT_EQ(completion.Update("z", 1), Texts{"Zeta.lua"});
    EXPECT_EQ(completion.Update("", 0), Texts{});

    // Ten files more than the limit, so the exact count shows that the list is cut.
    for (size_t i = 0; i < CPathCompletion::kMaxEntries + 10; ++i)
        std::ofstream(m_Root / "beta" / ("f" + std::to_string(i))) << "";
    completion.SetMode(CPathCompletion::kPath);
    const std::string beta = m_strRoot + "beta/";
    EXPECT_EQ(completion.Update(beta, beta.size()).size(), CPathCompletion::kMaxEntries);
}

TEST(QMEditMenu, EntriesFollowTheBoxState)
{
    CQMEditState plain;
    plain.m_bCanUndo = plain.m_bClipboardHasText = plain.m_bHasSelection = true;
    CQMEditMenu menu = CQMEditMenu::For(plain);
    EXPECT_TRUE(menu.m_bUndo && menu.m_bPaste && menu.m_bCut && menu.m_bCopy && menu.m_bDelete);
    EXPECT_TRUE(menu.m_bSelectAll && menu.HasInsertMenu());
    EXPECT_FALSE(menu.m_bSpelling);

    // Only copying survives read-only, though undo, clipboard text and a selection are all
    // present.
    CQMEditState readOnly = plain;
    readOnly.m_bReadOnly = true;
    menu = CQMEditMenu::For(readOnly);
    EXPECT_FALSE(menu.m_bUndo || menu.m_bPaste || menu.m_bCut || menu.m_bDelete || menu.HasInsertMenu());
    EXPECT_TRUE(menu.m_bCopy);

    // Nothing is selected, so cut, copy and delete are off, and a selection that already covers
    // all turns off Select All. The file path entry alone keeps the insert menu.
    CQMEditState empty;
    empty.m_bSelectionCoversAll = true;
    empty.m_bVariableAllowed = false;
    empty.m_bSpellingLoaded = true;
    menu = CQMEditMenu::For(empty);
    EXPECT_FALSE(menu.m_bCut || menu.m_bCopy || menu.m_bDelete || menu.m_bSelectAll || menu.m_bInsertVariable);
    EXPECT_TRUE(menu.m_bInsertFilePath && menu.HasInsertMenu() && menu.m_bSpelling);
}

} // namespace
