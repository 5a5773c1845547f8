// The Project Settings sheet's update servers and session variables pages as the program
// assembles them: the values shown, Cancel leaving the project byte-identical, OK keeping the
// changes, the pages' messages, their keys and help.
#include "foundation/ui/no_frame_services.h"
#include "app/settings_sheet_pages.h"
#include "foundation/clipboard.h"
#include "project/server_file_location.h"
#include "settings/ui/gen_design_server_file_loc_pg.h"
#include "settings/ui/gen_design_session_variables_pg.h"
#include "settings/ui/update_server_settings_page.h"
#include "settings/session_variable_rules.h"
#include "settings/update_server_list_editor.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/ui/help_topic_binding.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/settings_sheet_page_factory.h"
#include "shell/ui/settings_sheet_runner.h"
#include "settings/ui/update_server_list_ctrl.h"
#include "tests/project/design_doc_fixture.h"
#include "tests/settings/ui/modal_sheet_driver.h"
#include "tests/support/ui/key_driver.h"
#include "tests/support/ui/ui_test_support.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <wx/bookctrl.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

namespace {

// Fixture for the project settings tests. SetUp gives the document two servers and known session
// variables, Run opens the sheet on a chosen page, and the test's action plays the user and
// returns the button id that ends it. The pages write to the document while the sheet is still
// open, so an action can check m_doc at once, and the checks after Run show what OK kept or Cancel
// took back. Help topics gather in m_topics and messages in m_notifier, and both are compared as
// whole lists, so an unexpected extra entry fails too.
class ProjectSettingsPagesTest : public DesignDocTest {
protected:
    void SetUp() override
    {
        DesignDocTest::SetUp();
        // The factory is reached through static calls and outlives one test. Clearing it before
        // registering keeps pages from piling up, which matters because the tests address pages by
        // index, 0 for the servers and 1 for the variables, and one test counts five.
        CSettingsSheetPageFactory::Clear();
        RegisterSettingsSheetPages();
        // Records the requested key instead of opening help, so a test can compare the topics
        // asked for, in order and with repeats.
        m_Help = [this](const std::string& key) {
            m_topics.push_back(key);
            return true;
        };
        // The scope is held in an optional so that it can begin here, once m_Help has its handler,
        // and end by reset in TearDown.
        m_HelpScope.emplace(m_Help);
        auto& servers = m_doc->ClientData().m_aServerFileLocations;
        servers.clear();
        // Location and password are built from the title: "Main" gets "host.example.com/Main/" and
        // "pw Main". Passwords that differ per server let the tests see whose password came back
        // after a paste or an edit.
        for (const auto& [title, type] : std::vector<std::pair<std::string, int32_t>>{
                 {"Main", CServerFileLocation::TypeHTTPS}, {"Backup", CServerFileLocation::TypeFTP}}) {
            auto server = std::make_unique<CServerFileLocation>();
            server->m_strTitle = title;
            server->m_nLocationType = type;
            server->m_strLocation = "host.example.com/" + title + "/";
            server->m_strPassword = "pw " + title;
            servers.push_back(std::move(server));
        }
        CSessionVarList& vars = m_doc->SessionVars();
        // The type number decides where the page shows a variable: 1 puts it under Product
        // Information, 10 under Custom, and 2 in neither. The type of %ProductName% is also set on
        // the variable itself, so it is 1 even if the document already had a variable of that
        // name.
        vars.SetVar("%ProductName%", "Widget", 1);
        vars.Find("%ProductName%")->m_nType = 1;
        vars.SetVar("%Custom%", "first", 10);
        vars.SetVar("%Hidden%", "two", 2);
        // The lines above changed the document directly. With the flag cleared last, IsModified
        // after a run tells what the sheet did and not what the set-up did.
        m_doc->SetModifiedFlag(false);
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is withdrawn first, while the members it writes
        // to still exist.
        m_HelpScope.reset();
        CSettingsSheetPageFactory::Clear();
        DesignDocTest::TearDown();
        // wxWidgets puts some work off to the event loop, such as deleting a top-level window
        // after Destroy. Running the queue here keeps that work from spilling into the next test.
        UiTest::WaitForQueuedEvents();
    }

    // Saves the project and returns the bytes of the written file. Comparing two results is how
    // the Cancel tests cover the whole project, including fields that no check names. A failed
    // save is reported here, so two empty strings cannot pass unnoticed as equal.
    std::string Save(const std::string& name)
    {
        const std::string path = P(name);
        EXPECT_TRUE(m_doc->SaveProject(path, false));
        // Binary mode keeps line ends untranslated, so the comparison is of the bytes on disk.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Runs the sheet on the page; the action gets it shown and gives the answer.
    bool Run(int startPage, const std::function<int(CQMResizePropSheet&)>& action)
    {
        // Takes the place of the modal loop: the sheet is shown without blocking, the action runs
        // straight through, and its return value becomes the sheet's answer. An action can
        // therefore use ordinary checks between its steps instead of timers.
        const CSettingsSheetRunner::ModalRunner runner = [&action](CQMResizePropSheet& sheet) {
            sheet.InitDialog();
            sheet.Show();
            // A window becomes active some time after Show, when the window manager answers.
            // Setting the focus or pressing keys before that could miss the sheet.
            EXPECT_TRUE(UiTest::WaitUntilActive(&sheet)) << "the sheet placed and active";
            const int answer = action(sheet);
            sheet.Hide();
            return answer;
        };
        // The scope is declared after the runner it refers to, so it ends first, and the
        // replacement lasts for this call alone.
        const ScopedService<const CSettingsSheetRunner::ModalRunner> runnerScope(runner);
        CNoFrameServices noFrame;
        // A null parent and CNoFrameServices let the sheet run without a main frame. The tests
        // expect true when the action answered wxID_OK and false for wxID_CANCEL.
        return CSettingsSheetRunner::Run(nullptr, *m_doc, noFrame, ESettingsSheet::kProjectSettings, startPage);
    }

    // Returns null when the page at the index is of another class, so the index and the template
    // argument have to be changed together if the order of the pages changes.
    template <class Page> static Page* PageOf(CQMResizePropSheet& sheet, size_t index)
    {
        return dynamic_cast<Page*>(sheet.GetBookCtrl()->GetPage(index));
    }

    // Makes the given rows the whole selection by first dropping the old one; an empty vector
    // would leave nothing selected. The tests that read button states call UpdateButtons
    // themselves afterwards.
    static void Select(CUpdateServerListCtrl* list, std::vector<long> rows)
    {
        list->DeselectAll();
        for (long row : rows)
            list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    // Reads the titles from the document and not from the list control, so a check made while the
    // sheet is open shows that a command has already reached the project, and in which order the
    // servers stand.
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (const auto& server : m_doc->ClientData().m_aServerFileLocations)
            titles.push_back(server->m_strTitle);
        return titles;
    }

    // Stands in for the system clipboard, so cut and paste neither read nor overwrite what the
    // desktop holds. It is declared before its scope and so outlives it.
    CMemoryClipboard m_clipboard;
    ScopedService<IClipboard> m_clipboardScope{m_clipboard};
    std::vector<std::string> m_topics;
    CHelpTopicBinding::Handler m_Help;
    std::optional<ScopedService<const CHelpTopicBinding::Handler>> m_HelpScope;
};

} // namespace

// Takes the page through adding, moving, cutting, pasting, deleting and undoing within one sheet,
// then cancels. The checks build on each other: each list of titles is the starting point of the
// next command, so a step put in between changes the expectations after it.
TEST_F(ProjectSettingsPagesTest, ServersPageShowsTheListAndCancelRestoresTheProject)
{
    using namespace MainFrameCommand;
    const std::string before = Save("before.rv2");
    EXPECT_FALSE(Run(0, [&](CQMResizePropSheet& sheet) {
        wxBookCtrlBase* book = sheet.GetBookCtrl();
        // Without both pages the checks below have nothing to work on, so the action leaves early.
        // The test still fails, because Help has not been pressed and the topic list compared
        // after the run stays empty.
        if (book->GetPageCount() < 2)
            return int(wxID_CANCEL);
        EXPECT_EQ(book->GetPageText(0), "Ravolin Servers");
        EXPECT_EQ(book->GetPageText(1), "Session Variables");
        EXPECT_EQ(book->GetSelection(), 0);
        EXPECT_EQ(sheet.GetCurrentHelpTopic(), "RAVOLIN_SERVERS");
        SheetDriver::Press(sheet, wxID_HELP);
        auto* page = PageOf<CGenDesignServerFileLocPg>(sheet, 0);
        CUpdateServerListCtrl* list = page->GetList();
        EXPECT_EQ(list->GetItemCount(), 2);
        EXPECT_EQ(list->GetItemText(0, 0), "Main");
        EXPECT_EQ(list->GetItemText(0, 1), "host.example.com/Main/");
        EXPECT_EQ(list->GetItemText(0, 2), "HTTPS");
        EXPECT_EQ(list->GetItemText(1, 2), "FTP");
        EXPECT_EQ(list->GetColumnWidth(0), 127);
        EXPECT_EQ(list->GetColumnWidth(1), 321);
        EXPECT_EQ(list->GetColumnWidth(2), 69);
        // Nothing is selected yet, so there is no server to edit, and no command has run, so there
        // is nothing to undo.
        EXPECT_FALSE(page->GetEditButton()->IsEnabled());
        EXPECT_FALSE(page->IsCommandEnabled(kEditUndo));
        UiTest::SaveScreenshot(&sheet, "project_settings_servers");

        // Add an HTTP server: the sheet proposes a title and port 80; OK appends it.
        page->m_runSheet = [](CQMResizePropSheet& editor) {
            // The editor is a second sheet with a loop of its own. m_runSheet lets the test answer
            // it, here by pressing OK on the proposed values unchanged.
            return SheetDriver::RunModal<CQMResizePropSheet>(editor, [](CQMResizePropSheet& shown) {
                auto* settings = dynamic_cast<CUpdateServerSettingsPage*>(shown.GetBookCtrl()->GetPage(0));
                EXPECT_EQ(shown.GetTitle(), "Ravolin Server (HTTP)");
                EXPECT_EQ(settings->GetNameBox()->GetValue(), "Ravolin Server 1");
                EXPECT_EQ(settings->GetLocationBox()->GetValue(), CUpdateServerListEditor::kPlaceholderWebFolder);
                SheetDriver::Press(shown, wxID_OK);
            });
        };
        // AddServer returns after the nested sheet has closed. The new server is the last in the
        // document, which is why back() finds it on the next check of the port.
        EXPECT_TRUE(page->AddServer(CServerFileLocation::TypeHTTP));
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Main", "Backup", "Ravolin Server 1"}));
        EXPECT_EQ(m_doc->ClientData().m_aServerFileLocations.back()->m_nPort, 80);
        EXPECT_EQ(list->GetItemCount(), 3);

        // Remove asks nothing; moves and undo follow the buttons.
        Select(list, {0});
        // Row 0 of three is selected alone: it can be edited and moved down, but there is no row
        // above it to move to.
        page->UpdateButtons();
        EXPECT_TRUE(page->GetEditButton()->IsEnabled());
        EXPECT_FALSE(page->GetMoveUpButton()->IsEnabled());
        EXPECT_TRUE(page->GetMoveDownButton()->IsEnabled());
        page->RunCommand(kListMoveDown);
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Backup", "Main", "Ravolin Server 1"}));
        // The selection follows the moved server from row 0 to row 1. The Cut that comes next
        // depends on this: it takes "Main" and not "Backup", which now stands in row 0.
        EXPECT_EQ(list->GetSelectedRows(), std::vector<size_t>{1});
        page->RunCommand(kEditCut);
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Backup", "Ravolin Server 1"}));
        page->RunCommand(kEditPaste);
        page->RunCommand(kEditPaste);
        // The cut freed the name, so the first paste brings back "Main" as it was. The second
        // finds "Main" taken and becomes "Main 1", because titles in the list are kept apart.
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Backup", "Ravolin Server 1", "Main", "Main 1"}));
        // The passwords stay off the system clipboard; the paste in the program gets them back.
        EXPECT_EQ(m_doc->ClientData().m_aServerFileLocations[2]->m_strPassword, "pw Main");
        EXPECT_EQ(m_doc->ClientData().m_aServerFileLocations[3]->m_strPassword, "pw Main");
        Select(list, {0, 1});
        page->UpdateButtons();
        // With two rows selected, Edit is off because it opens one server, and Move Down is off
        // although there are rows below. Remove stays on, as it takes several rows.
        EXPECT_FALSE(page->GetEditButton()->IsEnabled());
        EXPECT_FALSE(page->GetMoveDownButton()->IsEnabled());
        EXPECT_TRUE(page->GetRemoveButton()->IsEnabled());
        page->RunCommand(kEditDelete);
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Main", "Main 1"}));
        // A single undo brings both deleted servers back to their old places, so the deletion of
        // several rows counts as one step.
        page->RunCommand(kEditUndo);
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Backup", "Ravolin Server 1", "Main", "Main 1"}));
        EXPECT_EQ(list->GetItemCount(), 4);
        EXPECT_TRUE(m_notifier.m_shown.empty());
        return int(wxID_CANCEL);
    }));
    EXPECT_EQ(m_topics, (std::vector<std::string>{"RAVOLIN_SERVERS"}));
    // When Cancel was pressed the document held four servers against the two at the start. Equal
    // bytes therefore show that the sheet put the old state back, not merely that nothing had been
    // changed.
    EXPECT_EQ(Save("after.rv2"), before);
    EXPECT_FALSE(m_doc->IsModified());
}

// The sheet opens wide enough to show every tab's name whole, and keeps them whole at the
// smallest size it takes.
TEST_F(ProjectSettingsPagesTest, EveryTabShowsItsNameWhole)
{
    EXPECT_FALSE(Run(0, [&](CQMResizePropSheet& sheet) {
        // The count gives the next checks their weight: with fewer tabs than the program has,
        // their names would fit more easily.
        EXPECT_EQ(sheet.GetBookCtrl()->GetPageCount(), 5u);
        UiTest::WaitUntilPlaced(&sheet);
        // The helper returns the names of the tabs that are cut off, so an empty list means that
        // they are whole, and a failure prints the names concerned.
        EXPECT_EQ(UiTest::TabsNotShownWhole(sheet.GetBookCtrl()), std::vector<std::string>{});
        UiTest::SaveScreenshot(&sheet, "project_settings_tabs");
        sheet.SetSize(sheet.GetMinSize());
        // The window manager applies a new size some time after SetSize. Measuring the tabs
        // earlier would test the old, wider layout again, so the test waits for the size first and
        // then for the placement.
        EXPECT_TRUE(UiTest::WaitFor([&] { return sheet.GetSize() == sheet.GetMinSize(); }, std::chrono::seconds(10)));
        UiTest::WaitUntilPlaced(&sheet);
        EXPECT_EQ(UiTest::TabsNotShownWhole(sheet.GetBookCtrl()), std::vector<std::string>{});
        return int(wxID_CANCEL);
    }));
}

// Ctrl+Page Down and Ctrl+Page Up turn the sheet's tabs from the servers list and the variables
// grid, as they do from a text box.
TEST_F(ProjectSettingsPagesTest, CtrlPageKeysTurnTheTabsFromTheListAndTheGrid)
{
    EXPECT_FALSE(Run(0, [&](CQMResizePropSheet& sheet) {
        wxBookCtrlBase* book = sheet.GetBookCtrl();
        EXPECT_TRUE(UiTest::WaitUntilPlaced(&sheet));
        // Sets the focus and waits until it has arrived. The window that gets it may be an inner
        // child of the list or the grid, so the check climbs from the focused window through its
        // parents until it meets the control.
        const auto focusIn = [](wxWindow* window) {
            window->SetFocus();
            return UiTest::WaitFor([window] {
                for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent()) {
                    if (focus == window)
                        return true;
                }
                return false;
            });
        };
        CUpdateServerListCtrl* list = PageOf<CGenDesignServerFileLocPg>(sheet, 0)->GetList();
        Select(list, {0});
        EXPECT_TRUE(focusIn(list));
        // Page Down is also a list's own key for moving through rows. Row 0 was selected
        // beforehand, so the later check of the selection shows that the list did not act on the
        // key as well.
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_PAGEDOWN, wxMOD_CONTROL));
        EXPECT_TRUE(UiTest::WaitFor([book] { return book->GetSelection() == 1; }))
            << "shows page " << book->GetSelection();
        EXPECT_EQ(list->GetSelectedRows(), std::vector<size_t>{0});
        // The grid is on the page that the first key has just brought up, so this half of the test
        // depends on the tab having turned.
        EXPECT_TRUE(focusIn(PageOf<CGenDesignSessionVariablesPg>(sheet, 1)->GetGrid()));
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_PAGEUP, wxMOD_CONTROL));
        EXPECT_TRUE(UiTest::WaitFor([book] { return book->GetSelection() == 0; }))
            << "shows page " << book->GetSelection();
        return int(wxID_CANCEL);
    }));
}

// The OK counterpart of the Cancel test: a server is renamed in its editor, after one refusal, and
// the change has to be in the project when the sheet has closed.
TEST_F(ProjectSettingsPagesTest, ServersOkKeepsAnEditAndInsertOpensTheAddMenu)
{
    using namespace MainFrameCommand;
    EXPECT_TRUE(Run(0, [&](CQMResizePropSheet& sheet) {
        auto* page = PageOf<CGenDesignServerFileLocPg>(sheet, 0);
        CUpdateServerListCtrl* list = page->GetList();
        int menus = 0;
        // Takes the place of the popup menu, which would otherwise wait for a choice. It counts
        // the calls and returns wxID_NONE, meaning nothing was chosen, so the list must still have
        // its two rows afterwards.
        page->m_runAddMenu = [&](wxMenu& menu) {
            ++menus;
            EXPECT_EQ(menu.GetMenuItemCount(), 4u);
            EXPECT_EQ(menu.FindItemByPosition(1)->GetItemLabel(), "HTTP&S Server");
            EXPECT_EQ(menu.FindItemByPosition(3)->GetItemLabel(), "&LAN/Local Server");
            return int(wxID_NONE);
        };
        sheet.Raise();
        list->SetFocus();
        // The focus arrives after SetFocus returns and may rest in the list's inner window, so the
        // list itself and a direct child of it both count.
        EXPECT_TRUE(UiTest::WaitFor([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && (focus == list || focus->GetParent() == list);
        }));
        // Sent as a key press and not through RunCommand, so the way from the key to the menu is
        // part of the test.
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_INSERT));
        EXPECT_TRUE(UiTest::WaitFor([&] { return menus == 1; }));
        EXPECT_EQ(list->GetItemCount(), 2);

        // Edit the FTP server by double click's command; OK of its sheet keeps the change.
        Select(list, {1});
        page->m_runSheet = [](CQMResizePropSheet& editor) {
            // The first OK is refused: "main" differs from the server "Main" in case alone, which
            // counts as the same name here, and the editor stays open. The second OK, with
            // "Mirror", closes it. One lambda can press both because the refused press returns to
            // it.
            return SheetDriver::RunModal<CQMResizePropSheet>(editor, [](CQMResizePropSheet& shown) {
                auto* settings = dynamic_cast<CUpdateServerSettingsPage*>(shown.GetBookCtrl()->GetPage(0));
                EXPECT_EQ(settings->GetNameBox()->GetValue(), "Backup");
                settings->GetNameBox()->SetValue("main"); // another server's name
                SheetDriver::Press(shown, wxID_OK);
                settings->GetNameBox()->SetValue("Mirror");
                SheetDriver::Press(shown, wxID_OK);
            });
        };
        page->RunCommand(kListProperties);
        EXPECT_EQ(list->GetItemText(1, 0), "Mirror");
        EXPECT_TRUE(page->IsCommandEnabled(kEditUndo));
        return int(wxID_OK);
    }));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Main", "Mirror"}));
    // The test changed nothing but the name in the editor, so the password must have come through
    // the edit untouched.
    EXPECT_EQ(m_doc->ClientData().m_aServerFileLocations[1]->m_strPassword, "pw Backup");
    EXPECT_EQ(m_notifier.m_shown, (std::vector<std::string>{"Notice: The server name \"main\" already exists."}));
    EXPECT_TRUE(m_doc->IsModified());
}

// Checks where each kind of variable is shown, then which changes the page refuses, and last that
// an accepted edit, an addition and a removal are all undone by Cancel.
TEST_F(ProjectSettingsPagesTest, SessionVariablesShowTwoCategoriesAndRefuseWhatTheyMayNotChange)
{
    const std::string before = Save("before.rv2");
    EXPECT_FALSE(Run(1, [&](CQMResizePropSheet& sheet) {
        EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), 1);
        EXPECT_EQ(sheet.GetCurrentHelpTopic(), "SESSION_VARIABLES");
        SheetDriver::Press(sheet, wxID_HELP);
        auto* page = PageOf<CGenDesignSessionVariablesPg>(sheet, 1);
        wxPropertyGrid* grid = page->GetGrid();
        wxPGProperty* product = grid->GetPropertyByName("Product Information");
        wxPGProperty* custom = grid->GetPropertyByName("Custom");
        // The labels are gathered once for the checks of what belongs here, and their number is
        // used again further down to see that adding a variable gives exactly one more row.
        std::vector<wxString> customRows;
        for (unsigned i = 0; i < custom->GetChildCount(); ++i)
            customRows.push_back(custom->Item(i)->GetLabel());
        EXPECT_NE(std::find(customRows.begin(), customRows.end(), "%Custom%"), customRows.end());
        EXPECT_EQ(std::find(customRows.begin(), customRows.end(), "%Hidden%"), customRows.end());
        EXPECT_EQ(std::find(customRows.begin(), customRows.end(), "%ProductName%"), customRows.end());
        // %ProductName% has to be among these rows, while %Hidden%, of type 2, must be in neither
        // category. The flag gathers the result over the loop because the row's position is not
        // fixed.
        bool productShown = false;
        for (unsigned i = 0; i < product->GetChildCount(); ++i) {
            productShown = productShown || product->Item(i)->GetLabel() == "%ProductName%";
            EXPECT_NE(product->Item(i)->GetLabel(), "%Hidden%");
        }
        EXPECT_TRUE(productShown);
        UiTest::SaveScreenshot(&sheet, "project_settings_session_variables");

        // Categories and product information cannot be removed or renamed.
        grid->SelectProperty(custom);
        // The button is off for a category, yet OnRemove and OnRename are called directly all the
        // same. They have to refuse by themselves with a notice, as they can be reached in other
        // ways than the button.
        page->UpdateButtons();
        EXPECT_FALSE(page->GetRemoveButton()->IsEnabled());
        page->OnRemove();
        page->OnRename();
        wxPGProperty* name = nullptr;
        for (unsigned i = 0; i < product->GetChildCount(); ++i)
            if (product->Item(i)->GetLabel() == "%ProductName%")
                name = product->Item(i);
        grid->SelectProperty(name);
        page->OnRemove();
        page->OnRename();
        // ChangePropertyValue sends the grid's change event, unlike SetPropertyValue, so the page
        // handles it like typed input. The name of product information is fixed but its value is
        // not, and the document has the new value at once.
        grid->ChangePropertyValue(name, "Gadget");
        EXPECT_EQ(m_doc->SessionVars().Find("%ProductName%")->m_strValue, "Gadget");

        // Add through the program's dialog, answered as a person would.
        wxTheApp->CallAfter([] {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* dialog = dynamic_cast<wxDialog*>(window);
                if (dialog && dialog->IsModal() && dialog->GetTitle() == "New Session Variable")
                    SheetDriver::Press(*dialog, wxID_OK);
            }
        });
        page->OnAdd();
        const CSessionVar* added = m_doc->SessionVars().Find("%CustomVar%");
        // The dialog was accepted as proposed. Type 10 makes the new variable a custom one, which
        // is what allows its removal below.
        EXPECT_TRUE(added && added->m_strValue == "Value" && added->m_nType == 10);
        EXPECT_EQ(custom->GetChildCount(), customRows.size() + 1);
        // The test selects nothing after OnAdd. That Remove is enabled, and that OnRemove then
        // takes away %CustomVar%, shows that the page selects the row it has added.
        EXPECT_TRUE(page->GetRemoveButton()->IsEnabled());
        page->OnRemove();
        EXPECT_EQ(m_doc->SessionVars().Find("%CustomVar%"), nullptr);
        return int(wxID_CANCEL);
    }));
    // The order follows the calls: remove and rename on the category, then remove and rename on
    // %ProductName%. Changing the value, adding and removing a custom variable gave no message.
    EXPECT_EQ(m_notifier.m_shown, (std::vector<std::string>{"Notice: Categories cannot be removed.",
                                                            "Notice: Categories cannot be renamed.",
                                                            "Notice: Only custom session variables can be removed.",
                                                            "Notice: Only custom session variables can be renamed."}));
    EXPECT_EQ(m_topics, (std::vector<std::string>{"SESSION_VARIABLES"}));
    EXPECT_EQ(Save("after.rv2"), before);
}

TEST_F(ProjectSettingsPagesTest, SessionVariablesRenameKeepsNamesApartAndOkKeepsTheValues)
{
    SSessionVariableDialogs dialogs;
    // Used up from the front, one for each OnRename. The first name belongs to another variable
    // and is refused, the second is the variable's own and changes nothing, and the third differs
    // in case and is accepted.
    std::vector<std::string> answers = {"%ProductName%", "%Custom%", "%custom%"};
    dialogs.m_AskRename = [&](wxWindow*, std::string& name) {
        name = answers.front();
        answers.erase(answers.begin());
        return true;
    };
    // Name and value arrive filled with the proposals and carry the answer back. The lambda
    // replaces the name alone, and returning true stands for OK.
    dialogs.m_AskNew = [](wxWindow*, const CSessionVarList&, std::string& name, std::string& value) {
        EXPECT_EQ(name, "%CustomVar%");
        EXPECT_EQ(value, "Value");
        name = "%New%";
        return true;
    };
    EXPECT_TRUE(Run(1, [&](CQMResizePropSheet& sheet) {
        // The dialogs are handed over in the constructor, so the test builds a page of its own on
        // the same variables instead of using the sheet's. The book is its parent window and
        // deletes it with the sheet.
        auto* page =
            new CGenDesignSessionVariablesPg(sheet.GetBookCtrl(), &m_doc->SessionVars(), dialogs);
        sheet.GetBookCtrl()->AddPage(page, "Test");
        wxPropertyGrid* grid = page->GetGrid();
        page->OnAdd();
        EXPECT_NE(m_doc->SessionVars().Find("%New%"), nullptr);
        wxPGProperty* custom = grid->GetPropertyByName("Custom");
        wxPGProperty* row = nullptr;
        for (unsigned i = 0; i < custom->GetChildCount(); ++i)
            if (custom->Item(i)->GetLabel() == "%Custom%")
                row = custom->Item(i);
        grid->SelectProperty(row);
        page->UpdateButtons();
        EXPECT_TRUE(page->GetRenameButton()->IsEnabled());
        page->OnRename(); // taken by product information
        page->OnRename(); // its own name: nothing
        page->OnRename(); // another case is another name
        // The row is looked up by its new label instead of through the old pointer, which also
        // shows that the grid took over the rename.
        row = grid->GetPropertyByLabel("%custom%");
        EXPECT_NE(row, nullptr);
        if (row)
            grid->ChangePropertyValue(row, "second");
        return int(wxID_OK);
    }));
    // One message for three renames. Variable names that differ in case are different names,
    // unlike server titles, where "main" is refused beside "Main".
    EXPECT_EQ(m_notifier.m_shown, (std::vector<std::string>{"Cannot Add Item: That session variable already exists."}));
    ASSERT_NE(m_doc->SessionVars().Find("%custom%"), nullptr);
    EXPECT_EQ(m_doc->SessionVars().Find("%custom%")->m_strValue, "second");
    EXPECT_EQ(m_doc->SessionVars().Find("%Custom%"), nullptr);
    EXPECT_EQ(m_doc->SessionVars().Find("%ProductName%")->m_strValue, "Widget");
}

// A project may hold two variables of one name: the page acts on the row chosen, not on the
// first variable of its caption.
TEST_F(ProjectSettingsPagesTest, SessionVariablesActOnTheChosenOfTwoOfOneName)
{
    using Vars = std::vector<std::pair<std::string, std::string>>;
    // Pairs the page's method to call with the twins expected afterwards, so both actions go
    // through the same steps.
    struct Case {
        const char* what;
        void (CGenDesignSessionVariablesPg::*act)();
        Vars twinsAfter;
    };
    const std::vector<Case> cases = {
        {"remove the second", &CGenDesignSessionVariablesPg::OnRemove, {{"%Twin%", "one"}}},
        {"rename the second", &CGenDesignSessionVariablesPg::OnRename,
         {{"%Twin%", "one"}, {"%Renamed%", "other"}}},
    };
    SSessionVariableDialogs dialogs;
    dialogs.m_AskRename = [](wxWindow*, std::string& name) {
        EXPECT_EQ(name, "%Twin%");
        name = "%Renamed%";
        return true;
    };
    CSessionVarList& vars = m_doc->SessionVars();
    // The number of variables before the twins are added. It serves as an index as well: the first
    // twin stands at base and the second at base + 1.
    const size_t base = vars.GetVars().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sheet ends with OK, so the last round's result stays in the document. Cutting the
        // list back to base gives the next case the same start.
        vars.GetVars().resize(base);
        CSessionVariableRules::Add(vars, "%Twin%", "one");
        CSessionVariableRules::Add(vars, "%Twin%", "other");
        EXPECT_TRUE(Run(1, [&](CQMResizePropSheet& sheet) {
            auto* page = new CGenDesignSessionVariablesPg(sheet.GetBookCtrl(), &vars, dialogs);
            sheet.GetBookCtrl()->AddPage(page, "Test");
            // GetRow is given the position in the variable list, not a name, because "%Twin%"
            // would fit both rows. This picks the one whose value is "other".
            page->GetGrid()->SelectProperty(page->GetRow(base + 1));
            page->UpdateButtons();
            EXPECT_TRUE(page->GetRemoveButton()->IsEnabled());
            (page->*c.act)();
            return int(wxID_OK);
        }));
        // Collects what stands from base on, with the values, as these alone tell the twins apart.
        // After the removal one pair is left; after the rename there are two, the first unchanged.
        Vars twins;
        for (size_t i = base; i < vars.GetVars().size(); ++i)
            twins.emplace_back(vars.GetVars()[i]->m_strName, vars.GetVars()[i]->m_strValue);
        EXPECT_EQ(twins, c.twinsAfter);
        EXPECT_EQ(vars.Find("%ProductName%")->m_strValue, "Widget");
    }
    EXPECT_TRUE(m_notifier.m_shown.empty());
}

// Return on a server's row opens its editor, as a double-click does, and the settings sheet stays.
TEST_F(ProjectSettingsPagesTest, ReturnOnAServersRowOpensItsEditor)
{
    EXPECT_FALSE(Run(0, [&](CQMResizePropSheet& sheet) {
        auto* page = PageOf<CGenDesignServerFileLocPg>(sheet, 0);
        CUpdateServerListCtrl* list = page->GetList();
        std::vector<std::string> opened;
        // Notes which server the editor was opened for and cancels without showing it. InitDialog
        // is called by hand so that the boxes are filled before the name is read.
        page->m_runSheet = [&](CQMResizePropSheet& editor) {
            editor.InitDialog();
            auto* settings = dynamic_cast<CUpdateServerSettingsPage*>(editor.GetBookCtrl()->GetPage(0));
            opened.push_back(settings ? settings->GetNameBox()->GetValue().ToStdString() : "?");
            return int(wxID_CANCEL);
        };
        sheet.Raise();
        Select(list, {1});
        // A selected row is not enough: the list's keyboard acts on the focused row, so row 1 gets
        // both states before Return is pressed.
        list->SetItemState(1, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        list->SetFocus();
        EXPECT_TRUE(UiTest::WaitFor([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && (focus == list || focus->GetParent() == list);
        }));
        EXPECT_TRUE(UiTest::CKeyDriver::PressKey(WXK_RETURN));
        EXPECT_TRUE(UiTest::WaitFor([&] { return !opened.empty(); }));
        // The first opening has been seen. Running the rest of the queue gives a second opening,
        // or the closing of the sheet, the chance to happen before the checks rule them out.
        EXPECT_TRUE(UiTest::WaitForQueuedEvents());
        EXPECT_EQ(opened, std::vector<std::string>{"Backup"});
        EXPECT_TRUE(sheet.IsShown()) << "Return ended the sheet";
        return int(wxID_CANCEL);
    }));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Main", "Backup"}));
}
