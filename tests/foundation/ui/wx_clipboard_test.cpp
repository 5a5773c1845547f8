#include "foundation/ui/wx_clipboard.h"

#include "foundation/notifier.h"
#include "tests/support/recording_notifier.h"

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
        EXPECT_EQ(clipboard.GetText(), std::nullopt);
    }
    ASSERT_EQ(notices.m_shown.size(), 1u);
    EXPECT_NE(notices.m_shown[0].find("U+2192"), std::string::npos) << notices.m_shown[0];

    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8("caf\xC3\xA9")));
    wxTheClipboard->Close();
    EXPECT_EQ(clipboard.GetText(), "caf\xE9");
}
