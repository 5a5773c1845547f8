/*
 * Runs tables of small inputs through the string helpers and compares each result with one worked
 * out by hand. Replacement and occurrence search share one matching rule: go left to right and
 * resume after the match, so matches never overlap. The list tests cover inserting in byte order
 * and stepping with an iterator that the callee advances. Texts are single-byte strings, with hex
 * escapes for the letters above ASCII.
 */
#include "foundation/string_helper.h"
#include "foundation/string_list_functions.h"
#include "foundation/text_occurrence_finder.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

TEST(StringHelper, ReplaceFindsOccurrencesLeftToRightWithoutRescanning)
{
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        bool caseSensitive;
        const char* expected;
    };
    // In "aaa" the match at 0 uses up two bytes and the search resumes at 2, where a lone "a" is
    // left, hence "ba". An empty search text changes nothing. A hex escape swallows every hex
    // digit after it, so a new case with a letter from a to f right behind one needs a split
    // literal.
    const Case cases[] = {
        {"aXbxc", "x", "-", false, "a-b-c"},
        {"aXbxc", "x", "-", true, "aXb-c"},
        {"aaaa", "aa", "b", true, "bb"},
        {"aaa", "aa", "b", true, "ba"},
        {"abc", "", "x", true, "abc"},
        {"abc", "d", "x", true, "abc"},
        {"", "a", "x", false, ""},
        // The replacement is never searched again.
        {"aa", "a", "aa", true, "aaaa"},
        {"x\\y\\z", "\\", "\\\\", true, "x\\\\y\\\\z"},
        {"ab", "ab", "", true, ""},
        // Ignoring case follows Windows-1252, not only ASCII.
        {"\xC9T\xC9 \xE9t\xE9", "\xE9T\xC9", "summer", false, "summer summer"},
        {"\x8A\x9A", "\x9A", "s", false, "ss"},
        {"\xDF", "SS", "x", false, "\xDF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CStringHelper::Replace(c.text, c.search, c.replacement, c.caseSensitive),
                  c.expected)
            << c.text << " / " << c.search << " case " << c.caseSensitive;
        // The in-place form must give the same result as the copying form for every row.
        std::string inPlace = c.text;
        CStringHelper::ReplaceInPlace(inPlace, c.search, c.replacement, c.caseSensitive);
        EXPECT_EQ(inPlace, c.expected) << c.text << " / " << c.search;
    }
}

TEST(StringHelper, ReplaceBetweenReplacesDelimitedSpans)
{
    struct Case {
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
    };
    // The star splits the pattern into a start and an end marker. In "<aaaa><b>" the first span
    // vanishes and the second "<" moves from index 6 to 0, so the search has to resume right
    // behind the replacement, not at an old offset.
    const Case cases[] = {
        {"a<b>c", "<*>", "", "ac"},
        {"a<b>c", "<*]", "", "a<b>c"},
        {"a<b>c", "", "x", "a<b>c"},
        {"a<b>c", "<>", "x", "a<b>c"},
        {"a<b>c<d>e", "<*>", "[]", "a[]c[]e"},
        // The rewriting stops at the first start marker with no end after it.
        {"<a>b<c", "<*>", "", "b<c"},
        // The end marker is searched from the start marker on.
        {"x=1;y=2;", "x=*;", "x=9;", "x=9;y=2;"},
        {"g = old; h = 1;", "g = *;", "g = newName;", "g = newName; h = 1;"},
        // A start marker right after a shortened span is still found.
        {"<aaaa><b>", "<*>", "", ""},
        // A replacement holding the pattern is not searched again.
        {"<a>", "<*>", "x<y>", "x<y>"},
        // An empty start marker matches where the search resumes.
        {"a;b;c", "*;", "-", "--c"},
        // An empty end marker gives no span.
        {"a<b", "<*", "x", "a<b"},
        {"abc", "*", "x", "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CStringHelper::ReplaceBetween(c.text, c.pattern, c.replacement), c.expected)
            << c.text << " / " << c.pattern << " / " << c.replacement;
    }
}

TEST(TextOccurrenceFinder, FindsNonOverlappingPositionsUpToALimit)
{
    struct Case {
        const char* text;
        const char* search;
        int maxCount;
        bool noCase;
        std::vector<size_t> expected;
    };
    // A maxCount of 0 means no limit, while 2 drops the match at 6 in "abcabcabc". Positions are
    // byte offsets.
    const Case cases[] = {
        {"aaaa", "aa", 0, false, {0, 2}},
        {"aaaaa", "aa", 0, false, {0, 2}},
        {"abcabcabc", "abc", 2, false, {0, 3}},
        {"abcABCabc", "abc", 0, false, {0, 6}},
        {"abcABCabc", "aBc", 0, true, {0, 3, 6}},
        {"abc", "", 0, false, {}},
        {"", "a", 0, true, {}},
        {"\xFF-\x9F", "\xFF", 0, true, {0, 2}},
    };
    // One finder serves all rows, so each search must discard the positions of the one before.
    CTextOccurrenceFinder finder;
    for (const Case& c : cases) {
        if (c.noCase)
            finder.FindAllNoCase(c.text, c.search, c.maxCount);
        else
            finder.FindAll(c.text, c.search, c.maxCount);
        EXPECT_EQ(finder.GetPositions(), c.expected) << c.text << " / " << c.search;
        EXPECT_EQ(finder.GetCount(), static_cast<int>(c.expected.size()));
    }
}

TEST(StringListFunctions, FindSortedInsertPositionKeepsTheListSorted)
{
    std::list<std::string> list = {"a", "b", "c"};
    // An equal entry is passed over: the position for "b" is that of "c", so duplicates keep their
    // order of arrival.
    auto position = FindSortedInsertPosition(list, "b");
    // Stops the test here, since the next line dereferences the position.
    ASSERT_NE(position, list.end());
    EXPECT_EQ(*position, "c");
    EXPECT_EQ(FindSortedInsertPosition(list, "d"), list.end());
    EXPECT_EQ(*FindSortedInsertPosition(list, ""), "a");
    // Byte order with case: capitals sort before small letters, 0xE9 after both.
    std::list<std::string> mixed;
    // 0xE9 comes last only if bytes compare as unsigned; as a signed char it would be negative and
    // sort first.
    for (const char* text : {"b", "B", "\xE9", "a", "b", "A"})
        mixed.insert(FindSortedInsertPosition(mixed, text), text);
    EXPECT_EQ(mixed, (std::list<std::string>{"A", "B", "a", "b", "b", "\xE9"}));
    std::list<std::string> empty;
    EXPECT_EQ(FindSortedInsertPosition(empty, "x"), empty.end());
}

TEST(StringListFunctions, GetNextStringStepsThroughTheList)
{
    const std::list<std::string> list = {"one", "two"};
    auto position = list.begin();
    EXPECT_EQ(GetNextString(list, position), "one");
    EXPECT_EQ(GetNextString(list, position), "two");
    EXPECT_EQ(position, list.end());
    // At the end the call returns an empty string and leaves the position alone, so a caller
    // should test the position to tell the end from an empty entry.
    EXPECT_EQ(GetNextString(list, position), "");
    EXPECT_EQ(position, list.end());
}
