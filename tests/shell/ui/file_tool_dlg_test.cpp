/*
 * Starts a computation in the file tool dialog, waits until IsComputing turns false, then reads
 * the value box. The notifier and the clipboard are replaced for the length of the test, so
 * messages and copied text can be checked. Order matters: the CRC dialog first succeeds, then
 * copies, then fails, and the last checks rely on the value the first run left. A second dialog
 * covers the version tool.
 */
#include "foundation/clipboard.h"
#include "foundation/notifier.h"
#include "shell/ui/file_tool_dlg.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ui/ui_test_support.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

namespace fs = std::filesystem;

TEST(FileToolDlg, ComputesOffTheUiThreadAndCopiesTheValue)
{
    CRecordingNotifier notices;
    const ScopedService<INotifier> noticesScope(notices);
    CMemoryClipboard clipboard;
    const ScopedService<IClipboard> clipboardScope(clipboard);
    const CScratchFolder scratch("tool dlg");
    const fs::path& folder = scratch.Path();
    std::ofstream(folder / "abc.txt", std::ios::binary) << "abc";

    auto* dialog = new CFileToolDlg(nullptr, CFileToolValues::kCrc);
    dialog->Show();
    dialog->StartCompute(wxString::FromUTF8((folder / "abc.txt").string()));
    ASSERT_TRUE(UiTest::WaitFor([dialog] { return !dialog->IsComputing(); }, std::chrono::seconds(10)));
    // CRC-32 of the three bytes abc, 0x352441C2, written in decimal.
    EXPECT_EQ(dialog->GetValueBox()->GetValue(), "891568578");
    UiTest::SaveScreenshot(dialog, "file_tool_dlg");
    dialog->CopyValue();
    EXPECT_EQ(GetClipboardText(), "891568578");

    // A file that cannot be read is named, and the dialog works again.
    dialog->StartCompute(wxString::FromUTF8((folder / "gone.txt").string()));
    ASSERT_TRUE(UiTest::WaitFor([dialog] { return !dialog->IsComputing(); }, std::chrono::seconds(10)));
    ASSERT_EQ(notices.m_shown.size(), 1u);
    EXPECT_NE(notices.m_shown[0].find("gone.txt"), std::string::npos);
    // The failed run leaves the earlier result in the box.
    EXPECT_EQ(dialog->GetValueBox()->GetValue(), "891568578");
    EXPECT_TRUE(dialog->FindWindow(1018)->IsEnabled());
    dialog->Destroy();

    auto* version = new CFileToolDlg(nullptr, CFileToolValues::kVersion);
    EXPECT_EQ(version->GetTitle(), "Get File Version");
    version->StartCompute(wxString::FromUTF8((folder / "abc.txt").string()));
    ASSERT_TRUE(UiTest::WaitFor([version] { return !version->IsComputing(); }, std::chrono::seconds(10)));
    EXPECT_EQ(version->GetValueBox()->GetValue(), "The selected file does not contain version information.");
    version->Destroy();
    // Destroy defers the deletion of a top-level window, so the pointer is only looked up in the
    // list, not dereferenced.
    EXPECT_TRUE(UiTest::WaitFor([version] { return !wxTopLevelWindows.Find(version); })) << "the dialog was never destroyed";
}
