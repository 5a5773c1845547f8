/*
 * Edits rows of a live wxPropertyGrid and checks that each new value reaches both the row's text
 * and the variable bound to it. Changes go in through ChangePropertyValue, through events sent to
 * the row's editor controls, or through simulated mouse clicks. The font and spelling dialogs hold
 * up the call that opens them, so a timer started beforehand finds the dialog among the top-level
 * windows and answers it. The spelling fixture builds on the grid fixture and installs a default
 * spelling source for as long as its grid exists.
 */
#include "shell/ui/qm_property_grid_item_color.h"
#include "shell/ui/qm_property_grid_item_font.h"
#include "shell/ui/vyx_xtp_property_grid_inplace_edit.h"
#include "shell/ui/vyx_xtp_property_grid_item.h"
#include "shell/ui/vyx_xtp_property_grid_item_number_spin.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/sample_font.h"
#include "tests/support/ui/ui_test_support.h"

#include "foundation/preferences.h"
#include "foundation/qm_font.h"
#include "foundation/ui/ansi_wx_text.h"
#include "scripting/spell_check_binding.h"
#include "shell/ui/qm_font_dialog.h"
#include "shell/ui/spell_check_dlg.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace fs = std::filesystem;

namespace {

class PropertyGridItemsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "Rows", wxPoint(60, 60), wxSize(720, 480));
        m_pGrid = new wxPropertyGrid(m_pFrame, wxID_ANY);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_pGrid, 1, wxEXPAND);
        m_pFrame->SetSizer(sizer);
        m_pFrame->Show();
        UiTest::PumpEvents(std::chrono::milliseconds(200));
    }
    void TearDown() override
    {
        // Destroy only queues a top-level window for deletion, so events are pumped to let the
        // frame and its grid go before the next test.
        m_pFrame->Destroy();
        UiTest::PumpEvents();
    }
    // Opens the row's editor and presses its button, as a click on it does.
    void PressButton(wxPGProperty* row)
    {
        // Selecting with focus is what creates the editor controls; before that there is no button
        // to fetch.
        ASSERT_TRUE(m_pGrid->SelectProperty(row, true));
        wxWindow* button = m_pGrid->GetEditorControlSecondary();
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        // The event is handled synchronously. If the row opens a modal dialog, this call returns
        // only after the dialog has closed.
        button->GetEventHandler()->ProcessEvent(click);
    }

    wxFrame* m_pFrame = nullptr;
    wxPropertyGrid* m_pGrid = nullptr;
    // Declared before its scope, so the recorder is built first and destroyed last, and the
    // registered service does not outlive it.
    CRecordingNotifier m_notices;
    ScopedService<INotifier> m_noticesScope{m_notices};
};

TEST_F(PropertyGridItemsTest, ColourRowWritesItsBoundColour)
{
    uint32_t bound = 0;
    auto* row = new CQMPropertyGridItemColor("Back", 0x00FF00);
    // The grid takes ownership of an appended row, so the tests never delete one.
    m_pGrid->Append(row);
    row->BindToColor(&bound);
    // Binding writes the row's colour to the variable at once: bound goes from 0 to 0x00FF00
    // without an edit.
    EXPECT_EQ(bound, 0x00FF00u);
    EXPECT_EQ(row->GetValueAsString(), "#00FF00");
    // Blanks around the text and lower case are accepted. The text runs red, green, blue, while
    // the number keeps red in its lowest byte, so #A0B1C2 is stored as 0xC2B1A0.
    m_pGrid->ChangePropertyValue(row, wxString(" #a0b1c2 "));
    EXPECT_EQ(row->GetValueAsString(), "#A0B1C2");
    EXPECT_EQ(bound, 0xC2B1A0u);
    m_pGrid->ChangePropertyValue(row, wxString("blue")); // not hexadecimal: the colour stays
    EXPECT_EQ(row->GetValueAsString(), "#A0B1C2");
    EXPECT_EQ(bound, 0xC2B1A0u);
    // A picked colour follows the same byte order: red 1, green 2 and blue 3 become 0x030201,
    // shown as #010203.
    row->ApplyPickedColor(wxColour(1, 2, 3));
    EXPECT_EQ(bound, 0x030201u);
    EXPECT_EQ(row->GetValueAsString(), "#010203");
}

TEST_F(PropertyGridItemsTest, NumberRowStaysWithinItsBoundsAlsoWhenStepped)
{
    int bound = 0;
    auto* row = new CVYXXTPPropertyGridItemNumberSpin("Size", 5, &bound);
    m_pGrid->Append(row);
    row->SetRange(1, 10);
    // Values outside 1 to 10 are moved to the nearer bound rather than rejected: 11 becomes 10 and
    // -40 becomes 1, while 7 passes unchanged.
    const struct {
        int typed, kept;
    } cases[] = {{0, 1}, {11, 10}, {7, 7}, {-40, 1}};
    for (const auto& c : cases) {
        m_pGrid->ChangePropertyValue(row, c.typed);
        EXPECT_EQ(row->GetNumber(), c.kept) << c.typed;
        EXPECT_EQ(bound, c.kept) << c.typed;
    }
    // A step below the minimum stays at it.
    ASSERT_TRUE(m_pGrid->SelectProperty(row, true));
    auto* spin = dynamic_cast<wxSpinButton*>(m_pGrid->GetEditorControlSecondary());
    ASSERT_NE(spin, nullptr);
    // The last case left the row at 1, its minimum, so one step down would give 0 if the range
    // were not applied.
    wxSpinEvent down(wxEVT_SPIN_DOWN, spin->GetId());
    down.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(down);
    // The step may so far have changed only the editor, so it is committed before the bound
    // variable is read.
    m_pGrid->CommitChangesFromEditor();
    EXPECT_EQ(bound, 1);

    // With no SetRange call the row has no limits, and -5000 is kept as typed.
    auto* free = new CVYXXTPPropertyGridItemNumberSpin("Any", 0, &bound);
    m_pGrid->Append(free);
    m_pGrid->ChangePropertyValue(free, -5000);
    EXPECT_EQ(bound, -5000);
}

TEST_F(PropertyGridItemsTest, FontRowEditsItsDescriptionThroughTheFontDialog)
{
    CQMFont font = SampleFont();
    // The dialog is later given a new size only, so this angle shows whether the other font fields
    // survive the edit.
    font.m_nAngle = 450;
    auto* row = new CQMPropertyGridItemFont("Font", &font);
    m_pGrid->Append(row);
    EXPECT_EQ(row->GetValueAsString(), CQMPropertyGridItemFont::FormatValue(font));
    EXPECT_TRUE(row->GetValueAsString().StartsWith("DejaVu Serif; "));
    wxTimer answerer;
    bool answered = false;
    // Runs inside the dialog's own event loop while PressButton is still waiting. The answered
    // flag keeps a later tick from pressing OK a second time while the dialog closes.
    answerer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<CQMFontDialog*>(window);
            if (!dialog || !dialog->IsShown() || answered)
                continue;
            answered = true;
            dialog->GetSizeBox()->SetValue("20");
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(dialog->FindWindow(wxID_OK));
            dialog->GetEventHandler()->ProcessEvent(ok);
        }
    });
    // The timer has to run before the button is pressed, because nothing after PressButton
    // executes until the dialog is answered.
    answerer.Start(50);
    PressButton(row);
    answerer.Stop();
    ASSERT_TRUE(answered);
    // The dialog takes points but the font stores a height, so 20 is converted before comparing.
    EXPECT_EQ(font.m_nHeight, PointSizeToFontHeight(20));
    EXPECT_EQ(font.m_strFaceName, "DejaVu Serif");
    EXPECT_EQ(font.m_nAngle, 450);
    EXPECT_EQ(row->GetValueAsString(), CQMPropertyGridItemFont::FormatValue(font));
}

// The spelling check of a text row, over the system's American English dictionary.
class GridRowSpellingTest : public PropertyGridItemsTest {
protected:
    void SetUp() override
    {
        m_folders.m_ProgramFolder = TestSourceDir() + "/data";
        m_folders.m_UserDataFolder = fs::path(UiTest::ConfigHome()) / "user";
        // The source captures this fixture, so it is valid only while the fixture lives; TearDown
        // takes it away again.
        CQMEdit::SetDefaultSpellingSource(
            [this] { return std::make_unique<CSpellCheckBinding>(m_prefs, m_folders); });
        PropertyGridItemsTest::SetUp();
    }
    void TearDown() override
    {
        // The grid goes first, while the source and the members it uses still exist; only then is
        // the source cleared.
        PropertyGridItemsTest::TearDown();
        CQMEdit::SetDefaultSpellingSource(nullptr);
    }
    // Opens the row's edit box as a click on its value does.
    wxTextCtrl* EditRow(wxPGProperty* row)
    {
        const wxRect rect = m_pGrid->GetPropertyRect(row, row);
        wxUIActionSimulator input;
        // Aims 30 pixels right of the splitter, in the value column, at half the row's height.
        input.MouseMove(m_pGrid->ClientToScreen(wxPoint(m_pGrid->GetSplitterPosition() + 30, rect.y + rect.height / 2)));
        input.MouseClick();
        // Simulated input arrives through the event queue, so the editor appears some time after
        // the click. If it never does, the cast below yields null and the callers' assertions stop
        // the test.
        UiTest::WaitFor([&] { return m_pGrid->GetSelection() == row && m_pGrid->GetEditorControl(); },
                        std::chrono::seconds(3));
        return dynamic_cast<wxTextCtrl*>(m_pGrid->GetEditorControl());
    }
    // Runs Check Spelling in the row's box and answers each question with the word to change to
    // and Change; the first question is photographed.
    void CheckSpelling(wxTextCtrl* box, std::vector<std::string> answers, const std::string& screenshot)
    {
        // Index of the next answer, shared with the timer handler; at the end it must equal the
        // number of answers, which shows that each one was asked for.
        size_t next = 0;
        wxTimer answerer;
        answerer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            CSpellCheckDlg* dialog = nullptr;
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* found = dynamic_cast<CSpellCheckDlg*>(window); found && found->IsShown())
                    dialog = found;
            // Ticks that come before the dialog is shown, or after the last answer, do nothing.
            if (!dialog || next >= answers.size())
                return;
            if (next == 0 && !screenshot.empty())
                UiTest::SaveScreenshot(dialog, screenshot);
            // The index moves on before Change is pressed, so a tick during the handling of that
            // click already sees the next answer.
            dialog->GetChangeTo()->SetValue(AnsiToWx(answers[next++]));
            wxWindow* change = dialog->FindWindow(CSpellCheckDlg::kChange);
            wxCommandEvent click(wxEVT_BUTTON, CSpellCheckDlg::kChange);
            click.SetEventObject(change);
            change->ProcessWindowEvent(click);
        });
        answerer.Start(50);
        wxCommandEvent command(wxEVT_MENU, CQMEdit::kCheckSpelling);
        command.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(command);
        answerer.Stop();
        EXPECT_EQ(next, answers.size());
    }
    static bool OffersSpelling(const CVYXXTPPropertyGridItem& row)
    {
        if (!row.GetInplaceEdit())
            return false;
        // The menu is built for the caller, who owns it and has to delete it.
        std::unique_ptr<wxMenu> menu(row.GetInplaceEdit()->CreateContextMenu());
        return menu->FindItem(CQMEdit::kCheckSpelling) != nullptr;
    }

    CPreferences m_prefs;
    CSpellCheckBinding::SFolders m_folders;
};

TEST_F(GridRowSpellingTest, EveryEditOfARowChecksSpellingAndTheCorrectionIsTheRowsValue)
{
    std::string text = "Teh opening line. ";
    std::string expected = "The opening line. ";
    const std::string sentence = "Every word of this sentence is spelled the way the dictionary has it. ";
    // Pads the text with correct sentences so that the two mistakes lie far apart. It starts at 18
    // characters and gains 70 a round, so 21 rounds give 1488; the closing 18 characters make
    // 1506, past the 1500 asserted below.
    while (text.size() < 1450) {
        text += sentence;
        expected += sentence;
    }
    text += "A wrod at the end.";
    expected += "A word at the end.";
    ASSERT_GE(text.size(), 1500u);
    auto* row = new CVYXXTPPropertyGridItem("Message", AnsiToWx(text));
    m_pGrid->Append(row);
    // A second row is needed so that the selection can leave the first one and close its box.
    auto* other = new CVYXXTPPropertyGridItem("Other", "x");
    m_pGrid->Append(other);

    wxTextCtrl* box = EditRow(row);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(OffersSpelling(*row));
    // Only the first sentence and the last one hold a mistake, so two answers must be enough for
    // the whole text.
    CheckSpelling(box, {"The", "word"}, "grid_row_spelling_dialog");
    EXPECT_EQ(row->GetText(), expected);
    EXPECT_EQ(m_notices.m_shown, std::vector<std::string>{"Ravolin: The spelling check is complete."});

    // Leaving the row closes its box, which writes the dictionaries back.
    ASSERT_NE(EditRow(other), nullptr);
    UiTest::PumpEvents(std::chrono::milliseconds(200));
    EXPECT_FALSE(m_prefs.m_dictionaries.empty());

    // A second edit of the row gets a new box that checks again.
    m_pGrid->ChangePropertyValue(row, wxString("Speling again."));
    // The box is fetched anew, since the earlier pointer belonged to an editor that closed when
    // the other row was selected.
    box = EditRow(row);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(OffersSpelling(*row));
    CheckSpelling(box, {"Spelling"}, "");
    EXPECT_EQ(row->GetText(), "Spelling again.");
}

} // namespace
