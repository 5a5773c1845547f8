// The Output, Constants, Pre/Post Build and Resources pages, each in a sheet of its own, and the
// small name dialogs of the build settings.
#include "builder/ui/build_settings_code_signing_page.h"
#include "builder/ui/build_settings_constants.h"
#include "builder/ui/build_settings_pre_post_build.h"
#include "builder/ui/build_settings_resource_page.h"
#include "builder/ui/build_settings_update_files.h"
#include "builder/ui/new_encryption_key_dlg.h"
#include "builder/ui/new_server_files_prefix_dlg.h"
#include "builder/ui/new_session_variable_dlg.h"
#include "builder/ui/rename_session_variable_dlg.h"
#include "project/code_signing_data.h"
#include "project/rv_build_data.h"
#include "screens/session_var_list.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/vyx_xtp_property_grid_inplace_edit.h"
#include "foundation/ui/vyx_xtp_property_grid_item.h"
#include "tests/support/recording_notifier.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <gtest/gtest.h>
#include <optional>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

namespace {

// Fixture that opens a single page in a real sheet. Notices and questions go to a recording
// notifier, and help requests go to a handler that just notes the topic, so a test drives the page
// through its controls and methods and then compares the recorded texts with what it expects.
class BuildSettingsPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Help = [this](const std::string& key) {
            m_topics.push_back(key);
            return true;
        };
        // The handler is filled before the scope publishes it, so a help request cannot meet an
        // empty function.
        m_HelpScope.emplace(m_Help);
    }
    void TearDown() override
    {
        // Destroying a top-level window only queues its deletion, so the events are run at the end
        // of this method to let the sheet go before the next test starts. The pointer stays null
        // in a test that opens no sheet, such as the one for the small dialogs.
        if (m_pSheet)
            m_pSheet->Destroy();
        m_HelpScope.reset();
        UiTest::WaitForQueuedEvents();
    }
    // A sheet holding the page alone, filled and shown; screenshot under the name.
    template <class TPage, class... TArgs> TPage* Open(const char* title, const std::string& shot, TArgs&&... args)
    {
        // The order of these steps matters. The page needs the sheet's book control as its parent,
        // the layout can only allow for pages already added, and InitDialog fills the controls
        // from the page's data before the sheet appears.
        m_pSheet = new CQMResizePropSheet(nullptr, "Build Settings");
        m_pSheet->CreateSheetButtons();
        CBuildSettingsPage::AttachToSheet(*m_pSheet);
        auto* page = new TPage(m_pSheet->GetBookCtrl(), std::forward<TArgs>(args)...);
        page->AddTo(*m_pSheet, title);
        m_pSheet->LayoutDialog();
        m_pSheet->InitDialog();
        m_pSheet->Show();
        // The picture is taken only after the window system has placed the sheet; a failure here
        // is noted but still lets the test go on.
        EXPECT_TRUE(UiTest::WaitUntilPlaced(m_pSheet)) << "the sheet placed";
        UiTest::SaveScreenshot(m_pSheet, shot);
        return page;
    }
    // Sends the button event straight to the Help button's handler, without pointer or focus. As a
    // command event it climbs to the parent windows when the button itself does not handle it, so
    // the sheet can answer it.
    void PressHelp()
    {
        wxCommandEvent help(wxEVT_BUTTON, wxID_HELP);
        m_pSheet->FindWindow(wxID_HELP)->GetEventHandler()->ProcessEvent(help);
    }

    // Declared before its scope, because members are built in this order and destroyed in the
    // reverse one.
    CRecordingNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
    std::vector<std::string> m_topics;
    CQMResizePropSheet* m_pSheet = nullptr;
    CHelpTopicBinding::Handler m_Help;
    // Optional, so that the scope can begin in SetUp and end in TearDown instead of lasting as
    // long as the fixture.
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
};

TEST_F(BuildSettingsPagesTest, OutputPageRefusesEmptyAndDotNamesAndFollowsBuiltBefore)
{
    auto* page = Open<CBuildSettingsUpdateFiles>("Output", "build_settings_output_page");
    page->m_strCliFolder = "/home/me/Output";
    page->m_strCliFilename = "RavolinClient.exe";
    page->m_strSvrShortName = "myproduct";
    // A project built before locks the prefix box and leaves the Change button as the way to alter
    // it; the flag takes effect on the controls when the data is transferred to the window.
    page->m_bBuiltBefore = 1;
    page->TransferDataToWindow();
    EXPECT_FALSE(page->GetPrefixBox()->IsEnabled());
    EXPECT_TRUE(page->GetChangeButton()->IsEnabled());
    page->m_bBuiltBefore = 0;
    page->TransferDataToWindow();
    EXPECT_TRUE(page->GetPrefixBox()->IsEnabled());
    EXPECT_FALSE(page->GetChangeButton()->IsEnabled());
    UiTest::SaveScreenshot(m_pSheet, "build_settings_output_page");

    // Three bad values are tried in turn, and each is put right before the next, so that every
    // refusal has a single cause. Each refusal adds one notice, which fixes the order of the three
    // texts compared below: file name, prefix, folder.
    page->GetFileNameBox()->ChangeValue("../x");
    EXPECT_FALSE(page->OnKillActive());
    page->GetFileNameBox()->ChangeValue("Client.exe");
    page->GetPrefixBox()->ChangeValue("..");
    EXPECT_FALSE(page->OnKillActive());
    page->GetPrefixBox()->ChangeValue("product");
    page->GetFolderBox()->ChangeValue("");
    EXPECT_FALSE(page->OnKillActive());
    page->GetFolderBox()->ChangeValue("/out");
    EXPECT_TRUE(page->OnKillActive());
    // Accepting the page is what copies the boxes into its members; the refused attempts were
    // followed by corrections, so the prefix stored is the last one typed.
    EXPECT_EQ(page->m_strSvrShortName, "product");
    ASSERT_EQ(m_notifier.m_shown.size(), 3u);
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the text begins with these words. The rest of the notice is left open.
    EXPECT_EQ(m_notifier.m_shown[0].rfind("Notice: The Ravolin Client filename becomes a file name", 0), 0u);
    EXPECT_EQ(m_notifier.m_shown[1].rfind("Notice: The Server files prefix becomes a file name", 0), 0u);
    EXPECT_EQ(m_notifier.m_shown[2], "Notice: Please enter an output folder.");

    // The answer is queued before the call because ChangePrefix asks its question at once. With No
    // the prefix must stay as it was.
    m_notifier.m_answers.push_back(NotifyAnswer::No);
    page->ChangePrefix();
    ASSERT_EQ(m_notifier.m_asked.size(), 1u);
    EXPECT_EQ(m_notifier.m_askedMessages[0].caption, "Warning");
    EXPECT_EQ(page->m_strSvrShortName, "product");
    PressHelp();
    EXPECT_EQ(m_topics, std::vector<std::string>{"OUTPUT"});
}

TEST_F(BuildSettingsPagesTest, ResourcesPageCannotBeLeftWithACustomIconAndNoFile)
{
    CRVResourceStampData record;
    // The record starts with stamping on and the custom icon off, so that the version boxes and
    // the icon box begin in opposite states.
    record.SetUseCustomIcon(0);
    record.SetStampExecutable(1);
    record.SetProductName("Product");
    auto* page = Open<CBuildSettingsResourcePage>("Resources", "build_settings_resources_page", record);
    EXPECT_EQ(page->GetVersionBox(1)->GetValue(), "Product");
    EXPECT_TRUE(page->GetVersionBox(0)->IsEnabled());
    EXPECT_FALSE(page->GetIconBox()->IsEnabled());
    EXPECT_TRUE(page->OnKillActive()); // unticked, an empty path is accepted

    // Setting a check box from code sends no event, so the enabling has to be refreshed by hand,
    // as a click would have done it.
    page->GetUseIconCheck()->SetValue(true);
    page->UpdateEnabling();
    EXPECT_TRUE(page->GetIconBox()->IsEnabled());
    // The same empty path that was accepted a moment ago is refused now that the box is ticked.
    EXPECT_FALSE(page->OnKillActive());
    EXPECT_EQ(m_notifier.m_shown.back(), "Notice: To use the custom icon option, you must enter an icon file.");
    page->GetIconBox()->ChangeValue("/icons/app.ico");
    page->GetStampCheck()->SetValue(false);
    // Box 7 holds the special build text. It is changed together with switching the stamping off,
    // to show that the version texts are saved even when they will not be stamped.
    page->GetVersionBox(7)->ChangeValue("Beta");
    ASSERT_TRUE(page->OnKillActive());
    // The page is accepted first and saved afterwards: the record is compared only once
    // SaveSettings has written to it.
    page->SaveSettings(record);
    EXPECT_EQ(record.GetUseCustomIcon(), 1u);
    EXPECT_EQ(record.GetIconFile(), "/icons/app.ico");
    EXPECT_EQ(record.GetStampExecutable(), 0u);
    EXPECT_EQ(record.GetSpecialBuild(), "Beta");
    PressHelp();
    EXPECT_EQ(m_topics, std::vector<std::string>{"BUILD_RESOURCES"});
}

TEST_F(BuildSettingsPagesTest, PrePostBuildPageTakesAnyText)
{
    auto* page = Open<CBuildSettingsPrePostBuild>("Pre/Post Build", "build_settings_pre_post_build_page");
    // Neither this path nor the one typed later needs to exist, and the second carries an argument
    // in the same text; the page takes both as they are.
    page->m_strPreBuildProg = "/no/such/program";
    page->m_bPostBuildWait = 1;
    // The members were set after the sheet had filled its controls, so they must be transferred
    // again. Otherwise accepting the page would read the old controls back over them, and the wait
    // flag would not return as 1.
    page->TransferDataToWindow();
    page->GetPreProgramBox()->ChangeValue("/still/missing --flag");
    EXPECT_TRUE(page->OnKillActive());
    EXPECT_EQ(page->m_strPreBuildProg, "/still/missing --flag");
    EXPECT_EQ(page->m_bPostBuildWait, 1);
    PressHelp();
    EXPECT_EQ(m_topics, std::vector<std::string>{"PRE_POST_BUILD"});
}

TEST_F(BuildSettingsPagesTest, ConstantsPageAddsRemovesRenamesAndEditsInPlace)
{
    CRVBuildData data;
    // Emptied first, so that the row numbers and the proposed names below depend on these two
    // constants alone.
    data.m_aVars.clear();
    data.m_aVars.push_back(std::make_unique<CBCVar>("CUSTOM_CONSTANT", "1"));
    data.m_aVars.push_back(std::make_unique<CBCVar>("CUSTOM_CONSTANT_1", "2"));
    auto* page = Open<CBuildSettingsConstants>("Constants", "build_settings_constants_page", data);
    EXPECT_FALSE(page->GetRemoveButton()->IsEnabled());

    std::vector<std::string> names;
    std::string typed;
    // Stands in for the modal loop: it is handed the finished dialog, notes the name it proposes,
    // types another one if the test has set it, and returns the identifier a user's OK would give.
    // When the dialog refuses its text, this ends in Cancel, because nobody is there to correct
    // it.
    page->m_runDialog = [&](wxDialog& dialog) {
        auto& add = dynamic_cast<CNewSessionVariableDlg&>(dialog);
        EXPECT_EQ(add.GetTitle(), "New Constant");
        names.push_back(add.GetNameBox()->GetValue().ToStdString());
        if (!typed.empty())
            add.GetNameBox()->ChangeValue(typed);
        return add.TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
    };
    page->Add();
    page->Add();
    // The third dialog proposes CUSTOM_CONSTANT_4, since 2 and 3 were taken by the two additions
    // before it. The name typed over it exists already, so nothing is added and the count stays at
    // 2 + 2 = 4.
    typed = "CUSTOM_CONSTANT"; // an existing constant
    page->Add();
    EXPECT_EQ(names, (std::vector<std::string>{"CUSTOM_CONSTANT_2", "CUSTOM_CONSTANT_3", "CUSTOM_CONSTANT_4"}));
    ASSERT_EQ(data.m_aVars.size(), 4u);
    EXPECT_EQ(data.m_aVars[2]->GetValue(), "Value");

    page->GetGrid()->SelectProperty(page->GetRow(0));
    // Changes the value as a user's edit would, with the grid's validation and change event, which
    // is how the new text reaches the constant. Merely setting the property's value would skip
    // both.
    page->GetGrid()->ChangePropertyValue(page->GetRow(0), wxString("changed"));
    EXPECT_EQ(data.m_aVars[0]->GetValue(), "changed");

    // The first new name belongs to the other constant and the second is empty. Both are refused
    // with a notice, so the constant in row 0 keeps its name.
    std::string newName = "CUSTOM_CONSTANT_1";
    page->m_runDialog = [&](wxDialog& dialog) {
        auto& rename = dynamic_cast<CRenameSessionVariableDlg&>(dialog);
        EXPECT_EQ(rename.GetTitle(), "Rename Constant");
        rename.GetNameBox()->ChangeValue(newName);
        return rename.TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
    };
    page->GetGrid()->SelectProperty(page->GetRow(0));
    page->Rename();
    newName = "";
    page->Rename();
    EXPECT_EQ(data.m_aVars[0]->GetName(), "CUSTOM_CONSTANT");
    // Differs from the existing CUSTOM_CONSTANT_1 in case alone and is accepted, so names are
    // compared with regard to case.
    newName = "custom_constant_1";
    page->GetGrid()->SelectProperty(page->GetRow(0));
    page->Rename();
    EXPECT_EQ(data.m_aVars[0]->GetName(), "custom_constant_1");

    // This selects the category heading instead of a constant; Remove answers with a notice and
    // leaves the list alone.
    page->GetGrid()->SelectProperty("Constants");
    page->Remove();
    page->GetGrid()->SelectProperty(page->GetRow(1));
    // Selecting a row from code sends no selection event, so the buttons are refreshed by hand
    // before the check.
    page->UpdateButtons();
    EXPECT_TRUE(page->GetRemoveButton()->IsEnabled());
    page->Remove();
    ASSERT_EQ(data.m_aVars.size(), 3u);
    // With the constant of row 1 gone, the one after it has moved up to index 1.
    EXPECT_EQ(data.m_aVars[1]->GetName(), "CUSTOM_CONSTANT_2");
    UiTest::SaveScreenshot(m_pSheet, "build_settings_constants_page");
    // The whole list is compared, so these four are all the notices of the test, in order: the
    // third addition, the two refused renames and the removal of the category.
    EXPECT_EQ(m_notifier.m_shown, (std::vector<std::string>{
        "Cannot Add Item: That constant already exists.", "Cannot Add Item: That constant already exists.",
        "Notice: The constant name cannot be empty.", "Notice: Categories cannot be removed."}));
    PressHelp();
    EXPECT_EQ(m_topics, std::vector<std::string>{"CONSTANTS"});
}

TEST_F(BuildSettingsPagesTest, ConstantsRowsAreTheProgramsTextRowsAndRefuseForeignCharacters)
{
    CRVBuildData data;
    data.m_aVars.clear();
    data.m_aVars.push_back(std::make_unique<CBCVar>("DATA.ROOT", "C:\\Data"));
    auto* page = Open<CBuildSettingsConstants>("Constants", "build_settings_constants_rows", data);
    auto* row = dynamic_cast<CVYXXTPPropertyGridItem*>(page->GetRow(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetLabel(), "DATA.ROOT");
    EXPECT_FALSE(row->m_bEscapePaths);

    // Its edit box is the program's, with the insertions of the common edit box.
    wxPropertyGrid* grid = page->GetGrid();
    const wxRect rect = grid->GetPropertyRect(row, row);
    // A point 30 pixels right of the splitter and halfway down the row lies in the value column,
    // where a click opens the cell's editor. The edit box exists only once the click has been
    // handled, hence the wait after it.
    EXPECT_TRUE(UiTest::Click(grid->ClientToScreen(wxPoint(grid->GetSplitterPosition() + 30, rect.y + rect.height / 2))));
    ASSERT_TRUE(UiTest::WaitFor([&] { return row->GetInplaceEdit() != nullptr; }));
    // The caller owns the menu it asked for, since it is never shown or attached to a window; the
    // pointer frees it at the end of the test.
    std::unique_ptr<wxMenu> menu(row->GetInplaceEdit()->CreateContextMenu());
    EXPECT_NE(menu->FindItem(CQMEdit::kInsertFilePath), nullptr);
    EXPECT_NE(menu->FindItem(CQMEdit::kInsertVariable), nullptr);

    // A character outside Windows-1252 is refused by name and the constant keeps its value.
    EXPECT_FALSE(grid->ChangePropertyValue(row, wxString::FromUTF8("caf\xC3\xA9 \xE2\x86\x92")));
    EXPECT_EQ(data.m_aVars[0]->GetValue(), "C:\\Data");
    EXPECT_EQ(m_notifier.m_shown, std::vector<std::string>{"Error: The character U+2192 cannot be stored in a "
                                                           "Ravolin project. Please use another character."});
    // This character does exist in Windows-1252. It arrives as the two UTF-8 bytes C3 A9 and is
    // stored as the single byte E9, so the constant holds four bytes.
    EXPECT_TRUE(grid->ChangePropertyValue(row, wxString::FromUTF8("caf\xC3\xA9")));
    EXPECT_EQ(data.m_aVars[0]->GetValue(), "caf\xE9");
}

// A click on OK with a constant's editor open commits it first: a refused character keeps the
// sheet and the editor open with the typed text and the constant as it was; once taken out, OK
// stores the text and ends the sheet.
TEST_F(BuildSettingsPagesTest, OkWithAConstantsEditorOpenCommitsItAndARefusalKeepsTheSheet)
{
    CRVBuildData data;
    data.m_aVars.clear();
    data.m_aVars.push_back(std::make_unique<CBCVar>("DATA.ROOT", "C:\\Data"));
    auto* page = Open<CBuildSettingsConstants>("Constants", "build_settings_constants_ok", data);
    // The key strokes below go to whichever window is active, so the test must not go on before
    // the sheet is.
    ASSERT_TRUE(UiTest::WaitUntilActive(m_pSheet));
    wxPropertyGrid* grid = page->GetGrid();
    wxPGProperty* row = page->GetRow(0);
    const wxRect rect = grid->GetPropertyRect(row, row);
    ASSERT_TRUE(UiTest::Click(grid->ClientToScreen(wxPoint(grid->GetSplitterPosition() + 30, rect.y + rect.height / 2))));
    // Asks the grid anew at each use, because the grid creates and destroys its editor as cells
    // open and close; a pointer kept from an earlier moment could be stale.
    const auto box = [grid] { return dynamic_cast<wxTextCtrl*>(grid->GetEditorControl()); };
    ASSERT_TRUE(UiTest::WaitFor([&] { return box() && wxWindow::FindFocus() == box(); }, std::chrono::seconds(10)));
    wxWindow* ok = m_pSheet->FindWindow(wxID_OK);
    // Aims at the middle of the button, worked out at the moment of the click in case the sheet
    // has moved.
    const auto clickOk = [ok] { return UiTest::Click(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2); };

    // Moves the caret to the end and drops any selection, so that the typed text is added to the
    // old value and does not replace it.
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
    ASSERT_TRUE(UiTest::CKeyDriver::Type(wxString::FromUTF8("555\xCE\xA9")));
    ASSERT_TRUE(clickOk());
    // Lets everything the click set off run to its end first; otherwise a sheet about to close
    // would still count as shown.
    ASSERT_TRUE(UiTest::WaitForQueuedEvents());
    ASSERT_TRUE(m_pSheet->IsShown()) << "OK ended the sheet with a refused character in a cell";
    EXPECT_EQ(data.m_aVars[0]->GetValue(), "C:\\Data");
    ASSERT_NE(box(), nullptr) << "the cell's editor closed";
    EXPECT_EQ(box()->GetValue(), wxString::FromUTF8("C:\\Data555\xCE\xA9"));
    // The focus must return to the cell by itself, so that the user can go on typing where the
    // refusal happened.
    EXPECT_TRUE(UiTest::WaitFor([&] { return wxWindow::FindFocus() == box(); }, std::chrono::seconds(10)));
    ASSERT_FALSE(m_notifier.m_shown.empty());
    EXPECT_NE(m_notifier.m_shown.back().find("U+03A9"), std::string::npos) << m_notifier.m_shown.back();

    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_END));
    // The refused letter is two bytes in UTF-8 but one character in the box, so a single backspace
    // takes it out and leaves the 555.
    ASSERT_TRUE(UiTest::CKeyDriver::PressKey(WXK_BACK));
    ASSERT_TRUE(clickOk());
    EXPECT_TRUE(UiTest::WaitFor([&] { return !m_pSheet->IsShown(); }, std::chrono::seconds(10)));
    // The editor was still open when OK was clicked, so this value can only have been stored by
    // the commit that OK makes.
    EXPECT_EQ(data.m_aVars[0]->GetValue(), "C:\\Data555");
}

TEST_F(BuildSettingsPagesTest, SmallDialogsCheckTheirTexts)
{
    CNewEncryptionKeyDlg key(nullptr);
    key.TransferDataToWindow();
    key.Show();
    key.Generate();
    // Copied out because the second call replaces the text in the same box; the two keys must have
    // the same length but differ.
    const wxString first = key.GetKeyBox()->GetValue();
    key.Generate();
    EXPECT_EQ(first.length(), 36u);
    EXPECT_EQ(key.GetKeyBox()->GetValue().length(), 36u);
    EXPECT_NE(key.GetKeyBox()->GetValue(), first);
    EXPECT_FALSE(first.Contains("{"));
    EXPECT_TRUE(UiTest::WaitUntilPlaced(&key)) << "the key dialog placed";
    UiTest::SaveScreenshot(&key, "new_encryption_key_dlg");
    key.GetKeyBox()->ChangeValue("");
    EXPECT_FALSE(key.TransferDataFromWindow());
    // Only a truly empty key is refused: three blanks pass and are kept untrimmed. The prefix
    // dialog below treats blanks in the same way.
    key.GetKeyBox()->ChangeValue("   ");
    EXPECT_TRUE(key.TransferDataFromWindow());
    EXPECT_EQ(key.m_strKey, "   ");

    CNewServerFilesPrefixDlg prefix(nullptr);
    prefix.m_strPrefix = "myproduct";
    prefix.TransferDataToWindow();
    prefix.Show();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(&prefix)) << "the prefix dialog placed";
    UiTest::SaveScreenshot(&prefix, "new_server_files_prefix_dlg");
    prefix.GetPrefixBox()->ChangeValue("");
    EXPECT_FALSE(prefix.TransferDataFromWindow());
    // A slash would make the prefix a path, so it is refused with the file name notice and not
    // with the one for a blank prefix.
    prefix.GetPrefixBox()->ChangeValue("a/b");
    EXPECT_FALSE(prefix.TransferDataFromWindow());
    prefix.GetPrefixBox()->ChangeValue("  ");
    EXPECT_TRUE(prefix.TransferDataFromWindow());
    EXPECT_EQ(prefix.m_strPrefix, "  ");

    CRenameSessionVariableDlg rename(nullptr);
    rename.m_strName = "%Old%";
    rename.TransferDataToWindow();
    rename.Show();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(&rename)) << "the rename dialog placed";
    UiTest::SaveScreenshot(&rename, "rename_session_variable_dlg");
    EXPECT_EQ(rename.GetTitle(), "Rename Session Variable");
    rename.GetNameBox()->ChangeValue("");
    EXPECT_TRUE(rename.TransferDataFromWindow()); // the callers check the name
    EXPECT_EQ(rename.m_strName, "");

    // Declared before the dialog that is given its address, so the list outlives the dialog.
    CSessionVarList variables;
    variables.SetVar("%ProductName%", "Product", 1);
    CNewSessionVariableDlg add(nullptr);
    add.m_pVariables = &variables;
    add.m_strName = "%ProductName%";
    add.TransferDataToWindow();
    add.Show();
    EXPECT_TRUE(UiTest::WaitUntilPlaced(&add)) << "the add dialog placed";
    UiTest::SaveScreenshot(&add, "new_session_variable_dlg");
    EXPECT_FALSE(add.TransferDataFromWindow());
    // The same name in lower case counts as a new variable, so the check for an existing one
    // regards case here too.
    add.GetNameBox()->ChangeValue("%productname%");
    EXPECT_TRUE(add.TransferDataFromWindow());
    add.GetNameBox()->ChangeValue("");
    EXPECT_TRUE(add.TransferDataFromWindow()); // variable mode takes an empty name
    // Four notices are expected in all. The third is compared with itself here, because only its
    // opening words are fixed; the check after this one covers those.
    EXPECT_EQ(m_notifier.m_shown, (std::vector<std::string>{
        "Notice: You must enter an encryption key.", "Notice: The server file prefix cannot be blank.",
        m_notifier.m_shown.size() > 2 ? m_notifier.m_shown[2] : "",
        "Variable Already Exists: That session variable already exists. Choose a different variable name."}));
    EXPECT_EQ(m_notifier.m_shown[2].rfind("Notice: The Server files prefix becomes a file name", 0), 0u);
}

} // namespace

TEST_F(BuildSettingsPagesTest, CodeSigningPageFollowsItsSwitchAndToolAndWritesBackOnlyWhenSaved)
{
    using Page = CBuildSettingsCodeSigningPage;
    CCodeSigningData record;
    record.SetCodeSignLocation("/usr/bin/osslsigncode");
    record.SetSPCFilename("#PROJECTFILEDIR#\\cert.pfx");
    record.SetDescription("Sample Product");
    // A separate copy of the starting values, against which the record is compared after the page
    // has been edited but not saved.
    const CCodeSigningData original = record;
    auto* page = Open<Page>("Code Signing", "build_settings_code_signing_off", record);
    // The page shows whole, the bottom edge of its group box included.
    EXPECT_TRUE(UiTest::WaitFor([&] { return page->GetSize().y >= page->GetBestSize().y; }))
        << page->GetSize().y << " < " << page->GetBestSize().y;
    EXPECT_EQ(page->GetBox(Page::kCertificate)->GetValue(), "#PROJECTFILEDIR#\\cert.pfx");
    EXPECT_TRUE(page->GetEnableCheck()->IsEnabled());
    // Signing is off in this record, so the controls below the switch are disabled although they
    // already show the stored texts.
    EXPECT_FALSE(page->GetToolList()->IsEnabled());
    for (size_t field = 0; field < Page::kTexts; ++field)
        EXPECT_FALSE(page->GetBox(static_cast<Page::ETextField>(field))->IsEnabled()) << field;

    page->GetEnableCheck()->SetValue(true);
    page->UpdateEnabling();
    EXPECT_TRUE(page->GetToolList()->IsEnabled());
    EXPECT_TRUE(page->GetBrowseButton(Page::kCertificate)->IsEnabled());
    EXPECT_FALSE(page->GetBox(Page::kKey)->IsEnabled()); // a PKCS#12 file holds its key
    EXPECT_FALSE(page->GetBrowseButton(Page::kKey)->IsEnabled());
    // The second tool takes its key from a file of its own, which is why the key box opens up.
    // Selecting from code sends no event, so the enabling is refreshed by hand again.
    page->GetToolList()->SetSelection(1);
    page->UpdateEnabling();
    EXPECT_TRUE(page->GetBox(Page::kKey)->IsEnabled());
    EXPECT_TRUE(page->GetBrowseButton(Page::kKey)->IsEnabled());
    page->GetBox(Page::kKey)->ChangeValue("/keys/signing.pvk");
    page->GetBox(Page::kTimeStamp)->ChangeValue("http://timestamp.example");
    UiTest::SaveScreenshot(m_pSheet, "build_settings_code_signing");

    // The file filter depends on both the field and the tool: for the certificate the first tool
    // offers pfx files and the second spc files.
    EXPECT_NE(std::string(Page::FilterOf(Page::kCertificate, 0)).find("*.pfx"), std::string::npos);
    EXPECT_NE(std::string(Page::FilterOf(Page::kCertificate, 1)).find("*.spc"), std::string::npos);
    EXPECT_NE(std::string(Page::FilterOf(Page::kKey, 1)).find("*.key"), std::string::npos);
    EXPECT_EQ(std::string(Page::FilterOf(Page::kTool, 0)), "All Files (*)|*");

    // Until the sheet's OK saves them, the record keeps its values.
    ASSERT_TRUE(page->OnKillActive());
    // Accepting the page checks it but must not write to the record, or a later Cancel of the
    // sheet would come too late.
    EXPECT_EQ(record.GetCodeSignSetups(), original.GetCodeSignSetups());
    EXPECT_EQ(record.GetPVKFilename(), original.GetPVKFilename());
    page->SaveSettings(record);
    EXPECT_EQ(record.GetCodeSignSetups(), 1u);
    EXPECT_EQ(record.GetCodeSigningTool(), 1);
    EXPECT_EQ(record.GetPVKFilename(), "/keys/signing.pvk");
    EXPECT_EQ(record.GetTimeStampURL(), "http://timestamp.example");
    // This text was never touched on the page, so it shows that saving carries unedited fields
    // over unchanged.
    EXPECT_EQ(record.GetDescription(), "Sample Product");
    PressHelp();
    EXPECT_EQ(m_topics, std::vector<std::string>{"CODE_SIGNING"});
}
