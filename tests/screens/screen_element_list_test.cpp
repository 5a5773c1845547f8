/*
 * Checks a list with a fixed number of slots for element numbers: adding and removing, its binary
 * and XML forms, and last the writing of numbers into ids. The count and the slots are separate
 * state and can disagree, since Clear leaves the count alone and SetSlot can write beyond it, so
 * many tests check both. The tables of reading cases start from a list that already holds a
 * number, which shows what reading replaces and what it leaves.
 */
#include "screens/screen_element_list.h"

#include "screens/element_screen_parts.h"

#include "foundation/archive.h"
#include "foundation/xml_document.h"

#include "binary_helpers.h"
#include "element_slot_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Goes by the number of slots, not by the count, so numbers left beyond the count show up too.
std::vector<int32_t> Slots(const CScreenElementList& list)
{
    std::vector<int32_t> slots;
    for (int32_t k = 0; k < list.GetSlotCount(); ++k)
        slots.push_back(list.GetSlot(k));
    return slots;
}

CScreenElementList ListOf(int32_t nSlots, std::vector<int32_t> elements)
{
    CScreenElementList list(nSlots);
    for (int32_t element : elements)
        EXPECT_TRUE(list.Add(element));
    return list;
}

} // namespace

TEST(ScreenElementList, AddsUntilFullThenRefuses)
{
    CScreenElementList list = ListOf(4, {2, 0, 1, 3});
    EXPECT_FALSE(list.Add(5));
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(Slots(list), (std::vector<int32_t>{2, 0, 1, 3}));
}

TEST(ScreenElementList, RemovingClosesUpAndEmptiesTheLastSlot)
{
    CScreenElementList list = ListOf(4, {0, 1, 2});
    EXPECT_TRUE(list.Remove(1));
    EXPECT_EQ(Slots(list), (std::vector<int32_t>{0, 2, kEmpty, kEmpty}));
    EXPECT_EQ(list.GetCount(), 2);
    // Asks by element number, not by slot: slot 1 is in use again, now holding 2.
    EXPECT_FALSE(list.IsInUse(1));
    // A number not in use, and a number standing beyond the count, change nothing.
    EXPECT_FALSE(list.Remove(3));
    list.SetSlot(3, 3);
    EXPECT_FALSE(list.Remove(3));
    EXPECT_FALSE(list.IsInUse(3));
    EXPECT_EQ(Slots(list), (std::vector<int32_t>{0, 2, kEmpty, 3}));
}

TEST(ScreenElementList, ClearEmptiesTheSlotsButKeepsTheCount)
{
    CScreenElementList list = ListOf(3, {0, 1});
    list.Clear();
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(Slots(list), (std::vector<int32_t>{kEmpty, kEmpty, kEmpty}));
    // Unlike Clear, Reset also brings the count back to zero.
    list.Reset();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(ScreenElementList, CountAndSlotsStayWithinTheSlots)
{
    CScreenElementList list(6);
    // The count is clamped at both ends: 9 becomes 6, the number of slots, and -1 becomes 0.
    list.SetCount(9);
    EXPECT_EQ(list.GetCount(), 6);
    list.SetCount(-1);
    EXPECT_EQ(list.GetCount(), 0);
    // Slots run from 0 to 5. Writing just outside them is ignored, and reading there gives kEmpty.
    list.SetSlot(6, 1);
    list.SetSlot(-1, 1);
    EXPECT_EQ(list.GetSlot(6), kEmpty);
    EXPECT_EQ(list.GetSlot(-1), kEmpty);
    EXPECT_EQ(Slots(list), std::vector<int32_t>(6, kEmpty));
}

TEST(ScreenElementList, BinaryFormIsTheCountThenTheNumbers)
{
    CScreenElementList list = ListOf(6, {1, 0});
    // Each value takes four bytes, low byte first. Only the two numbers in use follow the count;
    // the four empty slots are not written.
    EXPECT_EQ(BytesToHex(StoreBytes(list)), "02000000" "01000000" "00000000");

    CScreenElementList read(6);
    ASSERT_TRUE(LoadBytes(read, HexToBytes("02000000 01000000 00000000")));
    EXPECT_EQ(read.InUse(), (std::vector<int32_t>{1, 0}));
}

TEST(ScreenElementList, ReadingKeepsAsManyNumbersAsThereAreSlots)
{
    struct Case {
        const char* hex;
        int32_t nCount;
        std::vector<int32_t> slots;
        size_t nBytesLeft;
    };
    const Case cases[] = {
        // Three numbers for two slots: all three are read, the third dropped.
        {"03000000 01000000 00000000 05000000 2a000000", 2, {1, 0}, 4},
        // A negative count reads nothing.
        {"ffffffff 2a000000", 0, {kEmpty, kEmpty}, 4},
        {"00000000", 0, {kEmpty, kEmpty}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const std::string bytes = HexToBytes(c.hex);
        CArchive ar{std::string_view(bytes)};
        // The list starts with a 1 in slot 0, so the cases that expect only empty slots prove that
        // reading clears old numbers.
        CScreenElementList list = ListOf(2, {1});
        list.Serialize(ar);
        EXPECT_TRUE(ar.IsOk());
        EXPECT_EQ(list.GetCount(), c.nCount);
        EXPECT_EQ(Slots(list), c.slots);
        // In the first case the final 2a000000 belongs to whatever follows the list. Were the
        // surplus third number left unread, 8 bytes would remain instead of 4 and the next reader
        // would start in the wrong place.
        EXPECT_EQ(ar.GetBytesLeft(), c.nBytesLeft);
    }
}

TEST(ScreenElementList, ACountBeyondTheDataFailsTheArchive)
{
    CScreenElementList list = ListOf(4, {3});
    // The count is 2147483647 with data for a single number. Besides failing, the list must end
    // with a count of 0, not with the 1 it started with.
    EXPECT_FALSE(LoadBytes(list, HexToBytes("ffffff7f 01000000")));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(ScreenElementList, XmlIsTheCountThenOneElementPerSlotInUse)
{
    CScreenElementList list = ListOf(4, {2, 0});
    CXmlDocument doc;
    doc.AddElement("Screen");
    list.SaveXML(doc, "NumItems", "Item");
    EXPECT_EQ(doc.GetDocumentText(), "<Screen>\r\n<NumItems>2</NumItems>\r\n<Item0>2</Item0>\r\n"
                                     "<Item1>0</Item1>\r\n</Screen>\r\n");
}

TEST(ScreenElementList, XmlReading)
{
    struct Case {
        const char* children;
        int32_t nCount;
        std::vector<int32_t> slots;
    };
    const Case cases[] = {
        {"<NumItems>2</NumItems><Item0>3</Item0><Item1>1</Item1>", 2, {3, 1, kEmpty}},
        // The count is clamped to the slots; the numbers beyond them are not read.
        {"<NumItems>5</NumItems><Item0>2</Item0><Item1>1</Item1><Item2>0</Item2><Item3>4</Item3>",
         3, {2, 1, 0}},
        // An absent slot keeps its number; the search goes on after the one found before.
        {"<NumItems>2</NumItems><Item1>2</Item1>", 2, {1, 2, kEmpty}},
        // A slot written before the count is not found by the search that follows it.
        {"<Item0>2</Item0><NumItems>1</NumItems>", 1, {1, kEmpty, kEmpty}},
        // Without a count the count stays, and the slots below it are read.
        {"<Item0>2</Item0>", 1, {2, kEmpty, kEmpty}},
        {"<NumItems>-4</NumItems>", 0, {1, kEmpty, kEmpty}},
        {"<NumItems>1</NumItems><Item0>x</Item0>", 1, {0, kEmpty, kEmpty}},
        {"<NumItems>1</NumItems><Item0>4294967295</Item0>", 1, {-1, kEmpty, kEmpty}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        // Slot 0 starts with 1 and the count is 1, which explains the 1 expected wherever Item0 is
        // not found. XML reading does not clear the slots first, as binary reading does: a count
        // of -4 becomes 0, yet slot 0 keeps its number. Text that is no number reads as 0, and
        // 4294967295 wraps to -1.
        CScreenElementList list = ListOf(3, {1});
        CXmlDocument doc;
        ASSERT_TRUE(doc.SetDocumentText(std::string("<Screen>") + c.children + "</Screen>"));
        ASSERT_TRUE(doc.FindElement("Screen"));
        list.LoadXML(doc, "NumItems", "Item");
        EXPECT_EQ(list.GetCount(), c.nCount);
        EXPECT_EQ(Slots(list), c.slots);
    }
}

// Ids come out as printf would write them, whatever the pattern and number.
TEST(ElementScreenParts, FormatIDWritesWhatPrintfWrites)
{
    const char* patterns[] = {"IDS_CTRL_EDIT_%.2d", "%%EditVar%.2d%%", "Prompt %.2d:", "%.2d",
                              "no number", "IDS_CTRL_SCROLLTEXT_FILE_%02d", "%d and %%"};
    // The values sit where the number of digits changes, around the two-digit padding, and at both
    // ends of the range; INT32_MIN matters because its positive counterpart does not fit in 32
    // bits.
    const int32_t numbers[] = {0, 1, 9, 10, 99, 100, 12345, -1, -10, INT32_MIN, INT32_MAX};
    for (const char* pattern : patterns) {
        for (int32_t number : numbers) {
            char expected[80];
            std::snprintf(expected, sizeof expected, pattern, static_cast<int>(number));
            EXPECT_EQ(CElementScreenParts::FormatID(pattern, number), expected)
                << pattern << " " << number;
        }
    }
    const std::string longPattern = std::string(100, 'x') + "%.2d";
    // The result is cut at 79 characters, as snprintf does with a buffer of 80 that must hold the
    // closing zero, so the number never appears.
    EXPECT_EQ(CElementScreenParts::FormatID(longPattern.c_str(), 5), std::string(79, 'x'));
}
