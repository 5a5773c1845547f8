/*
 * Walks a small registry held in memory and checks the Lua lines, the finished script and the key
 * tree built from it. The fixture fills a new store for each test, so no test touches the real
 * registry. Run hands items to a callback one by one, while MakeScript joins their lines under a
 * heading and reports progress. The tree tests use the same store to split full paths and list sub
 * keys.
 */
#include "platform/memory_registry_store.h"
#include "scripting/registry_key_tree.h"
#include "scripting/registry_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// HKEY_CURRENT_USER\Software\Acme with a default value, a named value, a sub key with a value
// and a sub key below that.
class RegistryWalkTest : public testing::Test {
protected:
    // "alpha" and "Tools" tell two orders apart: the walk gives Tools first, while the tree lists
    // alpha first. Deep exists so that Tools has a sub key and alpha has none.
    void SetUp() override
    {
        ASSERT_TRUE(m_Store.RegSetValue(HKEY_CURRENT_USER, "Software\\Acme", "", REG_SZ, std::string("d\0", 2)));
        // A DWORD is stored low byte first, so 0a 00 00 00 reads as 10.
        ASSERT_TRUE(m_Store.RegSetValue(HKEY_CURRENT_USER, "Software\\Acme", "Size", REG_DWORD, std::string("\x0a\0\0\0", 4)));
        ASSERT_TRUE(m_Store.RegSetValue(HKEY_CURRENT_USER, "Software\\Acme\\Tools", "Path", REG_SZ, std::string("C:\\t\0", 5)));
        ASSERT_TRUE(m_Store.RegCreateKey(HKEY_CURRENT_USER, "Software\\Acme\\Tools\\Deep"));
        ASSERT_TRUE(m_Store.RegCreateKey(HKEY_CURRENT_USER, "Software\\Acme\\alpha"));
    }

    // Adds one entry per item, even when the mode leaves the item out and its line is empty.
    std::vector<std::string> Lines(bool recurse, int mode, const CancelFlag* cancel = nullptr)
    {
        CRegistryWalk walk(m_Store, SRegistryItem::kCurrentUser, "Software\\Acme", recurse);
        std::vector<std::string> lines;
        walk.Run(cancel, [&](const SRegistryItem& item) { lines.push_back(RegistryItemToLua(item, mode)); });
        return lines;
    }

    CMemoryRegistryStore m_Store;
};

// Both prefixes stop inside the quoted path, so a test can append a sub key or close the literal
// at once.
const std::string kKey = "Registry.CreateKey(HKEY_CURRENT_USER, \"Software\\\\Acme";
const std::string kValue = "Registry.SetValue(HKEY_CURRENT_USER, \"Software\\\\Acme";

} // namespace

// The order is depth first: a key, its values, then each sub key with everything below it. Deep
// therefore comes before alpha.
TEST_F(RegistryWalkTest, RecurseOnWalksEveryKeyAndValueTheDefaultValueIncluded)
{
    const std::vector<std::string> expected = {
        kKey + "\");",
        kValue + "\", \"\", \"d\", REG_SZ);",
        kValue + "\", \"Size\", \"10\", REG_DWORD);",
        kKey + "\\\\Tools\");",
        kValue + "\\\\Tools\", \"Path\", \"C:\\\\t\", REG_SZ);",
        kKey + "\\\\Tools\\\\Deep\");",
        kKey + "\\\\alpha\");",
    };
    EXPECT_EQ(Lines(true, 2), expected);
}

// The sub keys appear as keys, but nothing inside them does: the Path value of Tools and the key
// Deep are both absent.
TEST_F(RegistryWalkTest, RecurseOffGivesTheKeyItsValuesAndItsDirectSubKeysOnly)
{
    const std::vector<std::string> expected = {
        kKey + "\");",
        kValue + "\", \"\", \"d\", REG_SZ);",
        kValue + "\", \"Size\", \"10\", REG_DWORD);",
        kKey + "\\\\Tools\");",
        kKey + "\\\\alpha\");",
    };
    EXPECT_EQ(Lines(false, 2), expected);
    // Values only: the keys leave empty lines, as the script shows them.
    EXPECT_EQ(Lines(false, 1), (std::vector<std::string>{"", expected[1], expected[2], "", ""}));
}

TEST_F(RegistryWalkTest, TheScriptHasItsHeadingAndCancelKeepsTheLinesMade)
{
    CRegistryWalk walk(m_Store, SRegistryItem::kCurrentUser, "Software\\Acme", true);
    const std::string script = walk.MakeScript(0, nullptr, nullptr);
    // rfind with position 0 matches only at the start of the script. The empty line after the key
    // is the default value, which mode 0 turns into an empty string.
    EXPECT_EQ(script.rfind("\r\n-- Values imported from the Registry:\r\n" + kKey + "\");\r\n\r\n", 0), 0u) << script;

    // A cancel during the second item: that item is the last one written.
    CancelFlag cancel{0};
    struct CCancelOnSecond : IProgressStatus {
        CancelFlag* m_pCancel;
        int m_nCount = 0;
        std::vector<std::string> m_aTexts;
        void SetStatusText(const std::string& text) override
        {
            m_aTexts.push_back(text);
            // The second text belongs to the default value. Its line is still written, so here the
            // cancel takes effect after the current item.
            if (++m_nCount == 2)
                *m_pCancel = 1;
        }
    } progress;
    // The pointer has no initial value, so it must be set before MakeScript sends its first text.
    progress.m_pCancel = &cancel;
    CRegistryWalk cancelled(m_Store, SRegistryItem::kCurrentUser, "Software\\Acme", true);
    EXPECT_EQ(cancelled.MakeScript(2, &cancel, &progress),
              "\r\n-- Values imported from the Registry:\r\n" + kKey + "\");\r\n" + kValue +
                  "\", \"\", \"d\", REG_SZ);\r\n");
    EXPECT_EQ(progress.m_aTexts.front(), "Importing Registry values...\r\nHKEY_CURRENT_USER\\Software\\Acme");
}

TEST_F(RegistryWalkTest, TreeSplitsPathsAndGivesPlaceholders)
{
    const struct {
        const char* full;
        int hive;
        const char* path;
    } cases[] = {
        {"HKEY_CLASSES_ROOT", 0, ""},
        {"HKEY_CURRENT_CONFIG", 1, ""},
        {"HKEY_CURRENT_USER\\Software\\Acme", 2, "Software\\Acme"},
        {"hkey_local_machine\\System", 3, "System"},
        {"HKEY_USERS", 4, ""},
    };
    for (const auto& c : cases) {
        // Starting from -1 and "x" proves that both outputs are written, the path even when it is
        // empty.
        int hive = -1;
        std::string path = "x";
        EXPECT_TRUE(CRegistryKeyTree::SplitFullPath(c.full, hive, path)) << c.full;
        EXPECT_EQ(hive, c.hive) << c.full;
        EXPECT_EQ(path, c.path) << c.full;
    }
    int hive = 0;
    std::string path;
    EXPECT_FALSE(CRegistryKeyTree::SplitFullPath("HKEY_NOWHERE\\Software", hive, path));

    CRegistryKeyTree tree(m_Store);
    EXPECT_EQ(tree.GetFirstSubKey("HKEY_CURRENT_USER"), "Software");
    // A hive without sub keys and a missing key both give an empty name, so a caller cannot tell
    // them apart by this result.
    EXPECT_EQ(tree.GetFirstSubKey("HKEY_LOCAL_MACHINE"), "");
    EXPECT_EQ(tree.GetFirstSubKey("HKEY_CURRENT_USER\\Missing"), "");
    const auto children = tree.ReadChildren("HKEY_CURRENT_USER\\Software\\Acme", nullptr);
    ASSERT_EQ(children.size(), 2u);
    // Sorted without regard to case; by byte value the capital T would come first.
    EXPECT_EQ(children[0].m_strName, "alpha");
    EXPECT_FALSE(children[0].m_bHasSubKeys);
    EXPECT_EQ(children[1].m_strName, "Tools");
    EXPECT_TRUE(children[1].m_bHasSubKeys);
    // The flag is already set before the call, so the list comes back empty although the key has
    // two children.
    const CancelFlag cancel{1};
    EXPECT_TRUE(tree.ReadChildren("HKEY_CURRENT_USER\\Software\\Acme", &cancel).empty());
}
