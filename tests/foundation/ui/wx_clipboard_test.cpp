#include "foundation/ui/wx_clipboard.h"

#include "foundation/notifier.h"
#include "foundation/scoped_service.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

TEST(WxClipboard, HighBytesSurviveAndOtherProgramsGetUtf8)
{
    std::string bytes;
    for (int c = 0x80; c <= 0xFF; ++c)
        bytes += static_cast<char>(c);
    bytes += "<UpdateServers>\r\n";
    CWxClipboard clipboard;
    ASSERT_TRUE(clipboard.SetText(bytes, true));
    EXPECT_TRUE(clipboard.IsFormatAvailable(CWxClipboard::kPrivateFormat));
    EXPECT_EQ(clipboard.GetText(), bytes);

    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject plain;
    ASSERT_TRUE(wxTheClipboard->GetData(plain));
    wxTheClipboard->Close();
    EXPECT_EQ(plain.GetText()[0], wxUniChar(0x20AC)); // 0x80 is the euro sign
    EXPECT_EQ(plain.GetText()[0x7F], wxUniChar(0xFF));
}

TEST(WxClipboard, ForeignTextOutsideTheCodePageIsRefusedByName)
{
    CRecordingNotifier notices;
    CWxClipboard clipboard;
    {
        const ScopedService<INotifier> noticesScope(notices);
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("caf\xC3\xA9 \xE2\x86\x92")));
        wxTheClipboard->Close();
        EXPECT_FALSE(clipboard.IsFormatAvailable(CWxClipboard::kPrivateFormat));
        // Offered as text all the same: the formats alone enable Paste, the paste refuses.
        EXPECT_TRUE(UiTest::WaitFor([&] { return clipboard.HasText(); }));
        EXPECT_EQ(clipboard.GetText(), std::nullopt);
    }
    ASSERT_EQ(notices.m_shown.size(), 1u);
    EXPECT_NE(notices.m_shown[0].find("U+2192 at line 1, column 6"), std::string::npos) << notices.m_shown[0];

    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("caf\xC3\xA9")));
    wxTheClipboard->Close();
    EXPECT_EQ(clipboard.GetText(), "caf\xE9");
}

TEST(WxClipboard, RecordsAreRecognisedByTheStartAndFollowEveryChange)
{
    CWxClipboard clipboard;
    const ScopedService<IClipboard> scope(clipboard);
    // A large text that is not a record list: only its start counts, so the root name after the
    // first 72 bytes does not.
    std::string large = "-- not a record list, though it names one further down, after the first line\r\n";
    while (large.size() < 4 * 1024 * 1024)
        large += "print(\"<Screens> is not at the start here\")\r\n";
    ASSERT_TRUE(clipboard.SetText(large, true));
    EXPECT_TRUE(ClipboardMayHoldRecords());
    EXPECT_EQ(GetClipboardRecords("Screens"), std::nullopt);

    ASSERT_TRUE(clipboard.SetText("<Screens><Screen/></Screens>", true));
    EXPECT_EQ(GetClipboardRecords("screens"), "<Screens><Screen/></Screens>");

    // Another window of the program puts text there without this clipboard: the display's
    // notice of the change reaches the paste.
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("plain text"));
    wxTheClipboard->Close();
    EXPECT_TRUE(UiTest::WaitFor([] { return !GetClipboardRecords("Screens"); }));
    EXPECT_EQ(GetClipboardText(), "plain text");
}

// An empty copy leaves nothing to paste; reading it back raises no toolkit assertion.
TEST(WxClipboard, AnEmptyTextLeavesTheClipboardEmpty)
{
    CWxClipboard clipboard;
    ASSERT_TRUE(clipboard.SetText("kept until now", true));
    EXPECT_TRUE(clipboard.HasText());
    ASSERT_TRUE(clipboard.SetText("", true));
    EXPECT_FALSE(clipboard.HasText());
    EXPECT_EQ(clipboard.GetText(), std::nullopt);
    EXPECT_FALSE(clipboard.IsFormatAvailable(CWxClipboard::kPrivateFormat));
}
