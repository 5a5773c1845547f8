/*
 * Checks wildcard matching through a table of pattern, name and expected result, and separately
 * the test for whether a text holds a wildcard at all. A pattern must cover the whole name, and
 * letters match without regard to case, including the accented ones of Windows-1252.
 */
#include "foundation/wildcard.h"

#include <gtest/gtest.h>

TEST(Wildcard, MatchesTable)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // "*.*" also matches a name without a dot, and so does "read*.*" with "ReadMe", while "*.xml"
    // still needs its dot. The last row has no b to find: a matcher that retried every split of
    // the a's among the stars would take far too long to say no.
    const Case cases[] = {
        {"*", "abc", true},
        {"*", "", true},
        {"*.xml", "a.XML", true},
        {"*.xml", "a.xml.bak", false},
        {"*.xml", "xml", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a?c", "abbc", false},
        {"?", "", false},
        {"a*", "", false},
        {"**", "", true},
        {"*a*b*", "xAyB", true},
        {"*a*b*", "xbya", false},
        {"*.*", "README", true},
        {"*.*", "a.b.c", true},
        {"read*.*", "ReadMe", true},
        {"read*.*", "unread", false},
        {"*.txt", "a.txt.", false},
        {"data.xml", "DATA.XML", true},
        {"\xC4*.txt", "\xE4pfel.TXT", true}, // A/a diaeresis fold together
        {"*\x8A", "x\x9A", true},            // S caron with its small letter
        {"*\xD7", "x\xF7", false},           // multiplication and division signs have no case
        {"with space *", "with space \xE9t\xE9", true},
        {"*a*a*a*a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

TEST(Wildcard, DetectsWildcards)
{
    EXPECT_TRUE(HasWildcards("/a/*.txt"));
    EXPECT_TRUE(HasWildcards("a?"));
    EXPECT_FALSE(HasWildcards("/a/b.txt"));
}
