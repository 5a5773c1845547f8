#include "foundation/ui/first_show_size.h"
#include "foundation/ui/qm_property_grid_item_color.h"
#include "foundation/ui/qm_property_grid_item_font.h"
#include "foundation/ui/vyx_xtp_property_grid_inplace_edit.h"
#include "foundation/ui/vyx_xtp_property_grid_item.h"
#include "foundation/ui/vyx_xtp_property_grid_item_number_spin.h"
#include "tests/support/binding_spelling_source.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_paths.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/sample_font.h"
#include "tests/support/ui/ui_test_support.h"

#include "foundation/app_context.h"
#include "foundation/preferences.h"
#include "foundation/qm_font.h"
#include "foundation/ui/ansi_wx_text.h"
#include "scripting/spell_check_binding.h"
#include "foundation/ui/qm_font_dialog.h"
#include "foundation/ui/spell_check_dlg.h"

#include <filesystem>
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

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
        // Laid out first at its own size, not at the toolkit's placeholder, which would give the
        // grid's scroll bars less than their minimum.
        CFirstShowSize::Apply(*m_pFrame);
        m_pFrame->Show();
        ASSERT_TRUE(UiTest::WaitUntilActive(m_pFrame)) << "the frame placed and active";
    }
    void TearDown() override
    {
        m_pFrame->Destroy();
        UiTest::WaitForQueuedEvents();
    }
    // Opens the row's editor and presses its button, as a click on it does.
    void PressButton(wxPGProperty* row)
    {
        ASSERT_TRUE(m_pGrid->SelectProperty(row, true));
        wxWindow* button = m_pGrid->GetEditorControlSecondary();
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    // Opens the row's edit box as a click on its value does.
    wxTextCtrl* EditRow(wxPGProperty* row)
    {
        const wxRect rect = m_pGrid->GetPropertyRect(row, row);
        EXPECT_TRUE(UiTest::Click(m_pGrid->ClientToScreen(wxPoint(m_pGrid->GetSplitterPosition() + 30, rect.y + rect.height / 2))));
        EXPECT_TRUE(UiTest::WaitFor([&] { return m_pGrid->GetSelection() == row && m_pGrid->GetEditorControl(); }))
            << "the row selected with its edit box open";
        return dynamic_cast<wxTextCtrl*>(m_pGrid->GetEditorControl());
    }

    wxFrame* m_pFrame = nullptr;
    wxPropertyGrid* m_pGrid = nullptr;
    CRecordingNotifier m_notices;
    ScopedService<INotifier> m_noticesScope{m_notices};
};

TEST_F(PropertyGridItemsTest, ColourRowWritesItsBoundColour)
{
    uint32_t bound = 0;
    auto* row = new CQMPropertyGridItemColor("Back", 0x00FF00);
    m_pGrid->Append(row);
    row->BindToColor(&bound);
    EXPECT_EQ(bound, 0x00FF00u);
    EXPECT_EQ(row->GetValueAsString(), "#00FF00");
    m_pGrid->ChangePropertyValue(row, wxString(" #a0b1c2 "));
    EXPECT_EQ(row->GetValueAsString(), "#A0B1C2");
    EXPECT_EQ(bound, 0xC2B1A0u);
    m_pGrid->ChangePropertyValue(row, wxString("blue")); // not hexadecimal: the colour stays
    EXPECT_EQ(row->GetValueAsString(), "#A0B1C2");
    EXPECT_EQ(bound, 0xC2B1A0u);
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
    wxSpinEvent down(wxEVT_SPIN_DOWN, spin->GetId());
    down.SetEventObject(spin);
    spin->GetEventHandler()->ProcessEvent(down);
    m_pGrid->CommitChangesFromEditor();
    EXPECT_EQ(bound, 1);

    auto* free = new CVYXXTPPropertyGridItemNumberSpin("Any", 0, &bound);
    m_pGrid->Append(free);
    m_pGrid->ChangePropertyValue(free, -5000);
    EXPECT_EQ(bound, -5000);
}

// A click on a number row's value opens its box with the spin button beside it, within the row;
// a click on the button's "+" steps the number and Enter writes it.
TEST_F(PropertyGridItemsTest, NumberRowsSpinButtonFitsTheRowAndStepsByAClick)
{
    int bound = 0;
    auto* row = new CVYXXTPPropertyGridItemNumberSpin("Size", 5, &bound);
    m_pGrid->Append(row);
    row->SetRange(1, 10);
    wxTextCtrl* box = EditRow(row);
    ASSERT_NE(box, nullptr);
    auto* spin = dynamic_cast<wxSpinButton*>(m_pGrid->GetEditorControlSecondary());
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(UiTest::WaitFor([spin] { return spin->IsShownOnScreen(); }));
    EXPECT_LE(spin->GetSize().y, m_pGrid->GetPropertyRect(row, row).height);
    EXPECT_FALSE(UiTest::SaveScreenshot(m_pFrame, "property_grid_number_row").empty());
    // The toolkit's spin button is a row of "-" and "+", "+" last.
    UiTest::MovePointer(spin->ClientToScreen(wxPoint(spin->GetSize().x - 8, spin->GetSize().y / 2)));
    UiTest::ClickButton(wxMOUSE_BTN_LEFT);
    EXPECT_TRUE(UiTest::WaitFor([box] { return box->GetValue() == "6"; })) << box->GetValue();
    box->SetFocus();
    ASSERT_TRUE(UiTest::WaitFor([box] { return wxWindow::FindFocus() == box; }));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
    EXPECT_TRUE(UiTest::WaitFor([&] { return bound == 6; })) << bound;
}

TEST_F(PropertyGridItemsTest, FontRowEditsItsDescriptionThroughTheFontDialog)
{
    CQMFont font = SampleFont();
    font.m_nAngle = 450;
    auto* row = new CQMPropertyGridItemFont("Font", &font);
    m_pGrid->Append(row);
    EXPECT_EQ(row->GetValueAsString(), CQMPropertyGridItemFont::FormatValue(font));
    EXPECT_TRUE(row->GetValueAsString().StartsWith("DejaVu Serif; "));
    wxTimer answerer;
    bool answered = false;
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
    answerer.Start(50);
    PressButton(row);
    answerer.Stop();
    ASSERT_TRUE(answered);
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
        // As the program starts: the preferences' defaults (suggestions on) before any file.
        m_prefs.SetDefaults();
        m_folders.m_ProgramFolder = TestSourceDir() + "/data";
        m_folders.m_UserDataFolder = fs::path(UiTest::ConfigHome()) / "user";
        m_SpellingScope.emplace(m_Source);
        PropertyGridItemsTest::SetUp();
    }
    void TearDown() override
    {
        PropertyGridItemsTest::TearDown();
        m_SpellingScope.reset();
    }
    static CSpellCheckDlg* ShownSpellDialog()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CSpellCheckDlg*>(window); dialog && dialog->IsShown())
                return dialog;
        return nullptr;
    }
    static void ClickOn(wxWindow* window)
    {
        EXPECT_TRUE(UiTest::Click(window->GetScreenRect().GetPosition() + window->GetSize() / 2))
            << "the click on " << window->GetName() << " did not reach the program";
    }
    // Runs the menu's Check Spelling in the row's box and answers each question as a person does: the word
    // typed into "Change to" (which has the keyboard, its text selected) unless the first
    // suggestion there is already right, then a click on Change. The first question is
    // photographed in front of the grid.
    void CheckSpelling(wxTextCtrl* box, const std::vector<std::string>& answers, const std::string& screenshot)
    {
        size_t next = 0;
        bool busy = false;
        wxString answeredContext;
        wxTimer answerer;
        answerer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            CSpellCheckDlg* dialog = ShownSpellDialog();
            // Each question once, when it shows and its dialog has the keyboard.
            if (busy || !dialog || next >= answers.size() || !dialog->IsActive() ||
                dialog->GetContext()->GetValue() == answeredContext)
                return;
            busy = true;
            answeredContext = dialog->GetContext()->GetValue();
            if (next == 0 && !screenshot.empty()) {
                EXPECT_FALSE(UiTest::SaveScreenshotOfArea({m_pFrame, dialog}, screenshot).empty());
            }
            const std::string& answer = answers[next++];
            if (dialog->GetChangeTo()->GetValue() != AnsiToWx(answer)) {
                EXPECT_TRUE(UiTest::CKeyDriver::Type(AnsiToWx(answer)));
            }
            ClickOn(dialog->FindWindow(CSpellCheckDlg::kChange));
            busy = false;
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
        std::unique_ptr<wxMenu> menu(row.GetInplaceEdit()->CreateContextMenu());
        return menu->FindItem(CQMEdit::kCheckSpelling) != nullptr;
    }

    CPreferences m_prefs;
    CSpellCheckBinding::SFolders m_folders;
    CBindingSpellingSource m_Source{m_prefs, m_folders};
    std::optional<ScopedService<IEditSpellingSource>> m_SpellingScope;
};

TEST_F(GridRowSpellingTest, TheCorrectedTextOfALongValueIsTheRowsValue)
{
    std::string text = "Teh opening line. ";
    std::string expected = "The opening line. ";
    const std::string sentence = "Every word of this sentence is spelled the way the dictionary has it. ";
    while (text.size() < 1450) {
        text += sentence;
        expected += sentence;
    }
    text += "A wrod at the end.";
    expected += "A word at the end.";
    ASSERT_GE(text.size(), 1500u);
    auto* row = new CVYXXTPPropertyGridItem("Message", AnsiToWx(text));
    m_pGrid->Append(row);
    m_pGrid->Append(new CVYXXTPPropertyGridItem("Other", "x"));

    wxTextCtrl* box = EditRow(row);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(OffersSpelling(*row));
    CheckSpelling(box, {"The", "word"}, "grid_row_spelling_dialog");
    EXPECT_EQ(row->GetText(), expected);
    EXPECT_EQ(m_notices.m_shown, std::vector<std::string>{"Ravolin: The spelling check is complete."});
}

TEST_F(GridRowSpellingTest, EveryEditOfARowChecksSpellingAgain)
{
    auto* row = new CVYXXTPPropertyGridItem("Message", "Speling once.");
    m_pGrid->Append(row);
    auto* other = new CVYXXTPPropertyGridItem("Other", "x");
    m_pGrid->Append(other);
    wxTextCtrl* box = EditRow(row);
    ASSERT_NE(box, nullptr);
    CheckSpelling(box, {"Spelling"}, "");
    EXPECT_EQ(row->GetText(), "Spelling once.");

    // Leaving the row closes its box, which writes the dictionaries back.
    ASSERT_NE(EditRow(other), nullptr);
    EXPECT_TRUE(UiTest::WaitFor([&] { return !m_prefs.m_dictionaries.empty(); }));

    // A second edit of the row gets a new box that checks again.
    m_pGrid->ChangePropertyValue(row, wxString("Speling again."));
    box = EditRow(row);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(OffersSpelling(*row));
    CheckSpelling(box, {"Spelling"}, "");
    EXPECT_EQ(row->GetText(), "Spelling again.");
}

// What a person types into a row's box and into the file and folder dialogs its menu opens.
class GridRowInputTest : public PropertyGridItemsTest, private wxModalDialogHook {
protected:
    void SetUp() override
    {
        PropertyGridItemsTest::SetUp();
        Register();
    }
    void TearDown() override
    {
        Unregister();
        PropertyGridItemsTest::TearDown();
    }
    // Presses the key in the box (Ctrl+I: file path, Ctrl+D: folder path) and, once the dialog
    // shows, types the name into it and presses Enter. A dialog still open a while after is
    // cancelled, so that the test fails rather than waits.
    void ChoosePath(int key, const wxString& name)
    {
        bool typed = false;
        auto since = std::chrono::steady_clock::now();
        wxTimer typist;
        typist.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!m_pDialog)
                return;
            if (typed) {
                if (std::chrono::steady_clock::now() - since > std::chrono::seconds(30))
                    m_pDialog->EndModal(wxID_CANCEL);
                return;
            }
            typed = true;
            // The chooser takes keys once the window manager has made it the active window (the
            // toolkit's own chooser: wx does not track its activation); Ctrl+L opens its location box.
            EXPECT_TRUE(UiTest::WaitFor([&] { return m_pDialog && gtk_window_is_active(GTK_WINDOW(m_pDialog->GetHandle())); },
                                        std::chrono::seconds(10)))
                << "the chooser active";
            EXPECT_TRUE(UiTest::WaitForQueuedEvents()) << "the chooser's activation handled";
            EXPECT_TRUE(UiTest::CKeyDriver::PressKey('l', wxMOD_CONTROL));
            EXPECT_TRUE(UiTest::TypeText(name));
            EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
            since = std::chrono::steady_clock::now();
        });
        typist.Start(50);
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(key, wxMOD_CONTROL));
        EXPECT_TRUE(UiTest::WaitFor([&] { return typed && !m_pDialog; }));
        typist.Stop();
    }

    CScratchFolder m_scratch{"grid_path"};

private:
    int Enter(wxDialog* dialog) override
    {
        m_pDialog = dialog;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { m_pDialog = nullptr; }

    wxDialog* m_pDialog = nullptr;
};

// An argument row escapes a chosen path for a Lua string; the dialog opens in the folder used
// last, where a person types the file's name, and the file's folder is then the one used last.
TEST_F(GridRowInputTest, AFilePathChosenInTheFileDialogGoesIntoAnArgumentRowEscaped)
{
    const std::string folder = m_scratch.PathOf("dossier \xC3\xA9");
    m_scratch.Write("dossier \xC3\xA9/it's here.txt", "x");
    auto* argument = new CVYXXTPPropertyGridItem("Argument", "");
    argument->m_bEscapePaths = true;
    m_pGrid->Append(argument);
    AppContext().WriteProfileString("Prefs", "LastQMBrowseFolder", folder);

    ASSERT_NE(EditRow(argument), nullptr);
    ChoosePath('i', "it's here.txt");
    // Windows-1252 in the row.
    EXPECT_EQ(argument->GetText(), m_scratch.Path().string() + "/dossier \xE9/it\\'s here.txt");
    EXPECT_EQ(AppContext().GetProfileString("Prefs", "LastQMBrowseFolder", ""), folder + "/");
    EXPECT_TRUE(m_notices.m_shown.empty());
}

// A constant's or a session variable's row takes the path as chosen.
TEST_F(GridRowInputTest, AFolderPathChosenInTheFolderDialogGoesIntoARowAsChosen)
{
    m_scratch.Write("dossier \xC3\xA9/it's here.txt", "x");
    auto* constant = new CVYXXTPPropertyGridItem("Constant", "");
    m_pGrid->Append(constant);
    AppContext().WriteProfileString("Prefs", "LastQMBrowseFolder", m_scratch.Path().string());

    ASSERT_NE(EditRow(constant), nullptr);
    ChoosePath('d', wxString::FromUTF8("dossier \xC3\xA9"));
    EXPECT_EQ(constant->GetText(), m_scratch.Path().string() + "/dossier \xE9");
    // Choosing a folder leaves the folder used last as it was.
    EXPECT_EQ(AppContext().GetProfileString("Prefs", "LastQMBrowseFolder", ""), m_scratch.Path().string());
    EXPECT_TRUE(m_notices.m_shown.empty());
}

// A colour row refuses a text it cannot read while its editor is open, naming it: the colour stays,
// the editor keeps the typed text; mended, Return takes it.
TEST_F(GridRowInputTest, AColourRowRefusesATextItCannotReadAndKeepsTheEditor)
{
    uint32_t bound = 0;
    auto* row = new CQMPropertyGridItemColor("Back", 0x00FF00);
    m_pGrid->Append(row);
    row->BindToColor(&bound);
    wxTextCtrl* box = EditRow(row);
    ASSERT_NE(box, nullptr);
    box->SelectAll();
    ASSERT_TRUE(UiTest::CKeyDriver::Type("#12ZZ"));
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !m_notices.m_shown.empty(); })) << "a message on Return";
    ASSERT_EQ(m_notices.m_shown.size(), 1u);
    EXPECT_NE(m_notices.m_shown[0].find("\"#12ZZ\" is not a colour"), std::string::npos) << m_notices.m_shown[0];
    EXPECT_EQ(row->GetColor(), 0x00FF00u);
    EXPECT_EQ(bound, 0x00FF00u);
    EXPECT_EQ(m_pGrid->GetEditorControl(), box);
    EXPECT_EQ(box->GetValue(), "#12ZZ");

    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_BACK));
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_BACK));
    ASSERT_TRUE(UiTest::CKeyDriver::Type("34"));
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
    EXPECT_TRUE(UiTest::WaitFor([&] { return bound != 0x00FF00u; })) << "Return took the mended colour";
    EXPECT_EQ(row->GetValueAsString(), "#001234");
    EXPECT_EQ(m_notices.m_shown.size(), 1u);
}

TEST_F(GridRowInputTest, ACharacterOutsideWindows1252TypedIntoARowIsRefusedByName)
{
    auto* row = new CVYXXTPPropertyGridItem("Text", "old");
    m_pGrid->Append(row);
    wxTextCtrl* box = EditRow(row);
    ASSERT_NE(box, nullptr);
    box->SelectAll();
    UiTest::TypeText(wxString::FromUTF8("caf\xC3\xA9 \xC4\x80"));
    EXPECT_EQ(box->GetValue(), wxString::FromUTF8("caf\xC3\xA9 \xC4\x80"));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
    EXPECT_TRUE(UiTest::WaitFor([&] { return !m_notices.m_shown.empty(); })) << "a message on Return";
    EXPECT_EQ(m_notices.m_shown, std::vector<std::string>{
        "Error: The character U+0100 cannot be stored in a Ravolin project. Please use another character."});
    EXPECT_EQ(row->GetText(), "old");
    // The box stays with the text as typed, to be mended.
    EXPECT_EQ(m_pGrid->GetEditorControl(), box);

    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_BACK));
    EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
    EXPECT_TRUE(UiTest::WaitFor([&] { return row->GetText() != "old"; })) << "the row's text changed on Return";
    EXPECT_EQ(row->GetText(), "caf\xE9 ");
    EXPECT_EQ(m_notices.m_shown.size(), 1u);
}

} // namespace
