#include "foundation/snapshot_undo.h"

#include "foundation/archive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

class CUndoTestItem : public CSerialObject {
    RV_DECLARE_SERIAL(CUndoTestItem)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << uint32_t{1} << m_text;
        else
            ar >> m_version >> m_text;
    }
    uint32_t m_version = 0;
    std::string m_text;
};
RV_IMPLEMENT_SERIAL(CUndoTestItem)

// A small owner: a list of texts held as records, plus the counters tests look at.
class CUndoTestOwner : public CSnapshotUndo {
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar.WriteObjectList(m_items);
        else
            ar.ReadObjectList(m_items);
    }
    void ResetBeforeLoad() override
    {
        m_items.clear();
        ++m_nResets;
    }

    void Add(const std::string& text)
    {
        auto item = std::make_unique<CUndoTestItem>();
        item->m_text = text;
        m_items.push_back(std::move(item));
        SaveCheckpoint();
    }
    std::string State() const
    {
        std::string out;
        for (const auto& item : m_items)
            out += item->m_text;
        return out;
    }
    using CSnapshotUndo::m_nSuspend;
    using CSnapshotUndo::m_undoList;
    std::vector<std::unique_ptr<CUndoTestItem>> m_items;
    int m_nResets = 0;
};

} // namespace

TEST(SnapshotUndo, UndoAndRedoMoveBetweenCheckpoints)
{
    CUndoTestOwner owner;
    owner.SaveCheckpoint();   // base state: empty
    EXPECT_TRUE(owner.Undo());
    EXPECT_EQ(owner.m_nResets, 0);   // one snapshot: nothing to undo
    EXPECT_EQ(owner.GetUndoCount(), 1u);

    owner.Add("a");
    owner.Add("b");
    ASSERT_TRUE(owner.Undo());
    EXPECT_EQ(owner.State(), "a");
    EXPECT_EQ(owner.m_items[0]->m_version, 1u);   // really read back from the snapshot
    ASSERT_TRUE(owner.Undo());
    EXPECT_EQ(owner.State(), "");
    EXPECT_EQ(owner.GetRedoCount(), 2u);

    ASSERT_TRUE(owner.Redo());
    EXPECT_EQ(owner.State(), "a");
    ASSERT_TRUE(owner.Redo());
    EXPECT_EQ(owner.State(), "ab");
    EXPECT_EQ(owner.GetRedoCount(), 0u);
    EXPECT_EQ(owner.GetUndoCount(), 3u);
    int resets = owner.m_nResets;
    ASSERT_TRUE(owner.Redo());   // nothing left to redo
    EXPECT_EQ(owner.m_nResets, resets);
}

TEST(SnapshotUndo, KeepsTheCurrentStateAnd25EarlierOnes)
{
    CUndoTestOwner owner;
    for (int i = 0; i < 30; ++i)
        owner.Add(std::string(1, static_cast<char>('A' + i)));
    EXPECT_EQ(owner.GetUndoCount(), 26u);
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(owner.Undo());
    // States 1..30 were taken; 5..30 are kept, so the oldest holds the first five items.
    EXPECT_EQ(owner.State(), "ABCDE");
    int resets = owner.m_nResets;
    ASSERT_TRUE(owner.Undo());
    EXPECT_EQ(owner.State(), "ABCDE");
    EXPECT_EQ(owner.m_nResets, resets);
    EXPECT_EQ(owner.GetRedoCount(), 25u);
}

TEST(SnapshotUndo, ACheckpointEndsTheRedoHistory)
{
    CUndoTestOwner owner;
    owner.SaveCheckpoint();
    owner.Add("a");
    owner.Add("b");
    ASSERT_TRUE(owner.Undo());
    EXPECT_EQ(owner.GetRedoCount(), 1u);
    owner.Add("c");
    EXPECT_EQ(owner.GetRedoCount(), 0u);
    ASSERT_TRUE(owner.Undo());
    EXPECT_EQ(owner.State(), "a");
}

TEST(SnapshotUndo, SuspendedCheckpointsChangeNothing)
{
    CUndoTestOwner owner;
    owner.SaveCheckpoint();
    owner.Add("a");
    ASSERT_TRUE(owner.Undo());
    owner.m_nSuspend = 1;
    owner.Add("b");
    EXPECT_EQ(owner.GetUndoCount(), 1u);
    EXPECT_EQ(owner.GetRedoCount(), 1u);
    owner.m_nSuspend = 0;
    owner.Add("c");
    EXPECT_EQ(owner.GetUndoCount(), 2u);
    EXPECT_EQ(owner.GetRedoCount(), 0u);
}

// A deferred base is written when first needed: the owner's changes that take it first, and every
// undo, redo and count, go as they go after an immediate checkpoint.
TEST(SnapshotUndo, ADeferredCheckpointActsAsOneTakenAtOnce)
{
    auto run = [](bool bDefer) {
        CUndoTestOwner owner;
        owner.Add("a");
        owner.Add("x");
        ASSERT_TRUE(owner.Undo()); // leaves a redo snapshot, which the base must end
        owner.m_items.front()->m_text = "b";
        if (bDefer)
            owner.DeferCheckpoint();
        else
            owner.SaveCheckpoint();
        std::string trace = std::to_string(owner.GetUndoCount()) + std::to_string(owner.GetRedoCount());
        owner.TakeDeferredCheckpoint();
        owner.Add("c");
        ASSERT_TRUE(owner.Undo());
        trace += owner.State() + std::to_string(owner.GetUndoCount());
        ASSERT_TRUE(owner.Redo());
        trace += owner.State();
        ASSERT_TRUE(owner.Undo());
        ASSERT_TRUE(owner.Undo());
        trace += owner.State();
        EXPECT_EQ(trace, "20b2bca") << (bDefer ? "deferred" : "at once");
    };
    run(false);
    run(true);
}

TEST(SnapshotUndo, APendingBaseIsWrittenBeforeAnySnapshotMovesAndDroppedByClearing)
{
    CUndoTestOwner owner;
    owner.m_items.push_back(std::make_unique<CUndoTestItem>());
    owner.m_items.back()->m_text = "a";
    owner.DeferCheckpoint();
    EXPECT_TRUE(owner.m_undoList.empty());
    ASSERT_TRUE(owner.Undo()); // one snapshot: nothing to undo, but the base is now written
    EXPECT_EQ(owner.m_undoList.size(), 1u);
    EXPECT_EQ(owner.m_nResets, 0);

    owner.DeferCheckpoint();
    owner.ClearUndo();
    EXPECT_EQ(owner.GetUndoCount(), 0u);
    owner.TakeDeferredCheckpoint();
    EXPECT_EQ(owner.GetUndoCount(), 0u);

    owner.m_nSuspend = 1;
    owner.DeferCheckpoint();
    EXPECT_EQ(owner.GetUndoCount(), 0u);
}

TEST(SnapshotUndo, ReportsASnapshotThatCannotBeReadBack)
{
    CUndoTestOwner owner;
    owner.Add("a");
    const std::string damaged("\x05\x00", 2);   // five items promised, none there
    std::string error;
    EXPECT_FALSE(owner.RestoreSnapshot(damaged, &error));
    EXPECT_NE(error.find("exceeds the data left"), std::string::npos) << error;
    EXPECT_TRUE(owner.m_items.empty());
}

// Lowering the levels keeps the newest snapshots that the new number holds: the current state
// and that many earlier ones. With fewer stored, nothing goes.
TEST(SnapshotUndo, LoweringTheLevelsKeepsTheNewestSnapshots)
{
    struct Case {
        int stored;
        size_t levels;
        size_t kept;
        std::string oldest;
    };
    for (const Case& c : {Case{20, 10, 11, "ABCDEFGHIJ"}, Case{12, 10, 11, "AB"}, Case{8, 10, 8, "A"},
                          Case{5, 0, 1, "ABCDE"}}) {
        CUndoTestOwner owner;
        for (int i = 0; i < c.stored; ++i)
            owner.Add(std::string(1, static_cast<char>('A' + i)));
        owner.SetMaxLevels(c.levels);
        EXPECT_EQ(owner.GetMaxLevels(), c.levels);
        ASSERT_EQ(owner.GetUndoCount(), c.kept) << c.stored << " to " << c.levels;
        const std::string newest = owner.State();
        while (owner.GetUndoCount() > 1)
            ASSERT_TRUE(owner.Undo());
        EXPECT_EQ(owner.State(), c.oldest) << c.stored << " to " << c.levels;
        while (owner.GetRedoCount() > 0)
            ASSERT_TRUE(owner.Redo());
        EXPECT_EQ(owner.State(), newest);
    }
}

namespace {

// The owner's bytes as a checkpoint writes them.
std::string BytesOf(CUndoTestOwner& owner)
{
    std::string bytes;
    CArchive ar(bytes);
    ar.SetEachObjectWrittenOnce();
    owner.Serialize(ar);
    return bytes;
}

// Bytes the snapshots of the undo list hold, each shared chunk counted once.
size_t HeldBytes(const CUndoTestOwner& owner)
{
    std::set<const SUndoChunk*> chunks;
    size_t bytes = 0;
    for (const auto& snapshot : owner.m_undoList) {
        for (const auto& chunk : snapshot->GetChunks()) {
            if (chunks.insert(chunk.get()).second)
                bytes += chunk->bytes.size();
        }
    }
    return bytes;
}

} // namespace

// A full list of checkpoints of a long list, each after a change to one item, holds little more
// than one copy of the list; 25 undos and 25 redos bring back each state byte for byte.
TEST(SnapshotUndo, CheckpointsOfOneChangeEachShareTheRestAndReadBackExactly)
{
    // Items of a few kilobytes of varied text, as screens are.
    static const char* const kWords[] = {"Welcome", "to", "the", "update", "of", "%ProductName%",
                                         "Next >", "Cancel", "IDS_CTRL_BUTTON", "Downloading"};
    CUndoTestOwner owner;
    uint32_t random = 1;
    for (int i = 0; i < 1000; ++i) {
        auto item = std::make_unique<CUndoTestItem>();
        item->m_text = "Screen " + std::to_string(i);
        while (item->m_text.size() < 4000) {
            random = random * 1664525u + 1013904223u;
            item->m_text += std::string(" ") + kWords[(random >> 16) % 10];
        }
        owner.m_items.push_back(std::move(item));
    }
    owner.SaveCheckpoint();
    std::vector<std::string> states = {BytesOf(owner)};
    for (int edit = 0; edit < 25; ++edit) {
        // Items changed, removed and added all over the list.
        const size_t at = static_cast<size_t>(edit) * 797 % owner.m_items.size();
        if (edit % 5 == 3)
            owner.m_items.erase(owner.m_items.begin() + static_cast<std::ptrdiff_t>(at));
        else if (edit % 5 == 4)
            owner.m_items.insert(owner.m_items.begin() + static_cast<std::ptrdiff_t>(at),
                                 std::make_unique<CUndoTestItem>());
        else
            owner.m_items[at]->m_text += " (changed)";
        owner.SaveCheckpoint();
        states.push_back(BytesOf(owner));
    }
    ASSERT_EQ(owner.GetUndoCount(), 26u);
    EXPECT_LT(static_cast<double>(HeldBytes(owner)), 1.3 * static_cast<double>(states.back().size()));
    for (int i = 24; i >= 0; --i) {
        ASSERT_TRUE(owner.Undo());
        EXPECT_EQ(BytesOf(owner), states[static_cast<size_t>(i)]) << "undo to state " << i;
    }
    for (int i = 1; i <= 25; ++i) {
        ASSERT_TRUE(owner.Redo());
        EXPECT_EQ(BytesOf(owner), states[static_cast<size_t>(i)]) << "redo to state " << i;
    }
}
