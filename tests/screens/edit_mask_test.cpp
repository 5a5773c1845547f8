/*
 * Checks which characters each place of an edit mask takes, how the input places are found, and
 * how text is laid into them.
 */
#include "screens/edit_mask.h"

#include <gtest/gtest.h>

TEST(EditMask, PlacesTakeOnlyWhatTheirCharacterAllows)
{
    // Places count from 0, so the literals are 4 and 5, and 6 is already past the end and accepts
    // nothing.
    const CEditMask mask("#?A&-x", '_');
    struct Case {
        size_t nPos;
        char ch;
        bool bAccepted;
    };
    const Case cases[] = {
        {0, '7', true}, {0, 'a', false}, {1, 'q', true},  {1, '3', false},
        {1, '\xE9', true}, {2, 'Z', true}, {2, '4', true}, {2, '-', false},
        {3, '-', true}, {3, '\t', false}, {4, 'x', false}, {5, 'x', false},
        {6, '1', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mask.Accepts(c.nPos, c.ch), c.bAccepted) << c.nPos << " " << c.ch;
    // '-' and 'x' (not a mask character) are literals.
    EXPECT_FALSE(mask.IsInputPlace(4));
    EXPECT_FALSE(mask.IsInputPlace(5));
    // With no input place left the search forward gives the mask's length, 6, while the search
    // backward gives npos. The backward search excludes its starting place, as the call with 0
    // shows.
    EXPECT_EQ(mask.NextInputPlace(4), 6u);
    EXPECT_EQ(mask.PreviousInputPlace(4), 3u);
    EXPECT_EQ(mask.PreviousInputPlace(0), std::string::npos);
}

TEST(EditMask, FormatFillsInputPlacesAndKeepsLiterals)
{
    const CEditMask phone("(###) ###-####", '_');
    EXPECT_EQ(phone.Blank(), "(___) ___-____");
    EXPECT_EQ(phone.Format("5551234567"), "(555) 123-4567");
    // The text with its literals reads the same; a refused character leaves its prompt.
    EXPECT_EQ(phone.Format("(555) 123-4567"), "(555) 123-4567");
    EXPECT_EQ(phone.Format("55a"), "(55_) ___-____");
    EXPECT_EQ(CEditMask("", ' ').Format("abc"), "");
}
