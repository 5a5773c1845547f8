/*
 * Checks that copied text keeps its exact bytes within the program, reaches other programs as
 * Unicode and is taken from them only when the code page can hold it, and that the log can rewrite
 * its last line.
 */
#include "shell/ui/log_edit.h"
#include "shell/ui/wx_clipboard.h"
#include "tests/shell/ui/harness/ui_test_support.h"

#include "foundation/notifier.h"
#include "tests/support/recording_notifier.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>

namespace {

} // namespace

TEST(WxClipboard, HighBytesSurviveAndOtherProgramsGetUtf8)
{
    std::string bytes;
    // The counter is an int because an 8-bit one could never pass 0xFF and the loop would not end.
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
    // The text starts at 0x80, so index 0x7F is the byte 0xFF, which is U+00FF in Unicode.
    EXPECT_EQ(plain.GetText()[0x7F], wxUniChar(0xFF));
}

TEST(WxClipboard, ForeignTextOutsideTheCodePageIsRefusedByName)
{
    CRecordingNotifier notices;
    CWxClipboard clipboard;
    {
        const ScopedService<INotifier> noticesScope(notices);
        ASSERT_TRUE(wxTheClipboard->Open());
        // The clipboard takes ownership of the data object. The accented e fits the code page as
        // the single byte E9; the arrow, U+2192, does not, and one such character refuses the
        // whole text.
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

TEST(LogEdit, ReplaceLastLineRewritesTheProgressLine)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Log");
    auto* log = new CLogEdit(frame);
    frame->Show();
    log->AppendLine("Building");
    log->AppendLine("40%");
    // The line to replace is the one before the closing newline: 40% goes, while Building and the
    // final newline stay.
    log->ReplaceLastLine("50%");
    EXPECT_EQ(log->GetValue(), "Building\n50%\n");
    log->AppendLine("Done");
    EXPECT_EQ(log->GetValue(), "Building\n50%\nDone\n");
    EXPECT_EQ(log->GetInsertionPoint(), log->GetLastPosition());
    frame->Destroy();
    // Destroy is carried out while events are handled, so they are pumped before the test ends.
    UiTest::PumpEvents();
}
