/*
 * Holds the file-name check, the theme-name check and the template writer's check to one table of
 * names, so the three cannot drift apart. The repairing function must return a name that passes,
 * and must leave a safe name unchanged.
 */
#include "foundation/safe_file_name.h"
#include "screens/screen_template_writer.h"
#include "screens/theme_list.h"

#include <gtest/gtest.h>

#include <string>

TEST(SafeFileName, OneRuleForGalleryScreensLanguageFilesAndThemes)
{
    // The explicit length keeps the zero byte; the literal alone would give just "a".
    const std::string nul("a\0b", 3);
    struct Case {
        std::string name;
        bool safe;
    };
    const Case cases[] = {{"Welcome", true},  {"Dots.", true},   {".hidden", true}, {"", false},
                          {".", false},       {"..", false},     {"a..b", false},   {"a/b", false},
                          {"a\\b", false},    {"a:b", false},    {"a*b", false},    {"a?b", false},
                          {"a\"b", false},    {"a<b", false},    {"a>b", false},    {"a|b", false},
                          {nul, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsSafeFileName(c.name), c.safe);
        EXPECT_EQ(CThemeList::IsValidThemeName(c.name), c.safe);
        EXPECT_EQ(CScreenTemplateWriter::CheckName(c.name).empty(), c.safe);
        const std::string made = MakeSafeFileName(c.name);
        EXPECT_TRUE(IsSafeFileName(made)) << made;
        if (c.safe) {
            EXPECT_EQ(made, c.name);
        }
    }
    EXPECT_EQ(MakeSafeFileName("a/b_German.xml"), "a_b_German.xml");
    EXPECT_EQ(MakeSafeFileName("../x"), ".__x");
    // The second dot becomes an underscore, so the third no longer follows a dot and stays.
    EXPECT_EQ(MakeSafeFileName("..."), "._.");
    EXPECT_EQ(MakeSafeFileName(""), "_");
}
