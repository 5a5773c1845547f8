/*
 * Checks CTokenizer, which cuts a text at a delimiter of one or more characters and keeps the
 * pieces as items. Options decide whether pieces are trimmed and whether empty ones stay. A
 * derived class can watch the items and end the split early through two hooks, which the last test
 * uses.
 */
#include "foundation/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

struct SplitCase {
    const char* text;
    const char* delimiter;
    bool keepEmpty;
    bool trim;
    const char* trimChars;
    Items expected;
};

} // namespace

TEST(Tokenizer, SplitsAsDocumented)
{
    // With empty pieces kept, a text has one item more than it has delimiters, so ",," gives
    // three. Trimming comes before the test for emptiness: "*a* ,**" trimmed of stars gives "a* ",
    // where the space shields the second star, while "**" shrinks to nothing and is dropped unless
    // empty pieces are kept.
    const SplitCase cases[] = {
        {"1.2.3", ".", false, false, "", {"1", "2", "3"}},
        {" a , b ", ",", false, true, "", {"a", "b"}},
        {" a , b ", ",", false, false, "", {" a ", " b "}},
        {"xx--yy", "--", false, false, "", {"xx", "yy"}},
        {"a,,b", ",", true, false, "", {"a", "", "b"}},
        {"a,,b", ",", false, false, "", {"a", "b"}},
        {"a,", ",", true, false, "", {"a", ""}},
        {"a,", ",", false, false, "", {"a"}},
        {",a", ",", true, false, "", {"", "a"}},
        {"", ",", true, false, "", {""}},
        {"", ",", false, false, "", {}},
        {",", ",", true, false, "", {"", ""}},
        {",", ",", false, false, "", {}},
        {",,", ",", true, false, "", {"", "", ""}},
        // An empty delimiter keeps the whole text, even an empty one, as the only item.
        {"a,b", "", false, false, "", {"a,b"}},
        {"", "", false, false, "", {""}},
        // Trim characters replace white space; a piece trimmed to nothing is empty.
        {"*a* ,**", ",", false, true, "*", {"a* "}},
        {"*a* ,**", ",", true, true, "* ", {"a", ""}},
        {" \t ,b", ",", true, true, "", {"", "b"}},
        // The delimiter is matched whole and with case.
        {"aXbxc", "x", false, false, "", {"aXb", "c"}},
        {"a-b--c", "--", false, false, "", {"a-b", "c"}},
        {"a\r\nb\r\n\r\n", "\r\n", true, false, "", {"a", "b", "", ""}},
    };
    for (const SplitCase& c : cases) {
        CTokenizer tokenizer;
        tokenizer.Split(c.text, c.delimiter, c.keepEmpty, c.trim, c.trimChars);
        EXPECT_EQ(tokenizer.GetItems(), c.expected)
            << "text '" << c.text << "' at '" << c.delimiter << "' keep " << c.keepEmpty
            << " trim " << c.trim << " '" << c.trimChars << "'";
        EXPECT_EQ(tokenizer.GetCount(), static_cast<int>(c.expected.size()));
    }
}

TEST(Tokenizer, ConstructorSplitsOnlyWhenGivenAText)
{
    // No text differs from an empty text: with empty pieces kept, an empty text would give one
    // empty item, but here nothing is split at all.
    CTokenizer none(std::nullopt, ",", true);
    EXPECT_EQ(none.GetCount(), 0);
    CTokenizer some(std::string("a,b"), ",");
    EXPECT_EQ(some.GetItems(), (Items{"a", "b"}));
}

TEST(Tokenizer, SplitReplacesEarlierItemsAndSettings)
{
    // Four items, with the empty one between the two semicolons. The second split must leave just
    // its own two and use its own delimiter.
    CTokenizer tokenizer("a;b;;c", ";", true);
    ASSERT_EQ(tokenizer.GetCount(), 4);
    tokenizer.Split("x y", " ");
    EXPECT_EQ(tokenizer.GetItems(), (Items{"x", "y"}));
}

TEST(Tokenizer, GetAtOutOfRangeIsEmpty)
{
    CTokenizer tokenizer("a,b", ",");
    EXPECT_EQ(tokenizer.GetAt(1), "b");
    EXPECT_EQ(tokenizer.GetAt(2), "");
    // The index is signed, so a negative one has to be caught as well as one past the end.
    EXPECT_EQ(tokenizer.GetAt(-1), "");
}

namespace {

// Stops after a given number of searches and records what the item hook saw.
class CCountingTokenizer : public CTokenizer {
public:
    explicit CCountingTokenizer(int allowedSearches) : m_allowed(allowedSearches) {}
    Items m_seen;

protected:
    // Asked before each search. Starting from 2 it answers no, no, then yes, since the count is
    // compared before it is lowered.
    bool ShouldStop() override { return m_allowed-- <= 0; }
    // Does not call the base class, yet GetItems is expected to hold the same pieces, so storing
    // them does not depend on this hook.
    void OnItem(std::string item) override { m_seen.push_back(item); }

private:
    int m_allowed;
};

} // namespace

TEST(Tokenizer, DerivedHooksSeeItemsAndCanStopEarly)
{
    CCountingTokenizer stopping(2);
    stopping.Split("a,b,c,d", ",");
    // After the stop the rest, "c,d", is not added as a last item.
    EXPECT_EQ(stopping.GetItems(), (Items{"a", "b"}));
    EXPECT_EQ(stopping.m_seen, (Items{"a", "b"}));

    // With no search allowed, even the first piece is missing.
    CCountingTokenizer immediate(0);
    immediate.Split("a,b", ",");
    EXPECT_EQ(immediate.GetCount(), 0);

    // An empty delimiter bypasses the hook.
    CCountingTokenizer whole(5);
    whole.Split("a,b", "");
    EXPECT_EQ(whole.GetItems(), (Items{"a,b"}));
    EXPECT_TRUE(whole.m_seen.empty());
}
