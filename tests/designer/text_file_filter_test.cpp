/*
 * Checks a file dialog's filter string: the flag puts text or HTML files first, and all files stay
 * last.
 */
#include "designer/text_file_filter.h"

#include <gtest/gtest.h>

TEST(TextFileFilter, TextOrHtmlFirstThenAllFiles)
{
    EXPECT_EQ(TextFileFilter(false),
              "Text Files (*.txt;*.text)|*.txt;*.text|HTML Files (*.htm;*.html)|*.htm;*.html|All Files (*.*)|*.*");
    EXPECT_EQ(TextFileFilter(true),
              "HTML Files (*.htm;*.html)|*.htm;*.html|Text Files (*.txt;*.text)|*.txt;*.text|All Files (*.*)|*.*");
}
