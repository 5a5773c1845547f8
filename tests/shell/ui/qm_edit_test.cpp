/*
 * Drives a CQMEdit attached to a plain wxTextCtrl: typing a path lists matching entries, Ctrl+B
 * inserts a project variable, and a read-only box refuses insertions. Keys are sent as synthetic
 * key-down events straight to the text control, and the results are read from its text, the popup
 * and the context menu. Ctrl+B opens a modal dialog, so its answer is queued before the key is
 * sent. The last test checks on its own that the insert dialog refuses OK without a selection.
 */
#include "shell/ui/auto_complete_popup.h"
#include "shell/ui/insert_value_dlg.h"
#include "shell/ui/qm_edit.h"
#include "tests/shell/ui/harness/ui_test_support.h"

#include "foundation/notifier.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace fs = std::filesystem;

namespace {

class QMEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Edit", wxPoint(100, 100), wxSize(420, 300));
        m_pText = new wxTextCtrl(m_pFrame, 1207, "");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_pText, 0, wxEXPAND | wxALL, 10);
        m_pFrame->SetSizer(sizer);
        m_pFrame->Show();
        UiTest::PumpEvents(std::chrono::milliseconds(200));
        // The control must exist before it is attached. Attaching comes before the click and the
        // focus, so the edit sees both.
        ASSERT_TRUE(m_Edit.Attach(m_pText));
        // A click, as a person would: without a window manager that is what gives the focus.
        wxUIActionSimulator input;
        input.MouseMove(m_pText->GetScreenRect().GetPosition() + wxPoint(10, 8));
        input.MouseClick();
        m_pText->SetFocus();
        UiTest::WaitFor([this] { return wxWindow::FindFocus() == m_pText; }, std::chrono::seconds(3));
    }

    void TearDown() override
    {
        // The default source is static and a test's source may capture its local variables, so it
        // must not stay installed after the test.
        CQMEdit::SetDefaultVariableSource(nullptr);
        m_pFrame->Destroy();
        UiTest::PumpEvents();
    }

    void PressKey(int key, int modifiers = wxMOD_NONE)
    {
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = key;
        // Only Control is passed on; other modifier flags given to this helper have no effect.
        press.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        press.SetEventObject(m_pText);
        m_pText->GetEventHandler()->ProcessEvent(press);
    }

    wxFrame* m_pFrame = nullptr;
    wxTextCtrl* m_pText = nullptr;
    CQMEdit m_Edit;
};

TEST_F(QMEditTest, TypedFolderPathListsItsEntriesAndDownChoosesOne)
{
    // The process id keeps parallel runs apart, while the space and the accented letter put harder
    // characters in the path.
    const fs::path root = fs::temp_directory_path() / ("rv edit \xC3\xA9 " + std::to_string(getpid()));
    fs::create_directories(root / "Scripts");
    std::ofstream(root / "setup.lua") << "";
    std::ofstream(root / ".secret") << "";
    // The trailing slash makes the typed text name the folder itself, so its contents are what
    // gets listed.
    const wxString folder = wxString::FromUTF8(root.string() + "/");

    m_Edit.SetMode(CPathCompletion::kPath);
    m_pText->SetInsertionPointEnd();
    // The path is typed in two parts: the first two characters must not open the list, and the
    // rest must.
    m_pText->WriteText(folder.Left(2));
    UiTest::PumpEvents();
    EXPECT_FALSE(m_Edit.GetPopup()->IsListShown());
    m_pText->SetInsertionPointEnd();
    m_pText->WriteText(folder.Mid(2));
    UiTest::PumpEvents(std::chrono::milliseconds(200));
    ASSERT_TRUE(m_Edit.GetPopup()->IsListShown());
    // Three entries were created but only two are listed, because the name starting with a dot is
    // left out. The folder comes first and carries a slash.
    ASSERT_EQ(m_Edit.GetPopup()->GetRowCount(), 2u);
    EXPECT_EQ(m_Edit.GetPopup()->GetRow(0), folder + "Scripts/");
    EXPECT_EQ(m_Edit.GetPopup()->GetRow(1), folder + "setup.lua");
    UiTest::SaveScreenshot(m_Edit.GetPopup(), "auto_complete_popup");

    int chosen = 0;
    // Command events travel up to the parent window, so the frame can listen and tell the box by
    // its id.
    m_pFrame->Bind(EVT_AUTO_COMPLETE_CHOSEN, [&chosen](wxCommandEvent& event) {
        if (event.GetId() == 1207)
            ++chosen;
    });
    PressKey(WXK_DOWN);
    // The row reads "Scripts/", but the chosen text drops the slash, and choosing counts as one
    // event.
    EXPECT_EQ(m_pText->GetValue(), folder + "Scripts");
    EXPECT_EQ(chosen, 1);
    PressKey(WXK_DOWN);
    EXPECT_EQ(m_pText->GetValue(), folder + "setup.lua");
    PressKey(WXK_DOWN); // wraps to the first row
    EXPECT_EQ(m_pText->GetValue(), folder + "Scripts");

    // Enter closes only the list.
    PressKey(WXK_RETURN);
    EXPECT_FALSE(m_Edit.GetPopup()->IsListShown());
    fs::remove_all(root);
}

TEST_F(QMEditTest, CtrlBInsertsAProjectVariableAtTheCaret)
{
    int reads = 0;
    // Counts its calls and supplies the names unsorted, so the test can check both the order in
    // the dialog and how often the source is read.
    CQMEdit::SetDefaultVariableSource([&reads](std::vector<std::string>& names) {
        ++reads;
        names = {"%ProductName%", "%AppFolder%"};
    });
    m_pText->ChangeValue("Path: ");
    m_pText->SetInsertionPointEnd();
    for (int round = 0; round < 2; ++round) {
        // Queued first because PressKey does not return while the dialog is open; the modal loop
        // runs this call, which picks a value and ends the dialog.
        wxTheApp->CallAfter([] {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* dialog = dynamic_cast<CInsertValueDlg*>(window);
                if (!dialog)
                    continue;
                EXPECT_EQ(dialog->GetTitle(), "Insert Variable");
                EXPECT_EQ(dialog->GetList()->GetString(0), "%AppFolder%"); // sorted
                dialog->GetList()->SetStringSelection("%ProductName%");
                UiTest::SaveScreenshot(dialog, "insert_value_dlg");
                if (dialog->TransferDataFromWindow())
                    dialog->EndModal(wxID_OK);
            }
        });
        PressKey('B', wxMOD_CONTROL);
    }
    // Both rounds insert at the caret, which the first leaves behind its own text. The source was
    // read once, so the second round used the names already fetched.
    EXPECT_EQ(m_pText->GetValue(), "Path: %ProductName%%ProductName%");
    EXPECT_EQ(reads, 1);
}

TEST_F(QMEditTest, ReadOnlyBoxOffersNoInsertions)
{
    m_pText->SetEditable(false);
    m_pText->ChangeValue("fixed");
    std::unique_ptr<wxMenu> menu(m_Edit.CreateContextMenu());
    // Lookup by text returns an id or wxNOT_FOUND, whereas lookup by id in the next check returns
    // a pointer or null.
    EXPECT_EQ(menu->FindItem("Insert"), wxNOT_FOUND);
    EXPECT_EQ(menu->FindItem(CQMEdit::kCheckSpelling), nullptr);
    PressKey('B', wxMOD_CONTROL);
    PressKey('D', wxMOD_CONTROL);
    EXPECT_EQ(m_pText->GetValue(), "fixed");

    m_pText->SetEditable(true);
    menu.reset(m_Edit.CreateContextMenu());
    EXPECT_NE(menu->FindItem(CQMEdit::kInsertVariable), nullptr);
    // An editable box still greys Cut here, as no text is selected.
    EXPECT_FALSE(menu->IsEnabled(CQMEdit::kCut));
}

TEST(InsertValueDlg, OkWithoutASelectionIsRefused)
{
    // Keeps the last notice as one string and answers a question with the answer passed in, so no
    // message box can stop the test.
    struct CNotices : INotifier {
        void Show(const std::string& caption, const std::string& text) override { m_strLast = caption + ": " + text; }
        NotifyAnswer Ask(const std::string&, const std::string&, NotifyAnswer answer) override { return answer; }
        std::string m_strLast;
    } notices;
    SetNotifier(&notices);
    // With an empty list nothing can be selected, so the transfer must fail and show the notice.
    CInsertValueDlg dialog(nullptr, {});
    EXPECT_FALSE(dialog.TransferDataFromWindow());
    EXPECT_EQ(notices.m_strLast, "Notice: Please select a value.");
    // The notifier is a local object, so it is unregistered before it goes out of scope.
    SetNotifier(nullptr);
}

} // namespace
