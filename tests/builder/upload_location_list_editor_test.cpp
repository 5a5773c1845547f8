// The editing steps of the upload-location list pages, without a window.
#include "builder/upload_location_list_editor.h"

#include "platform/ansi_text.h"
#include "foundation/clipboard.h"
#include "foundation/object_list_model.h"

#include <gtest/gtest.h>

namespace {

using ECommand = CUploadLocationListEditor::ECommand;
using ENameCheck = CUploadLocationListEditor::ENameCheck;

// Drives CUploadLocationListEditor on a list in memory, with a memory clipboard as the clipboard
// service. Tests fill the list either with the fixture's Add, which goes past the editor, or with
// the editor's own commands, and then read m_list and the clipboard text to see what a command
// did. The members are built in the order they stand and destroyed in reverse, so the clipboard,
// the list and the model must stay above the members that are given them.
class UploadLocationListEditorTest : public ::testing::Test {
protected:
    CUploadLocation& Add(const std::string& id, int32_t method = CUploadLocation::MethodFTP,
                         const std::string& password = "")
    {
        auto location = std::make_unique<CUploadLocation>();
        location->m_strID = id;
        location->m_nUploadMethod = method;
        location->m_strPassword = password;
        m_list.push_back(std::move(location));
        // The reference stays good when the vector grows, because only the owning pointers move
        // and not the locations.
        return *m_list.back();
    }
    std::vector<std::string> Ids() const
    {
        std::vector<std::string> ids;
        for (const auto& location : m_list)
            ids.push_back(location->m_strID);
        return ids;
    }

    CMemoryClipboard m_clipboard;
    ScopedService<IClipboard> m_clipboardScope{m_clipboard};
    std::vector<std::unique_ptr<CUploadLocation>> m_list;
    CObjectListModel m_model;
    CUploadLocationListEditor m_editor{m_list, m_model};
};

TEST_F(UploadLocationListEditorTest, NewLocationsTakeTheNextNameAndThePortOfTheirKind)
{
    // NewLocation only returns a filled-in record. The list grows when that record is handed to
    // the editor's Add.
    EXPECT_EQ(m_editor.NewLocation(CUploadLocation::MethodFTP).m_strID, "Upload Location 1");
    Add("Upload Location 1");
    const CUploadLocation ftp = m_editor.NewLocation(CUploadLocation::MethodFTP);
    const CUploadLocation sftp = m_editor.NewLocation(CUploadLocation::MethodSFTP);
    const CUploadLocation copy = m_editor.NewLocation(CUploadLocation::MethodCopy);
    EXPECT_EQ(ftp.m_strID, "Upload Location 2");
    EXPECT_EQ(ftp.m_nPort, 21);
    EXPECT_EQ(sftp.m_nPort, 22);
    EXPECT_EQ(sftp.m_nUploadMethod, CUploadLocation::MethodSFTP);
    EXPECT_EQ(copy.m_nUploadMethod, CUploadLocation::MethodCopy);
    EXPECT_EQ(ftp.m_bUpload, 1u);
    EXPECT_EQ(ftp.m_nTimeout, 30);
}

TEST_F(UploadLocationListEditorTest, NameChecksOfTheEditor)
{
    Add("Alpha");
    Add("Beta");
    struct SCase {
        const char* name;
        // The name the edited record has now, or empty for a location that is not in the list yet.
        const char* entryName;
        ENameCheck expected;
    } cases[] = {
        {"", "Alpha", ENameCheck::Empty},
        {"ALPHA", "Alpha", ENameCheck::Ok},   // own name in other case
        {"Beta", "Alpha", ENameCheck::Taken}, // another's exact name
        {"BETA", "Alpha", ENameCheck::Ok},    // another's name in other case
        {"Gamma", "Alpha", ENameCheck::Ok},
        {"Alpha", "", ENameCheck::Taken},     // a new location
    };
    // Only an exact match with another record counts as taken, so "BETA" passes beside "Beta".
    // Paste is stricter: the names it gives must differ by more than case.
    for (const SCase& c : cases)
        EXPECT_EQ(m_editor.CheckName(c.name, c.entryName), c.expected) << c.name << " from " << c.entryName;
}

TEST_F(UploadLocationListEditorTest, OnlyKnownMethodsAreEditedAndTheMethodNeverChanges)
{
    // 7 is no known method, so the record has no method name, and Edit must turn it away without
    // touching it.
    Add("Odd", 7);
    Add("Sftp", CUploadLocation::MethodSFTP);
    EXPECT_FALSE(CUploadLocationListEditor::CanEdit(m_list[0].get()));
    EXPECT_EQ(m_list[0]->GetUploadMethodName(), "");
    CUploadLocation edited;
    edited.m_strID = "Changed";
    edited.m_nUploadMethod = CUploadLocation::MethodFTP;
    EXPECT_FALSE(m_editor.Edit(0, edited));
    EXPECT_EQ(m_list[0]->m_strID, "Odd");
    // Edit takes over the new name but keeps the record's own SFTP, although the edited copy says
    // FTP.
    ASSERT_TRUE(m_editor.Edit(1, edited));
    EXPECT_EQ(m_list[1]->m_strID, "Changed");
    EXPECT_EQ(m_list[1]->m_nUploadMethod, CUploadLocation::MethodSFTP);
}

TEST_F(UploadLocationListEditorTest, UndoNeedsTwoChangesAndReturnsToTheFirst)
{
    m_editor.Add(m_editor.NewLocation(CUploadLocation::MethodFTP));
    // One change leaves nothing to go back to. The earliest state undo can reach is the list after
    // the first change, not the empty list before it.
    EXPECT_FALSE(m_editor.CanUndo());
    EXPECT_FALSE(m_editor.IsEnabled(ECommand::Undo, 0));
    CUploadLocation second = m_editor.NewLocation(CUploadLocation::MethodCopy);
    // A value unlike the first record's, so that flags lost or swapped by undo and redo would show
    // below.
    second.m_bUpload = 0;
    m_editor.Add(second);
    ASSERT_TRUE(m_editor.CanUndo());
    ASSERT_TRUE(m_editor.Undo());
    EXPECT_EQ(Ids(), std::vector<std::string>{"Upload Location 1"});
    EXPECT_FALSE(m_editor.CanUndo());
    ASSERT_TRUE(m_editor.CanRedo());
    ASSERT_TRUE(m_editor.Redo());
    ASSERT_EQ(Ids(), (std::vector<std::string>{"Upload Location 1", "Upload Location 2"}));
    // The enabled flags come back with the records.
    EXPECT_EQ(m_list[0]->m_bUpload, 1u);
    EXPECT_EQ(m_list[1]->m_bUpload, 0u);
    EXPECT_FALSE(m_editor.CanRedo());
}

TEST_F(UploadLocationListEditorTest, CopiedTextHoldsNoPasswordAndNothingWithoutASelection)
{
    Add("Server", CUploadLocation::MethodFTP, "pa55-Word");
    // An empty selection is refused and leaves the clipboard without text.
    EXPECT_FALSE(m_editor.Copy({}));
    EXPECT_FALSE(GetClipboardText().size());
    ASSERT_TRUE(m_editor.Copy({0}));
    const std::string text = GetClipboardText();
    EXPECT_NE(text.find("<RV_20_UPLOAD_LOCATION_DATA>"), std::string::npos);
    EXPECT_NE(text.find("<ID>Server</ID>"), std::string::npos);
    // Neither the name of the field nor its value may appear in the text.
    EXPECT_EQ(text.find("Password"), std::string::npos);
    EXPECT_EQ(text.find("pa55"), std::string::npos);
    EXPECT_EQ(m_list[0]->m_strPassword, "pa55-Word");
}

// The passwords stay off the clipboard; a paste in the program of the locations it copied gets
// them back, a text changed since (or written elsewhere) gets none.
TEST_F(UploadLocationListEditorTest, PastedLocationsGetUniqueIdsAndTheirPasswordsBack)
{
    // The lower case gives the comparison below its point: no pasted copy may be called "Upload
    // Location 1", which differs from this name only in case.
    Add("upload location 1", CUploadLocation::MethodFTP, "first");
    Add("Server", CUploadLocation::MethodSFTP, "secret");
    ASSERT_TRUE(m_editor.Copy({0, 1}));
    // Paste is offered from the clipboard's formats; its text is read by the paste alone.
    const int reads = m_clipboard.GetReadCount();
    ASSERT_TRUE(m_editor.IsEnabled(ECommand::Paste, 0));
    EXPECT_EQ(m_clipboard.GetReadCount(), reads);
    EXPECT_EQ(m_editor.Paste(), 2u);
    EXPECT_EQ(m_clipboard.GetReadCount(), reads + 1);
    EXPECT_EQ(m_editor.Paste(), 2u);
    const std::vector<std::string> ids = Ids();
    ASSERT_EQ(ids.size(), 6u);
    for (size_t i = 0; i < ids.size(); ++i)
        for (size_t j = i + 1; j < ids.size(); ++j)
            EXPECT_FALSE(AnsiEqualNoCase(ids[i], ids[j])) << ids[i] << " and " << ids[j];
    // Two locations pasted twice make six: 0 and 1 are the originals, 2 and 4 copies of the first,
    // 3 and 5 copies of "Server". Hence an even index expects "first" and an odd one "secret".
    for (size_t i = 2; i < m_list.size(); ++i)
        EXPECT_EQ(m_list[i]->m_strPassword, i % 2 == 0 ? "first" : "secret") << i;
    EXPECT_EQ(m_list[3]->m_nUploadMethod, CUploadLocation::MethodSFTP);

    std::string changed = GetClipboardText();
    const size_t id = changed.find("<ID>Server</ID>");
    // This check is fatal because replace throws when its position is npos.
    ASSERT_NE(id, std::string::npos);
    // 15 is 4 + 6 + 5: the opening tag, "Server" and the closing tag.
    changed.replace(id, 15, "<ID>Other</ID>");
    EXPECT_EQ(m_editor.PasteText(changed), 2u);
    EXPECT_EQ(m_list.back()->m_strID, "Other");
    EXPECT_TRUE(m_list.back()->m_strPassword.empty());
}

TEST_F(UploadLocationListEditorTest, PasteNeedsTheRootWithinTheFirst72Characters)
{
    const std::string element = "<RV_20_UPLOAD_LOCATION_DATA><UploadLocation><ID>A</ID></UploadLocation>"
                                "</RV_20_UPLOAD_LOCATION_DATA>";
    CopyTextToClipboard(element, true);
    EXPECT_TRUE(CUploadLocationListEditor::CanPaste());
    // Offered for any text, the paste takes nothing from other text.
    for (const std::string& other : {std::string(72, ' ') + element, std::string("<Other/>")}) {
        CopyTextToClipboard(other, true);
        EXPECT_TRUE(m_editor.IsEnabled(ECommand::Paste, 0));
        EXPECT_EQ(m_editor.Paste(), 0u);
        EXPECT_TRUE(m_list.empty());
    }
    // The root tag is 28 characters long, so behind 40 blanks it ends at 68, within the limit.
    // Behind 72 blanks, as above, it only starts where the limit ends and is not found.
    CopyTextToClipboard(std::string(40, ' ') + element, true);
    EXPECT_EQ(m_editor.Paste(), 1u);
}

TEST_F(UploadLocationListEditorTest, CutAndRemoveTakeTheRowsAndCommandStatesFollowTheSelection)
{
    Add("A");
    Add("B");
    Add("C");
    int newSelection = -1;
    // C moves up to index 1, the place of the row that was cut, and that index comes back as the
    // new selection.
    EXPECT_EQ(m_editor.Cut({1}, &newSelection), 1u);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(newSelection, 1);
    EXPECT_NE(GetClipboardText().find("<ID>B</ID>"), std::string::npos);
    // Both row numbers refer to the list as it stands at the call, so taking out row 0 must not
    // change which row 1 means.
    EXPECT_EQ(m_editor.Remove({0, 1}, &newSelection), 2u);
    EXPECT_TRUE(m_list.empty());

    Add("D");
    Add("E");
    // The second argument is the number of selected rows. With two rows in the list, Edit is open
    // for exactly one, and SelectAll closes once both are selected.
    EXPECT_TRUE(m_editor.IsEnabled(ECommand::Add, 0));
    EXPECT_FALSE(m_editor.IsEnabled(ECommand::Edit, 0));
    EXPECT_TRUE(m_editor.IsEnabled(ECommand::Edit, 1));
    EXPECT_FALSE(m_editor.IsEnabled(ECommand::Edit, 2));
    EXPECT_FALSE(m_editor.IsEnabled(ECommand::Remove, 0));
    EXPECT_TRUE(m_editor.IsEnabled(ECommand::Copy, 2));
    EXPECT_TRUE(m_editor.IsEnabled(ECommand::SelectAll, 1));
    EXPECT_FALSE(m_editor.IsEnabled(ECommand::SelectAll, 2));
}

} // namespace
