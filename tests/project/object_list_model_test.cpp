/*
 * Exercises a list model that works on a vector owned elsewhere, along with the texts shown in its
 * cells. The fixture binds five servers titled A to E, so the order after a removal, move or undo
 * can be read as one string such as ABDE. Rows are addressed by index, and edits made through the
 * model change the bound vector itself. The tests without the fixture check cell texts, column
 * widths and the count of include files by name.
 */
#include "foundation/object_list_model.h"
#include "project/record_list_cell_text.h"

#include "foundation/app_context.h"
#include "project/global_include_lua_file.h"
#include "project/server_file_location.h"
#include "screens/vyx_language_map.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>


namespace {

class ObjectListModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* title : {"A", "B", "C", "D", "E"}) {
            auto server = std::make_unique<CServerFileLocation>();
            server->m_strTitle = title;
            m_list.push_back(std::move(server));
        }
        m_model.Bind(m_list);
    }

    std::string Titles() const
    {
        std::string titles;
        for (size_t row = 0; row < m_model.GetCount(); ++row)
            titles += RecordListCellText::UpdateServer(m_model.GetObject(row), 0);
        return titles;
    }

    // The records live here and the model is only bound to them; declared first, the vector
    // outlives the model.
    std::vector<std::unique_ptr<CServerFileLocation>> m_list;
    CObjectListModel m_model;
};

// A CR LF pair turns into one blank, a lone CR or LF stays. A text of 255 characters passes
// unchanged; one of 300 is cut to 252 plus three dots, again 255.
TEST(ObjectListCellText, CrLfBecomesBlankAndLongTextsEndInDots)
{
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {"a\r\nb", "a b"},
        {"a\rb\nc", "a\rb\nc"},
        {"\r\n\r\n", "  "},
        {std::string(255, 'x'), std::string(255, 'x')},
        {std::string(300, 'x'), std::string(252, 'x') + "..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CObjectListModel::FormatCellText(c.text), c.shown) << c.text.size();
}

// The selection goes to the first removed index if a row is still there: taking out B and C leaves
// D at 1. Taking out D and E leaves nothing at 3, so it falls back to 2, and an emptied list gives
// -1.
TEST_F(ObjectListModelTest, RemovingRowsSelectsTheNextOrLastRow)
{
    struct Case {
        std::vector<size_t> selected;
        std::string left;
        int selection;
        size_t removed;
    } cases[] = {
        {{1, 2}, "ADE", 1, 2},
        {{3, 4}, "ABC", 2, 2},
        {{}, "ABCDE", 0, 0},
        {{0, 1, 2, 3, 4}, "", -1, 5},
    };
    for (const Case& c : cases) {
        // SetUp appends, so the list is emptied first; the second call then rebuilds the five rows
        // and binds again.
        m_list.clear();
        SetUp();
        int selection = 99;
        EXPECT_EQ(m_model.RemoveRows(c.selected, &selection), c.removed);
        EXPECT_EQ(Titles(), c.left);
        EXPECT_EQ(selection, c.selection);
    }
}

TEST_F(ObjectListModelTest, MovesSwapNeighboursAndRefuseTheEnds)
{
    // Refused moves return -1 and change nothing: the first row cannot go up, the last cannot go
    // down, and two rows at once are not moved. An accepted move returns the row's new index.
    EXPECT_EQ(m_model.MoveUp({0}), -1);
    EXPECT_EQ(m_model.MoveDown({4}), -1);
    EXPECT_EQ(m_model.MoveUp({1, 2}), -1);
    EXPECT_EQ(m_model.MoveDown({1, 2}), -1);
    EXPECT_EQ(Titles(), "ABCDE");
    EXPECT_EQ(m_model.MoveUp({4}), 3);
    EXPECT_EQ(Titles(), "ABCED");
    EXPECT_EQ(m_model.MoveDown({0}), 1);
    EXPECT_EQ(Titles(), "BACED");
}

TEST_F(ObjectListModelTest, InsertIndexIsTheFocusedSelectedRowElseTheCount)
{
    EXPECT_EQ(m_model.GetInsertIndex({}, -1), 5u);
    EXPECT_EQ(m_model.GetInsertIndex({2}, 2), 2u);
    // Row 3 has the focus but is not selected, so the insert goes to the end.
    EXPECT_EQ(m_model.GetInsertIndex({2}, 3), 5u);
    EXPECT_EQ(m_model.GetInsertIndex({}, 3), 5u);
}

TEST_F(ObjectListModelTest, UndoBringsARemovedRecordBackAndRedoRemovesItAgain)
{
    m_model.SaveCheckpoint();
    int selection = 0;
    m_model.RemoveRows({2}, &selection);
    // One checkpoint is saved before the removal and one after, giving Undo and Redo a state each
    // to return to.
    m_model.SaveCheckpoint();
    ASSERT_EQ(Titles(), "ABDE");
    ASSERT_TRUE(m_model.Undo());
    EXPECT_EQ(Titles(), "ABCDE");
    EXPECT_EQ(m_list.size(), 5u);
    ASSERT_TRUE(m_model.Redo());
    EXPECT_EQ(Titles(), "ABDE");
}

TEST(ObjectListColumns, WidthsComeFromTheProfileAndGoBack)
{
    const CScratchFolder scratch("objlist \xC3\xA9");
    CAppContext context;
    context.SetSettingsFolder(scratch.PathOf("settings"));
    const ScopedService<CAppContext> contextScope(context);
    const std::vector<std::string> names = {"Name", "Location", "Type"};
    EXPECT_EQ(CObjectListModel::ResolveColumnWidths(names, {0, 180}, ""), (std::vector<int>{100, 180, 100}));
    context.WriteProfileString("ServerFileList", "Location", "250");
    // Text that is no number counts as not stored, so Type gets 100 like the unsaved Name.
    context.WriteProfileString("ServerFileList", "Type", "junk");
    EXPECT_EQ(CObjectListModel::ResolveColumnWidths(names, {}, "ServerFileList"),
              (std::vector<int>{100, 250, 100}));
    CObjectListModel::SaveColumnWidths(names, {120, 260, 80}, "ServerFileList");
    EXPECT_EQ(CObjectListModel::ResolveColumnWidths(names, {}, "ServerFileList"),
              (std::vector<int>{120, 260, 80}));
}

// A language's file shows with one separator style, the program's folder and the stored
// backslashes alike.
TEST(ObjectListCellText, LanguageFileShowsOneSeparatorStyle)
{
    // The folder part holds the UTF-8 bytes C3 A9, shown as the single byte E9; E7 is already a
    // single byte and stays. The literal is split after E7 because the first letter of ais would
    // be read as a further hex digit.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/ravolin/data\\Languages\\English.xml", "/opt/ravolin/data/Languages/English.xml"},
        {"/home/u/Caf\xC3\xA9\\Languages\\Fran\xE7" "ais.xml", "/home/u/Caf\xE9/Languages/Fran\xE7" "ais.xml"},
        {"", "[Same as Default Language]"},
    };
    for (const auto& [stored, shown] : cases) {
        CVYXLanguageMap language;
        language.m_strMsgFile = stored;
        EXPECT_EQ(RecordListCellText::Language(&language, "Language File"), shown) << stored;
    }
}

TEST(ObjectListCellText, IncludeFilesCountedInAnyCase)
{
    std::vector<std::unique_ptr<CGlobalIncludeLuaFile>> files;
    for (const char* name : {"a.lua", "B.LUA", "b.lua"}) {
        files.push_back(std::make_unique<CGlobalIncludeLuaFile>());
        files.back()->m_strFilename = name;
    }
    CObjectListModel model;
    model.Bind(files);
    EXPECT_EQ(RecordListCellText::CountIncludeFilesNamed(model, "b.Lua", 0), 2u);
    // The last argument is the row the count starts from: from row 2 only b.lua is left, and row 3
    // is past the end.
    EXPECT_EQ(RecordListCellText::CountIncludeFilesNamed(model, "b.Lua", 2), 1u);
    EXPECT_EQ(RecordListCellText::CountIncludeFilesNamed(model, "b.Lua", 3), 0u);
    EXPECT_EQ(RecordListCellText::IncludeFile(model.GetObject(0), 0), "a.lua");
    EXPECT_EQ(RecordListCellText::IncludeFile(model.GetObject(0), 1), "");
    EXPECT_EQ(RecordListCellText::UpdateServer(model.GetObject(0), 0), "");
}

} // namespace
