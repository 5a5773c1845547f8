/*
 * Tests the clipboard helpers against an in-memory clipboard. The fixture installs that object as
 * the IClipboard service, so the free functions reach it by way of the service, while the tests
 * use the object itself to make it busy, offer formats and count reads.
 */
#include "foundation/clipboard.h"

#include <gtest/gtest.h>

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    // Must stay declared before the scope below, which refers to it: members are built in this
    // order and destroyed in reverse.
    CMemoryClipboard m_clipboard;
    ScopedService<IClipboard> m_clipboardScope{m_clipboard};
};

} // namespace

TEST_F(ClipboardTest, CopiesAndReadsText)
{
    EXPECT_EQ(GetClipboardText(), "");
    CopyTextToClipboard("<Servers>\r\n</Servers>\r\n", true);
    EXPECT_EQ(GetClipboardText(), "<Servers>\r\n</Servers>\r\n");
    CopyTextToClipboard("", true);
    // An empty text is still a text. GetClipboardText() gives "" for it and for an empty
    // clipboard, so only the optional tells them apart.
    ASSERT_TRUE(m_clipboard.GetText().has_value());
    EXPECT_EQ(*m_clipboard.GetText(), "");
}

TEST_F(ClipboardTest, PrefixIsBoundedAndEndsAtNul)
{
    CopyTextToClipboard(std::string(3000, 'x'), true);
    // A limit above 1024 yields nothing at all, not a shortened text.
    EXPECT_EQ(GetClipboardTextPrefix(2000), "");
    EXPECT_EQ(GetClipboardTextPrefix(1025), "");
    EXPECT_EQ(GetClipboardTextPrefix(1024).size(), 1024u);
    CopyTextToClipboard(std::string("ab\0cd", 5), true);
    EXPECT_EQ(GetClipboardTextPrefix(10), "ab");
}

TEST_F(ClipboardTest, RecordsAreRecognisedByTheRootWithinTheFirst72BytesAtThePaste)
{
    struct Case { std::string text; bool expected; };
    // The tag name ignores case, but ">" must follow it directly, so an attribute fails. In the
    // padded row 54 spaces and the 17-character tag end at byte 71.
    const Case cases[] = {
        {"<UploadLocations>\r\n<Location>", true},
        {"<uploadlocations>\r\n", true},
        {"<UploadLocations attr=\"1\">", false},
        {std::string(71 - 17, ' ') + "<UploadLocations>", true},   // ends inside the first 72 bytes
        {std::string(72, ' ') + "<UploadLocations>", false},
        {"<Servers>", false},
    };
    for (const Case& c : cases) {
        CopyTextToClipboard(c.text, true);
        // Any text may be records: Paste is offered without reading it.
        const int reads = m_clipboard.GetReadCount();
        EXPECT_TRUE(ClipboardMayHoldRecords());
        EXPECT_EQ(m_clipboard.GetReadCount(), reads);
        EXPECT_EQ(GetClipboardRecords("UploadLocations"), c.expected ? std::optional(c.text) : std::nullopt) << c.text;
        EXPECT_EQ(m_clipboard.GetReadCount(), reads + 1);
    }
}

TEST_F(ClipboardTest, BusyClipboardYieldsNothing)
{
    CopyTextToClipboard("<Servers>", true);
    m_clipboard.SetBusy(true);
    // Dropped silently: the old text is back once the clipboard is free.
    CopyTextToClipboard("other", true);
    EXPECT_EQ(GetClipboardText(), "");
    EXPECT_FALSE(ClipboardMayHoldRecords());
    EXPECT_EQ(GetClipboardRecords("Servers"), std::nullopt);
    m_clipboard.SetBusy(false);
    EXPECT_EQ(GetClipboardText(), "<Servers>");
}

TEST_F(ClipboardTest, NamedFormatsAndListRemoval)
{
    EXPECT_FALSE(IsNamedClipboardFormatAvailable("RV2Screens"));
    m_clipboard.OfferFormat("RV2Screens");
    EXPECT_TRUE(IsNamedClipboardFormatAvailable("RV2Screens"));

    std::vector<std::unique_ptr<int>> list;
    list.push_back(std::make_unique<int>(1));
    list.push_back(std::make_unique<int>(2));
    const int* second = list[1].get();
    RemoveAndDeleteListItem(list, second);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(*list[0], 1);
    int stranger = 3;
    // Items are matched by address, so a pointer the list does not own is neither removed nor
    // deleted.
    RemoveAndDeleteListItem(list, &stranger);
    EXPECT_EQ(list.size(), 1u);
}

TEST_F(ClipboardTest, PrivateFormatDataReplacesWhatWasThere)
{
    const std::string bytes("\x01\0\xFFrows", 7);
    CopyTextToClipboard("<Servers>", true);
    ASSERT_TRUE(Clipboard().SetData("undo_list_ctrl_ob", bytes));
    EXPECT_TRUE(IsNamedClipboardFormatAvailable("undo_list_ctrl_ob"));
    EXPECT_EQ(Clipboard().GetData("undo_list_ctrl_ob"), bytes);
    EXPECT_EQ(Clipboard().GetData("other"), std::nullopt);
    // Private data displaces the text, and new text displaces the private data.
    EXPECT_EQ(GetClipboardText(), "");
    CopyTextToClipboard("text", true);
    EXPECT_FALSE(IsNamedClipboardFormatAvailable("undo_list_ctrl_ob"));
    m_clipboard.SetBusy(true);
    EXPECT_FALSE(Clipboard().SetData("undo_list_ctrl_ob", bytes));
}
