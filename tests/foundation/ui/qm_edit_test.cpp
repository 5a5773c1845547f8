#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/auto_complete_popup.h"
#include "foundation/ui/insert_value_dlg.h"
#include "foundation/ui/qm_edit.h"
#include "foundation/ui/spell_check_dlg.h"
#include "tests/support/binding_spelling_source.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/ui_test_support.h"

#include "foundation/notifier.h"
#include "foundation/preferences.h"
#include "foundation/variable_name_source.h"
#include "scripting/spell_check_binding.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace fs = std::filesystem;

namespace {

class QMEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Edit", wxPoint(100, 100), wxSize(420, 300));
        m_pText = new wxTextCtrl(m_pFrame, 1207, "", wxDefaultPosition,
                                 m_nBoxStyle & wxTE_MULTILINE ? wxSize(-1, 120) : wxDefaultSize, m_nBoxStyle);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_pText, 0, wxEXPAND | wxALL, 10);
        m_pFrame->SetSizer(sizer);
        m_pFrame->Show();
        ASSERT_TRUE(UiTest::WaitUntilActive(m_pFrame)) << "the frame placed and active";
        ASSERT_TRUE(m_Edit.Attach(m_pText));
        // A click, as a person would: without a window manager that is what gives the focus.
        EXPECT_TRUE(UiTest::Click(m_pText->GetScreenRect().GetPosition() + wxPoint(10, 8)));
        m_pText->SetFocus();
        EXPECT_TRUE(UiTest::WaitFor([this] { return wxWindow::FindFocus() == m_pText; }))
            << "the focus in the text box";
    }

    void TearDown() override
    {
        m_pFrame->Destroy();
        UiTest::WaitForQueuedEvents();
    }

    void PressKey(int key, int modifiers = wxMOD_NONE)
    {
        wxKeyEvent press(wxEVT_KEY_DOWN);
        press.m_keyCode = key;
        press.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        press.SetEventObject(m_pText);
        m_pText->GetEventHandler()->ProcessEvent(press);
    }

    // The text box's style: one line unless a fixture's texts hold line breaks.
    long m_nBoxStyle = 0;
    wxFrame* m_pFrame = nullptr;
    wxTextCtrl* m_pText = nullptr;
    CQMEdit m_Edit;
};

// The project's variable names as a fixed list; it counts how often it was read.
class CCountingVariableSource final : public IVariableNameSource {
public:
    explicit CCountingVariableSource(std::vector<std::string> names) : m_aNames(std::move(names)) {}
    void GetVariableNames(std::vector<std::string>& names) override
    {
        ++m_nReads;
        names = m_aNames;
    }

    std::vector<std::string> m_aNames;
    int m_nReads = 0;
};

// Answers the Insert Variable dialog that opens next: checks its list and picks the value, or
// cancels when the value is empty.
void PickNextVariable(std::vector<wxString> expectedList, const wxString& value)
{
    wxTheApp->CallAfter([expectedList = std::move(expectedList), value] {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<CInsertValueDlg*>(window);
            if (!dialog)
                continue;
            std::vector<wxString> shown;
            for (unsigned i = 0; i < dialog->GetList()->GetCount(); ++i)
                shown.push_back(dialog->GetList()->GetString(i));
            EXPECT_EQ(shown, expectedList);
            if (!value.empty() && dialog->GetList()->SetStringSelection(value) && dialog->TransferDataFromWindow())
                dialog->EndModal(wxID_OK);
            else
                dialog->EndModal(wxID_CANCEL);
        }
    });
}

TEST_F(QMEditTest, TypedFolderPathListsItsEntriesAndDownChoosesOne)
{
    const CScratchFolder scratch("edit \xC3\xA9");
    const fs::path& root = scratch.Path();
    fs::create_directories(root / "Scripts");
    std::ofstream(root / "setup.lua") << "";
    std::ofstream(root / ".secret") << "";
    const wxString folder = wxString::FromUTF8(root.string() + "/");

    m_Edit.SetMode(CPathCompletion::kPath);
    m_pText->SetInsertionPointEnd();
    m_pText->WriteText(folder.Left(2));
    // Negative check: the list's update, queued by the typing, has run and shows nothing.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents()) << "the typing's queued list update handled";
    EXPECT_FALSE(m_Edit.GetPopup()->IsListShown());
    m_pText->SetInsertionPointEnd();
    m_pText->WriteText(folder.Mid(2));
    ASSERT_TRUE(UiTest::WaitFor([this] { return m_Edit.GetPopup()->IsListShown(); }, std::chrono::seconds(10)))
        << "the folder's entries listed";
    EXPECT_TRUE(UiTest::WaitUntilPlaced(m_Edit.GetPopup())) << "the list placed";
    ASSERT_EQ(m_Edit.GetPopup()->GetRowCount(), 2u);
    EXPECT_EQ(m_Edit.GetPopup()->GetRow(0), folder + "Scripts/");
    EXPECT_EQ(m_Edit.GetPopup()->GetRow(1), folder + "setup.lua");
    UiTest::SaveScreenshot(m_Edit.GetPopup(), "auto_complete_popup");

    int chosen = 0;
    m_pFrame->Bind(EVT_AUTO_COMPLETE_CHOSEN, [&chosen](wxCommandEvent& event) {
        if (event.GetId() == 1207)
            ++chosen;
    });
    PressKey(WXK_DOWN);
    EXPECT_EQ(m_pText->GetValue(), folder + "Scripts");
    EXPECT_EQ(chosen, 1);
    PressKey(WXK_DOWN);
    EXPECT_EQ(m_pText->GetValue(), folder + "setup.lua");
    PressKey(WXK_DOWN); // wraps to the first row
    EXPECT_EQ(m_pText->GetValue(), folder + "Scripts");

    // Enter closes only the list.
    PressKey(WXK_RETURN);
    EXPECT_FALSE(m_Edit.GetPopup()->IsListShown());
}

TEST_F(QMEditTest, CtrlBInsertsAProjectVariableAtTheCaret)
{
    CCountingVariableSource source({"%ProductName%", "%AppFolder%"});
    const ScopedService<IVariableNameSource> installed(source);
    m_pText->ChangeValue("Path: ");
    m_pText->SetInsertionPointEnd();
    for (int round = 0; round < 2; ++round) {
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
    EXPECT_EQ(m_pText->GetValue(), "Path: %ProductName%%ProductName%");
    EXPECT_EQ(source.m_nReads, 1);
}

// A source whose scope has ended is no longer asked: without one, Insert Variable offers an empty
// list and a cancel changes nothing.
TEST_F(QMEditTest, WithoutAVariableSourceTheListIsEmpty)
{
    CCountingVariableSource source({"%ProductName%"});
    {
        const ScopedService<IVariableNameSource> installed(source);
        EXPECT_EQ(VariableNameSource(), &source);
    }
    EXPECT_EQ(VariableNameSource(), nullptr);
    m_pText->ChangeValue("kept");
    PickNextVariable({}, "");
    PressKey('B', wxMOD_CONTROL);
    EXPECT_EQ(m_pText->GetValue(), "kept");
    EXPECT_TRUE(m_Edit.m_aVariableNames.empty());
    EXPECT_EQ(source.m_nReads, 0);
}

TEST_F(QMEditTest, ReadOnlyBoxOffersNoInsertions)
{
    m_pText->SetEditable(false);
    m_pText->ChangeValue("fixed");
    std::unique_ptr<wxMenu> menu(m_Edit.CreateContextMenu());
    EXPECT_EQ(menu->FindItem("Insert"), wxNOT_FOUND);
    EXPECT_EQ(menu->FindItem(CQMEdit::kCheckSpelling), nullptr);
    PressKey('B', wxMOD_CONTROL);
    PressKey('D', wxMOD_CONTROL);
    EXPECT_EQ(m_pText->GetValue(), "fixed");

    m_pText->SetEditable(true);
    menu.reset(m_Edit.CreateContextMenu());
    EXPECT_NE(menu->FindItem(CQMEdit::kInsertVariable), nullptr);
    EXPECT_FALSE(menu->IsEnabled(CQMEdit::kCut));
}

TEST(InsertValueDlg, OkWithoutASelectionIsRefused)
{
    CRecordingNotifier notices;
    const ScopedService<INotifier> installed(notices);
    CInsertValueDlg dialog(nullptr, {});
    EXPECT_FALSE(dialog.TransferDataFromWindow());
    ASSERT_FALSE(notices.m_shown.empty());
    EXPECT_EQ(notices.m_shown.back(), "Notice: Please select a value.");
}

// The spelling check of the box, over the system's American English dictionary and a custom
// dictionary in a user folder with a space and an accented letter in its path.
class QMEditSpellingTest : public QMEditTest {
protected:
    void SetUp() override
    {
        // A record that names no main dictionary: the binding falls back to the program's own.
        m_prefs.m_dictionaries.clear();
        m_folders.m_ProgramFolder = TestSourceDir() + "/data";
        m_folders.m_UserDataFolder = fs::path(UiTest::ConfigHome()) / "user data \xC3\xA9";
        m_SpellingScope.emplace(m_Source);
        // The checked texts run over several lines, which a box of one line never holds.
        m_nBoxStyle = wxTE_MULTILINE;
        QMEditTest::SetUp();
    }
    void TearDown() override
    {
        QMEditTest::TearDown();
        m_SpellingScope.reset();
    }
    bool HasSpellingEntry() const
    {
        std::unique_ptr<wxMenu> menu(m_Edit.CreateContextMenu());
        return menu->FindItem(CQMEdit::kCheckSpelling) != nullptr;
    }
    // Runs "Check Spelling..." as the menu does, answering the modal dialog's questions in turn:
    // each answer is the word to change to, or empty to cancel.
    void CheckSpellingAnswering(std::vector<std::string> answers)
    {
        size_t next = 0;
        wxTimer answerer;
        answerer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            CSpellCheckDlg* dialog = OpenDialog();
            if (!dialog)
                return;
            if (next >= answers.size() || answers[next].empty()) {
                Press(*dialog, wxID_CANCEL);
                ++next;
                return;
            }
            dialog->GetChangeTo()->SetValue(AnsiToWx(answers[next++]));
            Press(*dialog, CSpellCheckDlg::kChange);
        });
        answerer.Start(50);
        wxCommandEvent command(wxEVT_MENU, CQMEdit::kCheckSpelling);
        command.SetEventObject(m_pText);
        m_pText->GetEventHandler()->ProcessEvent(command);
        answerer.Stop();
        EXPECT_EQ(next, answers.size());
        EXPECT_EQ(OpenDialog(), nullptr);
    }
    static CSpellCheckDlg* OpenDialog()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CSpellCheckDlg*>(window); dialog && dialog->IsShown())
                return dialog;
        return nullptr;
    }
    static void Press(CSpellCheckDlg& dialog, int id)
    {
        wxWindow* button = dialog.FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }

    CRecordingNotifier m_Notices;
    ScopedService<INotifier> m_NoticesScope{m_Notices};
    CPreferences m_prefs;
    CSpellCheckBinding::SFolders m_folders;
    CBindingSpellingSource m_Source{m_prefs, m_folders};
    std::optional<ScopedService<IEditSpellingSource>> m_SpellingScope;
};

TEST_F(QMEditSpellingTest, ALongTextComesBackWholeWithOnlyTheMisspeltWordsChanged)
{
    ASSERT_TRUE(HasSpellingEntry());
    const std::string sentence = "The quick brown fox jumps over the lazy dog by the river. ";
    std::string text = "Teh \x93quoted\x94 price is \xA3" "5. ";
    std::string expected = "The \x93quoted\x94 price is \xA3" "5. ";
    while (text.size() < 3000) {
        text += sentence;
        expected += sentence;
    }
    text += "We recieve it.\nA wrod ends here";
    expected += "We receive it.\nA word ends here";
    m_pText->ChangeValue(AnsiToWx(text));

    CheckSpellingAnswering({"The", "receive", "word"});
    std::string result;
    ASSERT_TRUE(WxToAnsi(m_pText->GetValue(), &result));
    EXPECT_EQ(result.size(), expected.size());
    EXPECT_EQ(result, expected);
    EXPECT_EQ(m_Notices.m_shown, std::vector<std::string>{"Ravolin: The spelling check is complete."});
    // The box has the focus back with the caret at the start.
    long from = -1, to = -1;
    m_pText->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 0);
}

TEST_F(QMEditSpellingTest, CancelChangesNothing)
{
    const wxString text = AnsiToWx("Teh first and the secnd wrod.");
    m_pText->ChangeValue(text);
    CheckSpellingAnswering({"The", ""});
    EXPECT_EQ(m_pText->GetValue(), text);
    EXPECT_TRUE(m_Notices.m_shown.empty());
}

TEST_F(QMEditSpellingTest, TheSpellingStateReachesThePreferencesWhenTheBoxCloses)
{
    EXPECT_TRUE(m_prefs.m_dictionaries.empty());
    m_pText->Destroy();
    m_pText = nullptr;
    ASSERT_EQ(m_prefs.m_dictionaries.size(), 1u);
    EXPECT_EQ(m_prefs.m_dictionaries[0], CSpellCheckBinding::kFallbackDictionary);
    const std::string custom = (m_folders.m_UserDataFolder / "Custom.dic").string();
    EXPECT_EQ(m_prefs.m_customDictionaries, std::vector<std::string>{custom});
    EXPECT_EQ(m_prefs.m_strLastCustDict, custom);
    EXPECT_TRUE(fs::exists(custom));
}

// No main dictionary, no spelling source, or spelling not wanted: no entry at all, and the
// command does nothing.
TEST_F(QMEditSpellingTest, WithoutADictionaryThereIsNoSpellingEntry)
{
    // Each box goes before its edit object does.
    const auto offersSpelling = [this](bool bWanted) {
        CQMEdit edit;
        edit.m_bSpelling = bWanted;
        auto* box = new wxTextCtrl(m_pFrame, wxID_ANY, "Teh");
        EXPECT_TRUE(edit.Attach(box));
        std::unique_ptr<wxMenu> menu(edit.CreateContextMenu());
        const bool offered = menu->FindItem(CQMEdit::kCheckSpelling) != nullptr;
        edit.CheckSpelling();
        EXPECT_EQ(box->GetValue(), "Teh");
        box->Destroy();
        return offered;
    };
    EXPECT_FALSE(offersSpelling(false));
    m_folders.m_FallbackDictionary = m_folders.m_UserDataFolder / "missing.dic";
    EXPECT_FALSE(offersSpelling(true));
    m_folders.m_FallbackDictionary = CSpellCheckBinding::kFallbackDictionary;
    // The source's scope ended: boxes attached from then on offer no spelling.
    m_SpellingScope.reset();
    EXPECT_EQ(EditSpellingSource(), nullptr);
    EXPECT_FALSE(offersSpelling(true));
    EXPECT_EQ(OpenDialog(), nullptr);

    // A box with spelling loses the entry when its owner clears the flag.
    ASSERT_TRUE(HasSpellingEntry());
    m_Edit.m_bSpelling = false;
    EXPECT_FALSE(HasSpellingEntry());
}

} // namespace
