/*
 * Checks a list of rows that keeps its history as checkpoints, copies rows as archive bytes and
 * builds its own context menu. Most tests start from the same four rows, stored as one base
 * checkpoint, and compare the list as plain strings of both texts and the record's name. Moves and
 * pastes each add one checkpoint, which Undo and Redo then walk. Refused input must leave both the
 * rows and the history as they were.
 */
#include "shell/undo_list_model.h"

#include "foundation/archive.h"
#include "foundation/serial_object.h"

#include <gtest/gtest.h>

namespace {

// A row's item data: must come back as a new object of its own class.
class CTestRowRecord : public CSerialObject {
    RV_DECLARE_SERIAL(CTestRowRecord)
public:
    // Lets a record be created empty when an archive is read; Serialize then fills it.
    CTestRowRecord() = default;
    explicit CTestRowRecord(std::string name) : m_strName(std::move(name)) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_strName;
        else
            ar >> m_strName;
    }
    std::string m_strName;
};
RV_IMPLEMENT_SERIAL(CTestRowRecord)

std::vector<std::string> Names(const CUndoListModel& model)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < model.GetRowCount(); ++i) {
        // Gives null for a row without a record and for a record of another class; both show as a
        // dash, so a lost or mistyped record is visible in the comparison.
        const auto* record = dynamic_cast<const CTestRowRecord*>(model.GetRow(i).m_pData.get());
        names.push_back(model.GetRow(i).m_aTexts[0] + "/" + model.GetRow(i).m_aTexts[1] + "/" +
                        (record ? record->m_strName : "-"));
    }
    return names;
}

// Four rows of two columns, each with its record, checkpointed as the base state.
void Fill(CUndoListModel& model)
{
    // Inserting at the current row count appends, so the rows keep the order of the names.
    for (const char* name : {"a", "b", "c", "d"})
        model.InsertRow(model.GetRowCount(), {name, std::string(name) + "2"}, 1,
                        std::make_unique<CTestRowRecord>(std::string("rec-") + name));
    // Inserting takes no checkpoint of its own, so the four rows together count as one entry of
    // the history.
    model.SaveCheckpoint();
}

using Rows = std::vector<std::string>;

} // namespace

TEST(UndoListModel, MovesTakeCheckpointsThatUndoAndRedoWalk)
{
    CUndoListModel model(2);
    Fill(model);
    const Rows start = Names(model);
    struct SCase {
        size_t from, to;
        int newIndex;
    };
    // to counts places of the list before the move; the row count drops below the last row.
    const SCase cases[] = {{0, 2, 1}, {3, 0, 0}, {1, 4, 3}, {2, 2, -1}, {2, 3, -1}, {9, 0, -1}};
    // From a b c d, the first move puts a before c: b a c d. Then d goes to the front: d b a c.
    // Then b goes to the end: d a c b. The last three change nothing: a row moved before itself or
    // before its next neighbour stays put, and there is no row 9.
    for (const SCase& c : cases)
        EXPECT_EQ(model.MoveRow(c.from, c.to), c.newIndex) << c.from << "->" << c.to;
    EXPECT_EQ(model.MoveUp(0), -1);
    EXPECT_EQ(model.MoveDown(3), -1);
    const Rows moved = Names(model);
    EXPECT_EQ(moved, (Rows{"d/d2/rec-d", "a/a2/rec-a", "c/c2/rec-c", "b/b2/rec-b"}));
    // The base checkpoint and the three real moves; the calls that returned -1 added none.
    EXPECT_EQ(model.GetUndoCount(), 4u);

    ASSERT_TRUE(model.Undo());
    ASSERT_TRUE(model.Undo());
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(Names(model), start);
    EXPECT_TRUE(model.Undo()); // nothing older: unchanged
    EXPECT_EQ(Names(model), start);
    ASSERT_TRUE(model.Redo());
    ASSERT_TRUE(model.Redo());
    ASSERT_TRUE(model.Redo());
    EXPECT_EQ(Names(model), moved);
    // The image number comes back from a checkpoint along with the texts and the record.
    EXPECT_EQ(model.GetRow(0).m_nImage, 1);
}

TEST(UndoListModel, CopiedRowsPasteAsNewRecordsAtTheGivenPlace)
{
    CUndoListModel model(2);
    Fill(model);
    const std::string bytes = model.CopyRows({3, 1, 1});
    // Cut: the originals go, the copies keep their records.
    model.DeleteRows({1, 3, 7});
    // Row 7 does not exist and is passed over without stopping the removal of the others.
    EXPECT_EQ(Names(model), (Rows{"a/a2/rec-a", "c/c2/rec-c"}));
    // The copy was asked for as 3, 1, 1, yet gives b and then d: rows are copied in list order and
    // a repeated one only once.
    EXPECT_EQ(model.PasteRows(bytes, 1), (std::vector<size_t>{1, 2}));
    EXPECT_EQ(Names(model), (Rows{"a/a2/rec-a", "b/b2/rec-b", "d/d2/rec-d", "c/c2/rec-c"}));
    // A place past the end means the end: four rows are there, so the new ones become 4 and 5.
    EXPECT_EQ(model.PasteRows(bytes, 99), (std::vector<size_t>{4, 5}));
    // Both rows come from the same bytes, but each paste makes its own record, so changing one
    // cannot change the other.
    EXPECT_NE(model.GetRow(1).m_pData.get(), model.GetRow(4).m_pData.get());
    // One Undo takes back both rows of the second paste, from six to four.
    ASSERT_TRUE(model.Undo());
    EXPECT_EQ(model.GetRowCount(), 4u);

    // A list of another width takes what fits.
    CUndoListModel narrow(1);
    narrow.PasteRows(bytes, 0);
    // Only the first of the two texts is kept for a list of one column.
    EXPECT_EQ(narrow.GetRow(1).m_aTexts, (std::vector<std::string>{"d"}));
}

TEST(UndoListModel, DamagedCopiesAreRefusedAndChangeNothing)
{
    CUndoListModel model(2);
    Fill(model);
    const std::string good = model.CopyRows({0, 1});
    std::string bigRow;
    {
        // The block ends the archive before its bytes are used below.
        CArchive ar(bigRow);
        ar << uint32_t{1} << uint32_t{1} << int32_t{500000} << int32_t{0} << uint32_t{0} << int32_t{0} << "x";
        ar.WriteObject(nullptr);
    }
    // The second case loses its last three bytes. The third puts a little-endian 2 in place of the
    // first four bytes; its length is given because the literal holds zero bytes, at which the
    // string would otherwise stop.
    const std::string cases[] = {"", good.substr(0, good.size() - 3), std::string("\x02\0\0\0", 4) + good.substr(4),
                                 bigRow};
    for (const std::string& bytes : cases) {
        std::string error;
        EXPECT_TRUE(model.PasteRows(bytes, 0, &error).empty());
        EXPECT_FALSE(error.empty());
        // The shortened copy still starts with a whole first row, so this also shows that rows are
        // not inserted one by one while reading.
        EXPECT_EQ(model.GetRowCount(), 4u);
    }
    EXPECT_EQ(model.GetUndoCount(), 1u);
}

TEST(UndoListModel, MenuShowsEnabledCommandsGreyedByState)
{
    CUndoListModel model(2);
    Fill(model);
    std::array<bool, CUndoListModel::kCommandCount> shown;
    shown.fill(true);
    // Turns a menu into one line: a bar for an entry with id 0, otherwise the text up to the tab
    // that starts its shortcut, then + when enabled or - when greyed. Without a tab the whole text
    // is kept.
    auto describe = [](const std::vector<SUndoListMenuEntry>& menu) {
        std::string text;
        for (const SUndoListMenuEntry& entry : menu)
            text += entry.m_nId == 0 ? "|" : entry.m_strText.substr(0, entry.m_strText.find('\t')) +
                                                 (entry.m_bEnabled ? "+" : "-") + " ";
        return text;
    };
    // Undo is greyed although one checkpoint exists, because the base state has nothing older to
    // return to.
    EXPECT_EQ(describe(model.BuildMenu(shown, false, false)),
              "&Undo- &Redo- |&Add...+ R&emove- |&Move Up- Move Dow&n- |Pr&operties- |Cu&t- &Copy- &Paste- ");
    model.MoveRow(0, 2);
    model.Undo();
    // The array starts at kUndo, so a command's place in it is its id less kUndo.
    shown[CUndoListModel::kAdd - CUndoListModel::kUndo] = false;
    shown[CUndoListModel::kRemove - CUndoListModel::kUndo] = false;
    shown[CUndoListModel::kProperties - CUndoListModel::kUndo] = false;
    // Hiding Add and Remove, and Properties, takes away their groups together with the separators,
    // so no two bars meet.
    EXPECT_EQ(describe(model.BuildMenu(shown, true, true)),
              "&Undo- &Redo+ |&Move Up+ Move Dow&n+ |Cu&t+ &Copy+ &Paste+ ");
    model.Redo();
    EXPECT_TRUE(model.BuildMenu(shown, true, true)[0].m_bEnabled);
}
