// The window-free rules of the update servers page, its editors and the session variables page.
#include "foundation/clipboard.h"
#include "project/server_file_location.h"
#include "screens/session_var_list.h"
#include "settings/list_button_state.h"
#include "settings/session_variable_rules.h"
#include "settings/update_server_list_editor.h"
#include "settings/update_server_settings_check.h"
#include "foundation/main_frame_command_ids.h"
#include "foundation/object_list_model.h"

#include "tests/support/recording_notifier.h"

#include <gtest/gtest.h>

using namespace MainFrameCommand;

namespace {

std::unique_ptr<CServerFileLocation> Server(const std::string& title, int32_t type = CServerFileLocation::TypeHTTP)
{
    auto server = std::make_unique<CServerFileLocation>();
    server->m_strTitle = title;
    server->m_nLocationType = type;
    server->m_strLocation = "www.example.com/" + title + "/";
    server->m_strUserName = "user";
    server->m_strPassword = "secret " + title;
    return server;
}

// Takes copies of the titles in list order, so one comparison checks count, order and identity
// together, and a result kept by a test stays as it was when the list changes afterwards.
std::vector<std::string> TitlesOf(const std::vector<std::unique_ptr<CServerFileLocation>>& list)
{
    std::vector<std::string> titles;
    for (const auto& server : list)
        titles.push_back(server->m_strTitle);
    return titles;
}

// Gives each test three servers and a clipboard held in memory. The editor is left to the tests:
// it works directly on m_list, so a test that wants another opening list changes m_list first and
// builds the editor over it afterwards, because the state at that point is the oldest one Undo
// returns to.
class UpdateServerListEditorTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* title : {"Main", "Backup", "Mirror"})
            m_list.push_back(Server(title));
    }

    CMemoryClipboard m_clipboard;
    // Declared after m_clipboard because it is initialised from it. Members are destroyed in
    // reverse order, so the registration ends while the clipboard still exists.
    ScopedService<IClipboard> m_clipboardScope{m_clipboard};
    std::vector<std::unique_ptr<CServerFileLocation>> m_list;
    CObjectListModel m_model;
};

} // namespace

TEST(ListButtonState, FollowsRowsSelectionAndFirstSelectedRow)
{
    // Each row gives the row count, the selected rows and the five expected states. Select All is
    // on while fewer rows are selected than exist: 3 rows with 2 selected give true, 1 of 1 and 0
    // of 0 give false.
    const struct {
        size_t m_nRows;
        std::vector<size_t> m_aSelected;
        bool m_bEdit, m_bRemove, m_bUp, m_bDown, m_bSelectAll;
    } cases[] = {
        {0, {}, false, false, false, false, false},
        {3, {}, false, false, false, false, true},
        {1, {0}, true, true, false, false, false},
        {3, {0}, true, true, false, true, true},
        {3, {1}, true, true, true, true, true},
        {3, {2}, true, true, true, false, true},
        {3, {2, 1}, false, true, false, false, true}, // several: no edit, no move
        {3, {0, 1, 2}, false, true, false, false, false},
    };
    for (const auto& c : cases) {
        // With 3 rows, row 0 can move down but not up, row 2 up but not down, and row 1 both ways.
        // The one row of a one-row list is first and last at once, so neither move is offered.
        const CListButtonState state = CListButtonState::Of(c.m_nRows, c.m_aSelected);
        // Many rows run through the same five checks, so the trace tells which one failed.
        SCOPED_TRACE(testing::Message() << c.m_nRows << " rows, " << c.m_aSelected.size() << " selected");
        EXPECT_EQ(state.m_bEdit, c.m_bEdit);
        EXPECT_EQ(state.m_bRemove, c.m_bRemove);
        EXPECT_EQ(state.m_bMoveUp, c.m_bUp);
        EXPECT_EQ(state.m_bMoveDown, c.m_bDown);
        EXPECT_EQ(state.m_bSelectAll, c.m_bSelectAll);
    }
}

TEST_F(UpdateServerListEditorTest, ProposedTitlesCountUpIgnoringCase)
{
    // Emptied before the editor is built, so that the numbering starts from a list without any
    // title.
    m_list.clear();
    CUpdateServerListEditor editor(m_list, m_model);
    EXPECT_EQ(editor.GetUniqueServerTitle(), "Ravolin Server 1");
    m_list.push_back(Server("Ravolin Server 1"));
    m_list.push_back(Server("ravolin server 2"));
    // Number 1 is taken, and "ravolin server 2" takes number 2 although its case differs, so 3 is
    // the first one free.
    EXPECT_EQ(editor.GetUniqueServerTitle(), "Ravolin Server 3");
    // NewServer uses the same proposal and hands back a record without adding it: the list still
    // holds two servers, so the number is 3 again.
    EXPECT_EQ(editor.NewServer(CServerFileLocation::TypeLAN).m_strTitle, "Ravolin Server 3");
}

TEST_F(UpdateServerListEditorTest, NewServersStartWithTheirKindsDefaults)
{
    CUpdateServerListEditor editor(m_list, m_model);
    // The kind decides location, user, password and port. HTTP and HTTPS differ in the port alone,
    // and a LAN folder starts with blank texts and port 0.
    const struct {
        int32_t m_nType;
        const char* m_pszLocation;
        const char* m_pszUser;
        const char* m_pszPassword;
        int32_t m_nPort;
    } cases[] = {
        {CServerFileLocation::TypeHTTP, "www.example.com/ravolin/", "username", "", 80},
        {CServerFileLocation::TypeHTTPS, "www.example.com/ravolin/", "username", "", 443},
        {CServerFileLocation::TypeFTP, "ftp.example.com/ravolin/", "anonymous", "pluto@", 21},
        {CServerFileLocation::TypeLAN, "", "", "", 0},
    };
    for (const auto& c : cases) {
        const CServerFileLocation server = editor.NewServer(c.m_nType);
        SCOPED_TRACE(c.m_nType);
        EXPECT_EQ(server.m_nLocationType, c.m_nType);
        EXPECT_EQ(server.m_strLocation, c.m_pszLocation);
        EXPECT_EQ(server.m_strUserName, c.m_pszUser);
        EXPECT_EQ(server.m_strPassword, c.m_pszPassword);
        EXPECT_EQ(server.m_nPort, c.m_nPort);
        // Timeout, passive mode and authentication stand outside the table because their defaults
        // are the same for all four kinds.
        EXPECT_EQ(server.m_nTimeout, 30);
        EXPECT_EQ(server.m_bUsePassiveMode, 1u);
        EXPECT_EQ(server.m_bUseHTTPAuthentication, 0u);
    }
}

// The passwords stay off the clipboard; a paste in the program of the servers it copied gets them
// back.
TEST_F(UpdateServerListEditorTest, CopiedTextHoldsNoPasswordAndTwoPastesGetDistinctTitlesAndThePasswords)
{
    CUpdateServerListEditor editor(m_list, m_model);
    EXPECT_TRUE(editor.CopyText({}).empty());
    // The rows are given in reverse, so the order check below shows that the text follows the list
    // and not the selection. The assertion stops the test here on failure, since the next line
    // dereferences the clipboard's optional text.
    ASSERT_TRUE(editor.Copy({2, 0}));
    const std::string text = *m_clipboard.GetText();
    // Looks for the element's name as well as the value: a copied record must not even carry an
    // empty password field.
    EXPECT_EQ(text.find("Password"), std::string::npos);
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_LT(text.find("Main"), text.find("Mirror")); // list order
    // Paste is offered from the clipboard's formats; its text is read by the paste alone.
    const int reads = m_clipboard.GetReadCount();
    EXPECT_TRUE(editor.IsEnabled(kEditPaste, {}));
    EXPECT_EQ(m_clipboard.GetReadCount(), reads);

    EXPECT_EQ(editor.Paste(), 2u);
    EXPECT_EQ(m_clipboard.GetReadCount(), reads + 1);
    EXPECT_EQ(editor.Paste(), 2u);
    // Both pastes read the same text, which still says "Main" and "Mirror". The first finds those
    // titles taken and appends "Main 1" and "Mirror 1" as rows 3 and 4; the second finds these
    // taken too and goes on to 2, as rows 5 and 6.
    EXPECT_EQ(TitlesOf(m_list), (std::vector<std::string>{"Main", "Backup", "Mirror", "Main 1", "Mirror 1",
                                                          "Main 2", "Mirror 2"}));
    EXPECT_EQ(m_list[3]->m_strPassword, "secret Main");
    // Row 6 comes from the second paste, so the passwords kept at the copy are not used up by the
    // first one.
    EXPECT_EQ(m_list[6]->m_strPassword, "secret Mirror");
    EXPECT_EQ(m_list[3]->m_strUserName, "user");
    EXPECT_EQ(m_list[3]->m_strLocation, "www.example.com/Main/");

    // Titles pasted together stay apart from each other too, ignoring case.
    CXmlDocument doc;
    // Builds a clipboard text by hand: the root element first, then one record under it for each
    // SaveXML call.
    doc.AddElement(CUpdateServerListEditor::kClipboardRoot);
    Server("Spare")->SaveXML(doc);
    Server("SPARE")->SaveXML(doc);
    EXPECT_EQ(editor.PasteText(doc.GetDocumentText()), 2u);
    EXPECT_EQ(m_list[7]->m_strTitle, "Spare");
    // "Spare" is free and stays as it is. "SPARE" then meets the record pasted just before it, so
    // it gets a number but keeps its own case.
    EXPECT_EQ(m_list[8]->m_strTitle, "SPARE 1");
}

TEST_F(UpdateServerListEditorTest, APasteThatDoesNotReadChangesNothingAndTakesNoSnapshot)
{
    CUpdateServerListEditor editor(m_list, m_model);
    const std::string root = CUpdateServerListEditor::kClipboardRoot;
    // Four ways to fail: no text, text that is not XML, well-formed XML under another root, and
    // the right root with its elements left open. The last shows that a matching root alone is not
    // enough.
    for (const std::string& text : {std::string(), std::string("not xml <"), std::string("<Other><ServerFileLocation/></Other>"),
                                    "<" + root + "><ServerFileLocation>"}) {
        EXPECT_EQ(editor.PasteText(text), 0u) << text;
        EXPECT_EQ(m_list.size(), 3u);
        // A snapshot here would leave the user an undo step that changes nothing.
        EXPECT_FALSE(editor.CanUndo()) << text;
    }
    // Paste is offered for any text; the paste takes records only when the root's start tag
    // begins within the first 72 characters.
    const std::string one = editor.CopyText({0});
    // With 72 blanks in front, the copied text begins at the 73rd character, just past the limit.
    // With the 40 blanks used further down, the root's tag begins inside it and the same record is
    // taken.
    m_clipboard.SetText(std::string(72, ' ') + one, true);
    // The command is offered although the paste below takes nothing: CanPaste does not look into
    // the text.
    EXPECT_TRUE(CUpdateServerListEditor::CanPaste());
    EXPECT_EQ(editor.Paste(), 0u);
    EXPECT_EQ(m_list.size(), 3u);
    m_clipboard.SetText(std::string(40, ' ') + one, true);
    EXPECT_EQ(editor.Paste(), 1u);
    EXPECT_EQ(m_list.size(), 4u);
}

TEST_F(UpdateServerListEditorTest, UndoAndRedoWalkAddEditMoveAndRemove)
{
    CUpdateServerListEditor editor(m_list, m_model);
    EXPECT_FALSE(editor.IsEnabled(kEditUndo, {}));
    EXPECT_FALSE(editor.IsEnabled(kEditRedo, {}));

    editor.Add(editor.NewServer(CServerFileLocation::TypeFTP));
    // The record is changed in place first and Edited is called after it. That call makes the
    // change an undo step of its own, which the walk back below relies on.
    m_list[0]->m_strTitle = "Primary";
    editor.Edited();
    EXPECT_EQ(editor.MoveUp({0}), -1); // the first row stays: no snapshot
    // A move returns the row's new index, here 1, or -1 when nothing moved. Two selected rows, as
    // in the next call, are not moved.
    EXPECT_EQ(editor.MoveDown({0}), 1);
    EXPECT_EQ(editor.MoveDown({0, 1}), -1);
    int selection = -1;
    EXPECT_EQ(editor.Remove({2}, &selection), 1u);
    // An empty selection removes nothing and takes no snapshot.
    EXPECT_EQ(editor.Remove({}, &selection), 0u);
    const std::vector<std::string> last = TitlesOf(m_list);
    EXPECT_EQ(last, (std::vector<std::string>{"Backup", "Primary", "Ravolin Server 1"}));

    // The states Undo passes through, newest first. Add, edit, move and removal make four steps;
    // the two refused moves and the empty removal make none, so exactly four calls of Undo
    // succeed.
    const std::vector<std::vector<std::string>> states = {
        {"Backup", "Primary", "Mirror", "Ravolin Server 1"},
        {"Primary", "Backup", "Mirror", "Ravolin Server 1"},
        {"Main", "Backup", "Mirror", "Ravolin Server 1"},
        {"Main", "Backup", "Mirror"},
    };
    for (const auto& state : states) {
        ASSERT_TRUE(editor.Undo());
        EXPECT_EQ(TitlesOf(m_list), state);
    }
    EXPECT_FALSE(editor.Undo()); // the opening state is the oldest
    // Undo restores whole records, not just the titles compared above.
    EXPECT_EQ(m_list[0]->m_strPassword, "secret Main");
    // The last entry of the table is the opening state, which is already on show, so the walk
    // starts one entry further. It ends at the state before the removal; the Redo after the loop
    // brings back the removal itself, whose result is in "last".
    for (auto it = states.rbegin() + 1; it != states.rend(); ++it) {
        ASSERT_TRUE(editor.Redo());
        EXPECT_EQ(TitlesOf(m_list), *it);
    }
    ASSERT_TRUE(editor.Redo());
    EXPECT_EQ(TitlesOf(m_list), last);
    EXPECT_FALSE(editor.Redo());
}

TEST_F(UpdateServerListEditorTest, CommandsNeedTheirSelection)
{
    // With neither rows nor history, each command in the loop lacks what it works on. Adding needs
    // no selection and stays enabled.
    m_list.clear();
    CUpdateServerListEditor editor(m_list, m_model);
    for (int command : {kListProperties, kEditDelete, kEditCut, kEditCopy, kListMoveUp, kListMoveDown, kEditPaste,
                        kEditSelectAll, kEditUndo, kEditRedo, kFileOpen})
        EXPECT_FALSE(editor.IsEnabled(command, {})) << command;
    EXPECT_TRUE(editor.IsEnabled(kListAdd, {}));
    int selection = 0;
    EXPECT_EQ(editor.Cut({}, &selection), 0u);
    // A Cut of nothing must not touch the clipboard, or it would replace what the user copied
    // earlier.
    EXPECT_FALSE(m_clipboard.GetText().has_value());
}

// A server whose record holds a character no XML file can hold (read from a file) is not copied
// without it: the message names it, and a Cut keeps the server.
TEST_F(UpdateServerListEditorTest, ACutOfARowThatCannotBeCopiedWholeKeepsIt)
{
    CRecordingNotifier notifier;
    // Puts the recording notifier in place before the editor is used, so the error message lands
    // in m_shownMessages, where the test can read it.
    const ScopedService<INotifier> notifierScope(notifier);
    // A form feed, U+000C, is outside the characters XML 1.0 allows, even as a character
    // reference.
    m_list[1]->m_strLocation = "www.example.com/\f/";
    CUpdateServerListEditor editor(m_list, m_model);
    int selection = 0;
    // Cut removes rows after a successful copy. The copy fails here, so 0 rows go and the
    // clipboard stays without text.
    EXPECT_EQ(editor.Cut({1}, &selection), 0u);
    EXPECT_EQ(TitlesOf(m_list), (std::vector<std::string>{"Main", "Backup", "Mirror"}));
    EXPECT_FALSE(m_clipboard.GetText().has_value());
    ASSERT_EQ(notifier.m_shownMessages.size(), 1u);
    EXPECT_EQ(notifier.m_shownMessages[0].caption, "Error");
    // rfind with position 0 can match at the very start alone, so a result of 0 means that the
    // message begins with this text.
    EXPECT_EQ(notifier.m_shownMessages[0].text.rfind("The character U+000C in \"", 0), 0u);
    EXPECT_NE(notifier.m_shownMessages[0].text.find("Nothing was copied."), std::string::npos);
}

TEST(UpdateServerSettingsCheck, NamesFoldersAndUniqueness)
{
    std::vector<std::unique_ptr<CServerFileLocation>> servers;
    servers.push_back(Server("Main"));
    servers.push_back(Server("Backup"));
    using R = CUpdateServerSettingsCheck::EResult;
    // m_pszInitial is the name the server had when its editing began, empty for a new one. That
    // name is left out of the search for duplicates, so "MAIN" passes for "Main" while "backup"
    // meets the other server. The name is checked before the location: with both empty the result
    // is NoName.
    const struct {
        const char* m_pszName;
        const char* m_pszLocation;
        const char* m_pszInitial;
        R m_eResult;
    } cases[] = {
        {"MAIN", "x", "Main", R::Ok},        // its own name in another case
        {"Main", "x", "Main", R::Ok},
        {"backup", "x", "Main", R::NameTaken}, // another's name in another case
        {"Backup", "x", "", R::NameTaken},   // a new server
        {"New", "x", "", R::Ok},
        {" ", " ", "", R::Ok},               // blanks pass
        {"", "x", "Main", R::NoName},
        {"", "", "Main", R::NoName},
        {"Main", "", "Main", R::NoLocation},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUpdateServerSettingsCheck::Check(c.m_pszName, c.m_pszLocation, c.m_pszInitial, servers), c.m_eResult)
            << "'" << c.m_pszName << "' from '" << c.m_pszInitial << "'";

    using Check = CUpdateServerSettingsCheck;
    EXPECT_EQ(Check::MessageOf(R::NoName, 2, ""), "Please enter a server name.");
    // For a missing location the second argument, the location type, picks the wording: 0 and 1
    // ask for a URL, 2 for an address and 3 for a path.
    EXPECT_EQ(Check::MessageOf(R::NoLocation, 0, ""), "Please enter a \"Folder URL.\"");
    EXPECT_EQ(Check::MessageOf(R::NoLocation, 1, ""), "Please enter a \"Folder URL.\"");
    EXPECT_EQ(Check::MessageOf(R::NoLocation, 2, ""), "Please enter a \"Folder address.\"");
    EXPECT_EQ(Check::MessageOf(R::NoLocation, 3, ""), "Please enter a \"Folder path.\"");
    EXPECT_EQ(Check::MessageOf(R::NameTaken, 0, "backup"), "The server name \"backup\" already exists.");
    EXPECT_EQ(Check::MessageOf(R::Ok, 0, "x"), "");
}

TEST(SessionVariableRules, CustomNamesCountEveryVariableExactly)
{
    CSessionVarList list;
    EXPECT_EQ(CSessionVariableRules::GetUniqueCustomVarName(list), "%CustomVar%");
    // The last argument is the variable's type. 10 marks a custom variable; the types 0 and 1 used
    // in these tests count as not custom.
    list.SetVar("%CustomVar%", "a", 10);
    list.SetVar("%CustomVar_1%", "b", 0); // a built-in name is taken too
    // The plain name and number 1 are taken, so the search arrives at 2. Unlike server titles,
    // names are compared with their case, so "%customvar_2%" below does not take that number.
    EXPECT_EQ(CSessionVariableRules::GetUniqueCustomVarName(list), "%CustomVar_2%");
    list.SetVar("%customvar_2%", "c", 10); // another case is another name
    EXPECT_EQ(CSessionVariableRules::GetUniqueCustomVarName(list), "%CustomVar_2%");

    CSessionVariableRules::Add(list, "%customvar%", "d");
    ASSERT_NE(list.Find("%customvar%"), nullptr);
    // Add gives the new variable the custom type by itself, which is what lets it be renamed and
    // removed later.
    EXPECT_EQ(list.Find("%customvar%")->m_nType, 10);
    EXPECT_EQ(list.Find("%CustomVar%")->m_strValue, "a");
}

TEST(SessionVariableRules, OnlyCustomVariablesAreRenamedOrRemoved)
{
    CSessionVarList list;
    list.SetVar("%ProductName%", "Product", 1);
    list.SetVar("%Built%", "b", 0);
    list.SetVar("%Custom%", "c", 10);
    list.SetVar("%Other%", "o", 10);
    using E = CSessionVariableRules::EChange;
    // The list holds places 0 to 3, so 4 is past its end and stands for a row that is no variable.
    EXPECT_EQ(CSessionVariableRules::CanChange(list, 4), E::NotAVariable); // a category's row
    EXPECT_EQ(CSessionVariableRules::CanChange(list, 0), E::NotCustom);
    EXPECT_EQ(CSessionVariableRules::CanChange(list, 1), E::NotCustom); // built-in
    EXPECT_EQ(CSessionVariableRules::CanChange(list, 2), E::Ok);
    EXPECT_EQ(CSessionVariableRules::RemoveMessage(E::NotAVariable), "Categories cannot be removed.");
    EXPECT_EQ(CSessionVariableRules::RemoveMessage(E::NotCustom), "Only custom session variables can be removed.");
    EXPECT_EQ(CSessionVariableRules::RenameMessage(E::NotAVariable), "Categories cannot be renamed.");
    EXPECT_EQ(CSessionVariableRules::RenameMessage(E::NotCustom), "Only custom session variables can be renamed.");

    using R = CSessionVariableRules::ERename;
    EXPECT_EQ(CSessionVariableRules::Rename(list, 2, "%Custom%"), R::Unchanged);
    EXPECT_EQ(CSessionVariableRules::Rename(list, 2, "%Other%"), R::Taken);
    // The name of a built-in variable is as unavailable as that of a custom one.
    EXPECT_EQ(CSessionVariableRules::Rename(list, 2, "%Built%"), R::Taken);
    EXPECT_EQ(CSessionVariableRules::Rename(list, 0, "%Name%"), R::NotAllowed);
    // "%OTHER%" differs from "%Other%" in case and is therefore free. The rename keeps the value
    // "c", and the old name is no longer found.
    EXPECT_EQ(CSessionVariableRules::Rename(list, 2, "%OTHER%"), R::Renamed);
    EXPECT_EQ(list.Find("%OTHER%")->m_strValue, "c");
    EXPECT_EQ(list.Find("%Custom%"), nullptr);

    EXPECT_FALSE(CSessionVariableRules::Remove(list, 0));
    EXPECT_FALSE(CSessionVariableRules::Remove(list, 4));
    EXPECT_TRUE(CSessionVariableRules::Remove(list, 2));
    // Of the three removals only the one at the custom variable's place took effect, so four
    // variables became three.
    EXPECT_EQ(list.GetVars().size(), 3u);
    EXPECT_EQ(list.Find("%OTHER%"), nullptr);
    EXPECT_NE(list.Find("%ProductName%"), nullptr);
}

// Names may repeat in a project file: the rules act on the variable at the place given, never on
// the first of its name.
TEST(SessionVariableRules, TwoVariablesOfOneNameAreToldApartByPlace)
{
    CSessionVarList list;
    // Add does not merge equal names: the three calls make three entries at places 0, 1 and 2.
    CSessionVariableRules::Add(list, "%Twin%", "first");
    CSessionVariableRules::Add(list, "%Twin%", "second");
    CSessionVariableRules::Add(list, "%Twin%", "third");
    EXPECT_EQ(CSessionVariableRules::Rename(list, 1, "%Renamed%"), CSessionVariableRules::ERename::Renamed);
    EXPECT_EQ(list.GetVars()[0]->m_strName, "%Twin%");
    EXPECT_EQ(list.Find("%Renamed%")->m_strValue, "second");
    // Place 2 holds "third". A removal by name would have found "first", which also carries the
    // name "%Twin%".
    EXPECT_TRUE(CSessionVariableRules::Remove(list, 2));
    ASSERT_EQ(list.GetVars().size(), 2u);
    EXPECT_EQ(list.GetVars()[0]->m_strValue, "first");
    EXPECT_EQ(list.GetVars()[1]->m_strValue, "second");
}
