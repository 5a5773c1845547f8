#include "foundation/snapshot_undo.h"

#include "foundation/archive.h"
#include "foundation/owned_list.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

class CUndoTestItem : public CSerialObject {
    RV_DECLARE_SERIAL(CUndoTestItem)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << uint32_t{1} << m_text;
            ++s_nWritten;
        } else {
            ar >> m_version >> m_text;
        }
    }
    static inline int s_nWritten = 0;
    uint32_t m_version = 0;
    std::string m_text;
};
RV_IMPLEMENT_SERIAL(CUndoTestItem)

// A small owner: a list of texts held as records, plus the counters tests look at.
class CUndoTestOwner : public CSnapshotUndo {
public:
    ~CUndoTestOwner() override { WaitForDeferredWrites(); }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading()) {
            ar.ReadObjectList(m_items);
            return;
        }
        m_storedOn.push_back(std::this_thread::get_id());
        if (m_pStoreGate)
            m_pStoreGate->wait(false);
        if (m_bFailStoring)
            throw std::bad_alloc();
        ar.WriteObjectList(m_items);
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
    // The threads the state was written on, in order; the next write fails when set.
    std::vector<std::thread::id> m_storedOn;
    bool m_bFailStoring = false;
    // When set, a write holds until it is true.
    std::atomic<bool>* m_pStoreGate = nullptr;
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
// Written on a worker, the base is the same, and the owner's next call waits for it.
TEST(SnapshotUndo, ADeferredCheckpointActsAsOneTakenAtOnce)
{
    enum class EBase { kAtOnce, kDeferred, kOnWorker };
    auto run = [](EBase base, const char* name) {
        CUndoTestOwner owner;
        owner.Add("a");
        owner.Add("x");
        ASSERT_TRUE(owner.Undo()); // leaves a redo snapshot, which the base must end
        owner.m_items.front()->m_text = "b";
        if (base == EBase::kAtOnce) {
            owner.SaveCheckpoint();
        } else {
            owner.DeferCheckpoint();
            if (base == EBase::kOnWorker)
                owner.StartDeferredCheckpoint();
        }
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
        EXPECT_EQ(trace, "20b2bca") << name;
        ASSERT_EQ(owner.m_storedOn.size(), 4u) << name;
        EXPECT_EQ(owner.m_storedOn[2] != std::this_thread::get_id(), base == EBase::kOnWorker) << name;
        EXPECT_FALSE(CSnapshotUndo::IsAnyDeferredWriteStarted()) << name;
    };
    run(EBase::kAtOnce, "at once");
    run(EBase::kDeferred, "deferred");
    run(EBase::kOnWorker, "on a worker");
}

// Whatever an owner is asked first while its base is written on a worker acts on the written
// base (a change comes after the call owners make before changing); an owner whose state is
// replaced meanwhile never gets the old state's base.
TEST(SnapshotUndo, WhatFollowsABaseWrittenOnAWorkerWaitsForIt)
{
    struct SCase {
        const char* name;
        std::function<void(CUndoTestOwner&)> act;
        const char* trace; // state after one undo, undo count, redo count
    };
    const SCase cases[] = {
        {"change and checkpoint",
         [](CUndoTestOwner& o) {
             o.TakeDeferredCheckpoint();
             o.m_items.front()->m_text = "B";
             o.SaveCheckpoint();
         },
         "b11"},
        {"change and named checkpoint",
         [](CUndoTestOwner& o) {
             o.TakeDeferredCheckpoint();
             o.m_items.front()->m_text = "B";
             o.SaveCheckpointOf({o.m_items.front().get()});
         },
         "b11"},
        {"undo", [](CUndoTestOwner& o) { ASSERT_TRUE(o.Undo()); }, "b10"},
        {"lower the levels", [](CUndoTestOwner& o) { o.SetMaxLevels(0); }, "b10"},
        {"end the redo history", [](CUndoTestOwner& o) { o.ClearRedo(); }, "b10"},
        {"a new state loaded",
         [](CUndoTestOwner& o) {
             o.ClearUndo();
             o.m_items.front()->m_text = "n";
             o.DeferCheckpoint();
             o.StartDeferredCheckpoint();
             o.TakeDeferredCheckpoint();
             o.m_items.front()->m_text = "N";
             o.SaveCheckpoint();
         },
         "n11"},
        {"a new state with its base at once",
         [](CUndoTestOwner& o) {
             o.ClearUndo();
             o.m_items.front()->m_text = "n";
             o.SaveCheckpoint();
         },
         "n10"},
    };
    for (const SCase& c : cases) {
        CUndoTestOwner owner;
        owner.m_items.push_back(std::make_unique<CUndoTestItem>());
        owner.m_items.back()->m_text = "b";
        owner.DeferCheckpoint();
        owner.StartDeferredCheckpoint();
        EXPECT_TRUE(CSnapshotUndo::IsAnyDeferredWriteStarted()) << c.name;
        c.act(owner);
        ASSERT_TRUE(owner.Undo()) << c.name;
        EXPECT_EQ(owner.State() + std::to_string(owner.GetUndoCount()) + std::to_string(owner.GetRedoCount()), c.trace)
            << c.name;
        EXPECT_FALSE(CSnapshotUndo::IsAnyDeferredWriteStarted()) << c.name;
    }
}

// Owners share records, so a change through one owner waits for every owner's write; an owner
// going away waits for its own.
TEST(SnapshotUndo, EveryOwnersWriteIsWaitedForBeforeAChange)
{
    CUndoTestOwner first;
    auto second = std::make_unique<CUndoTestOwner>();
    for (CUndoTestOwner* owner : {&first, second.get()}) {
        owner->m_items.push_back(std::make_unique<CUndoTestItem>());
        owner->m_items.back()->m_text = "s";
        owner->DeferCheckpoint();
        owner->StartDeferredCheckpoint();
        owner->StartDeferredCheckpoint(); // a second start while the first runs: one write
    }
    EXPECT_TRUE(CSnapshotUndo::IsAnyDeferredWriteStarted());
    first.TakeDeferredCheckpoint();
    EXPECT_FALSE(CSnapshotUndo::IsAnyDeferredWriteStarted());
    EXPECT_EQ(second->m_storedOn.size(), 1u);
    EXPECT_EQ(second->m_undoList.size(), 1u);
    EXPECT_EQ(first.m_undoList.size(), 1u);

    // Two bases at once, waited for by the one call.
    for (CUndoTestOwner* owner : {&first, second.get()}) {
        owner->ClearUndo();
        owner->DeferCheckpoint();
        owner->StartDeferredCheckpoint();
    }
    CSnapshotUndo::WaitForDeferredWrites();
    EXPECT_FALSE(CSnapshotUndo::IsAnyDeferredWriteStarted());
    EXPECT_EQ(second->m_undoList.size(), 1u);
    EXPECT_EQ(first.m_undoList.size(), 1u);

    // An owner going away while its base is written.
    second->ClearUndo();
    second->DeferCheckpoint();
    second->StartDeferredCheckpoint();
    second.reset();
    EXPECT_FALSE(CSnapshotUndo::IsAnyDeferredWriteStarted());
}

// The owner's thread and a worker working on the document (a document job) may wait for the
// deferred writes at the same moment: one joins the writing thread, the other waits for that.
// Both joining it hung the program or ended it.
TEST(SnapshotUndo, TwoThreadsWaitingForADeferredWriteAtOnceBothSeeItWritten)
{
    CUndoTestOwner owner;
    for (int i = 0; i < 2000; ++i) {
        owner.m_items.push_back(std::make_unique<CUndoTestItem>());
        owner.m_items.back()->m_text = "record " + std::to_string(i);
    }
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        owner.ClearUndo();
        owner.DeferCheckpoint();
        owner.StartDeferredCheckpoint();
        std::thread worker([] { CSnapshotUndo::WaitForDeferredWrites(); });
        CSnapshotUndo::WaitForDeferredWrites();
        worker.join();
        EXPECT_FALSE(CSnapshotUndo::IsAnyDeferredWriteStarted());
        EXPECT_EQ(owner.m_undoList.size(), 1u);
    }
}

// The window's thread and a document job's thread may wait for the same base at once: the worker
// is joined once, both return, and the base is written once.
TEST(SnapshotUndo, TwoThreadsWaitingForOneWriteBothReturnOnceItIsWritten)
{
    CUndoTestOwner owner;
    owner.m_items.push_back(std::make_unique<CUndoTestItem>());
    owner.m_items.back()->m_text = "w";
    owner.DeferCheckpoint();
    std::atomic<bool> gate{false};
    owner.m_pStoreGate = &gate;
    owner.StartDeferredCheckpoint();
    std::atomic<int> waiting{0};
    std::atomic<int> returned{0};
    const auto wait = [&] {
        ++waiting;
        CSnapshotUndo::WaitForDeferredWrites();
        ++returned;
    };
    std::thread job(wait);
    std::thread window(wait);
    while (waiting.load() < 2)
        std::this_thread::yield();
    gate = true;
    gate.notify_all();
    job.join();
    window.join();
    EXPECT_EQ(returned.load(), 2);
    EXPECT_FALSE(CSnapshotUndo::IsAnyDeferredWriteStarted());
    EXPECT_EQ(owner.m_storedOn.size(), 1u);
    EXPECT_EQ(owner.m_undoList.size(), 1u);
    owner.m_pStoreGate = nullptr;
}

// A base the worker could not write (out of memory) is left pending: written when first needed
// on the owner's thread, where a failure reaches the caller and leaves it pending still, so that
// the change the caller gave up can be made and undone later.
TEST(SnapshotUndo, ABaseTheWorkerCouldNotWriteIsWrittenWhenFirstNeeded)
{
    CUndoTestOwner owner;
    owner.m_items.push_back(std::make_unique<CUndoTestItem>());
    owner.m_items.back()->m_text = "b";
    owner.DeferCheckpoint();
    owner.m_bFailStoring = true;
    owner.StartDeferredCheckpoint();
    EXPECT_EQ(owner.GetUndoCount(), 1u);
    EXPECT_TRUE(owner.m_undoList.empty());
    EXPECT_THROW(owner.TakeDeferredCheckpoint(), std::bad_alloc);
    EXPECT_EQ(owner.GetUndoCount(), 1u);
    owner.m_bFailStoring = false;
    owner.TakeDeferredCheckpoint();
    owner.m_items.front()->m_text = "B";
    owner.SaveCheckpoint();
    ASSERT_TRUE(owner.Undo());
    EXPECT_EQ(owner.State(), "b");
    EXPECT_EQ(owner.m_storedOn.back(), std::this_thread::get_id());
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
        snapshot->ForEachChunk([&](const CUndoSnapshot::Chunk& chunk) {
            if (chunks.insert(chunk.get()).second)
                bytes += chunk->bytes.size();
        });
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

namespace {

// A second record kind, so that where a kind is first written (which numbers it for every later
// record of that kind) moves as the list changes.
class CUndoTestNote : public CUndoTestItem {
    RV_DECLARE_SERIAL(CUndoTestNote)
};
RV_IMPLEMENT_SERIAL(CUndoTestNote)

// Owners of records written one by one (as screens are), over a list they may share with
// another owner; each counts the records it writes.
class CRecordOwner : public CSnapshotUndo {
public:
    explicit CRecordOwner(COwnedList<CUndoTestItem>& items) : m_items(items) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << uint32_t{7};
            ar.WriteRecordList(m_items);
            ar << std::string_view("end");
            return;
        }
        uint32_t head = 0;
        ar >> head;
        ar.ReadObjectList(m_items);
        std::string end;
        ar >> end;
    }
    void ResetBeforeLoad() override { m_items.clear(); }
    // The bytes a checkpoint must hold: the state written at once, records and all.
    std::string Bytes()
    {
        std::string bytes;
        CArchive ar(bytes);
        ar.SetEachObjectWrittenOnce();
        Serialize(ar);
        return bytes;
    }
    std::string Head() const { return m_undoList.front()->Join(); }
    // The blocks of records the newest snapshot holds, and how many of them the one before it
    // does not (made by the last checkpoint rather than taken over whole).
    size_t HeadBlocks() const { return BlocksOf(*m_undoList.front()).size(); }
    size_t HeadNewBlocks() const
    {
        const std::set<const SUndoBlock*> before = BlocksOf(*m_undoList[1]);
        size_t made = 0;
        for (const SUndoBlock* block : BlocksOf(*m_undoList.front()))
            made += before.count(block) ? 0 : 1;
        return made;
    }
    // The same for pages of blocks (the bytes around the records are written at every
    // checkpoint, in pages of their own).
    size_t HeadPages() const { return PagesOf(*m_undoList.front()).size(); }
    size_t HeadNewPages() const
    {
        const std::set<const SUndoPage*> before = PagesOf(*m_undoList[1]);
        size_t made = 0;
        for (const SUndoPage* page : PagesOf(*m_undoList.front()))
            made += before.count(page) ? 0 : 1;
        return made;
    }
    using CSnapshotUndo::m_nSuspend;

    // From the newest state back to the first by undo, then forward again by redo, each state
    // exactly as it was.
    void ExpectUndoAndRedoThrough(const std::vector<std::string>& states)
    {
        const size_t last = states.size() - 1;
        for (size_t i = last; i-- > 0;) {
            ASSERT_TRUE(Undo());
            EXPECT_EQ(Bytes(), states[i]) << "undo to state " << i;
        }
        for (size_t i = 1; i <= last; ++i) {
            ASSERT_TRUE(Redo());
            EXPECT_EQ(Bytes(), states[i]) << "redo to state " << i;
        }
    }

private:
    COwnedList<CUndoTestItem>& m_items;

    static std::set<const SUndoBlock*> BlocksOf(const CUndoSnapshot& snapshot)
    {
        std::set<const SUndoBlock*> blocks;
        snapshot.ForEachPart([&blocks](const CUndoSnapshot::SPart& part) {
            if (part.block)
                blocks.insert(part.block.get());
        });
        return blocks;
    }
    static std::set<const SUndoPage*> PagesOf(const CUndoSnapshot& snapshot)
    {
        std::set<const SUndoPage*> pages;
        for (const CUndoSnapshot::Page& page : snapshot.GetPages()) {
            if (page->parts.front().block)
                pages.insert(page.get());
        }
        return pages;
    }
};

std::unique_ptr<CUndoTestItem> MakeRecord(int i, bool bNote)
{
    std::unique_ptr<CUndoTestItem> item = bNote ? std::make_unique<CUndoTestNote>() : std::make_unique<CUndoTestItem>();
    item->m_text = std::string(bNote ? "note " : "item ") + std::to_string(i) + std::string(300, 'x');
    return item;
}

} // namespace

// Checkpoints that name the one record changed, or none after records were added, removed or
// moved (a kind written first earlier or later than before included), hold exactly the bytes of
// the state written at once; 25 undos and redos bring every state back byte for byte.
TEST(SnapshotUndo, CheckpointsOfNamedChangesHoldTheWholeStateExactly)
{
    COwnedList<CUndoTestItem> items;
    for (int i = 0; i < 200; ++i)
        items.push_back(MakeRecord(i, i % 50 == 49));
    CRecordOwner owner(items);
    owner.SaveCheckpoint();
    std::vector<std::string> states = {owner.Bytes()};
    for (int edit = 0; edit < 25; ++edit) {
        const size_t at = static_cast<size_t>(edit) * 37 % items.size();
        std::vector<const CSerialObject*> changed;
        switch (edit % 5) {
        case 0: // a note ahead of every note before: the note kind is numbered earlier
            items.insert(items.begin(), MakeRecord(1000 + edit, true));
            break;
        case 1:
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
            break;
        case 2:
            items.Exchange(items.begin() + static_cast<std::ptrdiff_t>(at),
                           items.begin() + static_cast<std::ptrdiff_t>((at + 1) % items.size()));
            break;
        default:
            items[at]->m_text += " (changed)";
            changed.push_back(items[at].get());
            break;
        }
        const int written = CUndoTestItem::s_nWritten;
        owner.SaveCheckpointOf(changed);
        // The changed record, and the first of each kind (which numbers its kind), at most.
        if (!changed.empty()) {
            EXPECT_LE(CUndoTestItem::s_nWritten - written, 3) << "edit " << edit;
        }
        states.push_back(owner.Bytes());
        ASSERT_EQ(owner.Head(), states.back()) << "edit " << edit;
    }
    ASSERT_EQ(states.size(), 26u);
    owner.ExpectUndoAndRedoThrough(states);
}

// A named checkpoint takes over the other records only while nothing else can have changed
// them: a change another owner of the same records made, one made while checkpoints were
// suspended, a record made at the address of one removed before, and the new records an undo
// reads all reach the next snapshot.
TEST(SnapshotUndo, ANamedCheckpointNeverKeepsARecordChangedBehindItsBack)
{
    struct Case {
        const char* name;
        // Changes items[at] where the owner cannot see it, given both owners of items.
        std::function<void(CRecordOwner& owner, CRecordOwner& other, COwnedList<CUndoTestItem>&,
                           size_t at)>
            change;
    };
    const Case cases[] = {
        {"another owner's checkpoint",
         [](CRecordOwner&, CRecordOwner& other, auto& items, size_t at) {
             items[at]->m_text = "elsewhere";
             other.SaveCheckpoint();
         }},
        {"another owner's named checkpoint",
         [](CRecordOwner&, CRecordOwner& other, auto& items, size_t at) {
             items[at]->m_text = "elsewhere";
             other.SaveCheckpointOf({items[at].get()});
         }},
        {"a suspended checkpoint",
         [](CRecordOwner& owner, CRecordOwner&, auto& items, size_t at) {
             owner.m_nSuspend = 1;
             items[at]->m_text = "suspended";
             owner.SaveCheckpointOf({items[at].get()});
             owner.m_nSuspend = 0;
         }},
        {"a record made where one removed at the last checkpoint was",
         [](CRecordOwner& owner, CRecordOwner&, auto& items, size_t at) {
             std::unique_ptr<CUndoTestItem> removed = items.Release(items.begin() + static_cast<std::ptrdiff_t>(at));
             owner.SaveCheckpointOf({});
             // A new record at the very address, as the allocator may hand it out again.
             CUndoTestItem* storage = removed.release();
             storage->~CUndoTestItem();
             items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::unique_ptr<CUndoTestItem>(new (storage) CUndoTestItem));
             items[at]->m_text = "made";
         }},
        {"another owner's undo",
         [](CRecordOwner&, CRecordOwner& other, auto& items, size_t at) {
             items[at]->m_text = "undone";
             other.SaveCheckpointOf({items[at].get()});
             items[at]->m_text = "redone";
             other.SaveCheckpointOf({items[at].get()});
             ASSERT_TRUE(other.Undo());
             ASSERT_EQ(items[at]->m_text, "undone");
         }},
    };
    // Near the first record (in the block made again for the class it makes known), in a block
    // that would be taken over whole and in a page that would be.
    for (const size_t at : {size_t{5}, size_t{150}, size_t{1500}})
    for (const Case& c : cases) {
        SCOPED_TRACE(at);
        COwnedList<CUndoTestItem> items;
        for (int i = 0; i < 2000; ++i)
            items.push_back(MakeRecord(i, false));
        CRecordOwner owner(items);
        CRecordOwner other(items);
        owner.SaveCheckpoint();
        other.SaveCheckpoint();
        owner.SaveCheckpointOf({});
        c.change(owner, other, items, at);
        const std::string before = owner.Head();
        items[9]->m_text += " (named)";
        owner.SaveCheckpointOf({items[9].get()});
        EXPECT_EQ(owner.Head(), owner.Bytes()) << c.name;
        ASSERT_TRUE(owner.Undo());
        EXPECT_EQ(owner.Bytes(), before) << c.name;
        // After the undo every record is a new object; a named change of one of them is written.
        items[3]->m_text += " (after undo)";
        owner.SaveCheckpointOf({items[3].get()});
        EXPECT_EQ(owner.Head(), owner.Bytes()) << c.name;
    }
}

// After a change to one record of many, a named checkpoint makes the block of that record (and
// those where a kind is first written, which numbers it) and takes every other block over whole, also
// after records were added, removed and moved, which leave the blocks long; every snapshot holds
// the state exactly, and undo and redo bring each back.
TEST(SnapshotUndo, ANamedCheckpointMakesOnlyTheBlocksOfWhatChanged)
{
    COwnedList<CUndoTestItem> items;
    for (int i = 0; i < 2000; ++i)
        items.push_back(MakeRecord(i, i % 500 == 301));
    CRecordOwner owner(items);
    owner.SetMaxLevels(100);
    owner.SaveCheckpoint();
    std::vector<std::string> states = {owner.Bytes()};
    struct Edit {
        const char* name;
        // Changes items; returns the records changed in place.
        std::function<std::vector<const CSerialObject*>(COwnedList<CUndoTestItem>&)> apply;
        // At most this many blocks made.
        size_t made;
    };
    const auto rename = [](size_t at) {
        return [at](auto& list) -> std::vector<const CSerialObject*> {
            list[at]->m_text += "'";
            return {list[at].get()};
        };
    };
    const Edit edits[] = {
        // Past the first note: the note kind is numbered anew, every block after it made again.
        {"one moved past the first note", [](auto& list) {
             std::unique_ptr<CUndoTestItem> moved = list.Release(list.begin() + 100);
             list.insert(list.begin() + 400, std::move(moved));
             return std::vector<const CSerialObject*>();
         }, SIZE_MAX},
        {"one in the middle", rename(1000), 3},
        {"the same again", rename(1000), 3},
        {"its neighbour", rename(1001), 3},
        {"the last", rename(1999), 3},
        {"the first", rename(0), 2},
        {"one added", [](auto& list) {
             list.insert(list.begin() + 700, MakeRecord(5000, false));
             return std::vector<const CSerialObject*>();
         }, 4},
        {"one removed", [](auto& list) {
             list.erase(list.begin() + 1300);
             return std::vector<const CSerialObject*>();
         }, 4},
        {"one moved far", [](auto& list) {
             std::unique_ptr<CUndoTestItem> moved = list.Release(list.begin() + 1000);
             list.insert(list.begin() + 1700, std::move(moved));
             return std::vector<const CSerialObject*>();
         }, 6},
        {"two in different blocks", [](auto& list) {
             list[400]->m_text += "'";
             list[1600]->m_text += "'";
             return std::vector<const CSerialObject*>{list[400].get(), list[1600].get()};
         }, 4},
        // Then the earlier of the two in the list is the later made, so the page's records
        // find them in the other order than their addresses are named in.
        {"two far apart in one page exchanged", [](auto& list) {
             list.Exchange(list.begin() + 500, list.begin() + 1300);
             return std::vector<const CSerialObject*>();
         }, 4},
        {"the same two renamed", [](auto& list) {
             list[500]->m_text += "'";
             list[1300]->m_text += "'";
             return std::vector<const CSerialObject*>{list[500].get(), list[1300].get()};
         }, 4},
        {"ten all over", [](auto& list) {
             std::vector<const CSerialObject*> changed;
             for (size_t at = 50; at < 2000; at += 195) {
                 list[at]->m_text += "'";
                 changed.push_back(list[at].get());
             }
             return changed;
         }, 12},
        {"one after the changes", rename(1500), 3},
    };
    for (const Edit& edit : edits) {
        const std::vector<const CSerialObject*> changed = edit.apply(items);
        owner.SaveCheckpointOf(changed);
        states.push_back(owner.Bytes());
        ASSERT_EQ(owner.Head(), states.back()) << edit.name;
        EXPECT_LE(owner.HeadNewBlocks(), edit.made) << edit.name << " of " << owner.HeadBlocks();
    }
    // Records added one by one all over the list keep the blocks long.
    for (int i = 0; i < 60; ++i) {
        const auto at = static_cast<std::ptrdiff_t>(i * 331 % items.size());
        items.insert(items.begin() + at, MakeRecord(6000 + i, false));
        owner.SaveCheckpointOf({});
        ASSERT_EQ(owner.Head(), owner.Bytes()) << "added " << i;
    }
    EXPECT_LE(owner.HeadBlocks(), 2 * items.size() / CUndoRecordCache::kBlockRecords + 2);
    items[900]->m_text += "'";
    owner.SaveCheckpointOf({items[900].get()});
    EXPECT_LE(owner.HeadNewBlocks(), 3u);
    EXPECT_EQ(owner.Head(), owner.Bytes());
    // Back over the additions, then the edits, and forward again.
    for (int i = 0; i < 61; ++i)
        ASSERT_TRUE(owner.Undo());
    ASSERT_EQ(owner.Bytes(), states.back());
    owner.ExpectUndoAndRedoThrough(states);
}

// After a change to one record of thousands, a named checkpoint makes the page of that record
// and takes every other page over whole, also after records were added, removed and moved; the
// pages holding a record that made a class known (the first record, the first note) are made at
// every checkpoint. Every snapshot holds the state exactly, and undo and redo bring each back.
TEST(SnapshotUndo, ANamedCheckpointMakesOnlyThePagesOfWhatChanged)
{
    COwnedList<CUndoTestItem> items;
    // Notes are first written in the second block of the second page of records.
    for (int i = 0; i < 8000; ++i)
        items.push_back(MakeRecord(i, i % 1000 == 100 && i > 1000));
    CRecordOwner owner(items);
    owner.SetMaxLevels(100);
    owner.SaveCheckpoint();
    const size_t pageRecords = CUndoRecordCache::kPageBlocks * CUndoRecordCache::kBlockRecords;
    ASSERT_GE(owner.HeadPages(), items.size() / pageRecords);
    std::vector<std::string> states = {owner.Bytes()};
    struct Edit {
        const char* name;
        // Changes items; returns the records changed in place.
        std::function<std::vector<const CSerialObject*>(COwnedList<CUndoTestItem>&)> apply;
        // At most this many pages made besides the two made at every checkpoint.
        size_t made;
    };
    const auto rename = [](size_t at) {
        return [at](auto& list) -> std::vector<const CSerialObject*> {
            list[at]->m_text += "'";
            return {list[at].get()};
        };
    };
    const Edit edits[] = {
        {"one in the fourth page", rename(3500), 1},
        {"the same again", rename(3500), 1},
        {"its neighbour", rename(3501), 1},
        {"one in the page of the first note", rename(1500), 0},
        {"the last", rename(7999), 1},
        {"the first", rename(0), 0},
        {"one added", [](auto& list) {
             list.insert(list.begin() + 4700, MakeRecord(9000, false));
             return std::vector<const CSerialObject*>();
         }, 1},
        {"one removed", [](auto& list) {
             list.erase(list.begin() + 5300);
             return std::vector<const CSerialObject*>();
         }, 1},
        {"one moved three pages on", [](auto& list) {
             std::unique_ptr<CUndoTestItem> moved = list.Release(list.begin() + 2600);
             list.insert(list.begin() + 6000, std::move(moved));
             return std::vector<const CSerialObject*>();
         }, 2},
        {"two in different pages", [](auto& list) {
             list[2200]->m_text += "'";
             list[6600]->m_text += "'";
             return std::vector<const CSerialObject*>{list[2200].get(), list[6600].get()};
         }, 2},
        {"ten all over", [](auto& list) {
             std::vector<const CSerialObject*> changed;
             for (size_t at = 150; at < 8000; at += 790) {
                 list[at]->m_text += "'";
                 changed.push_back(list[at].get());
             }
             return changed;
         }, 8},
        // Every note then numbered from a later place: the pages between are made again.
        {"the first note moved three pages on", [](auto& list) {
             std::unique_ptr<CUndoTestItem> moved = list.Release(list.begin() + 1100);
             list.insert(list.begin() + 4500, std::move(moved));
             return std::vector<const CSerialObject*>();
         }, 8},
        {"one after the changes", rename(4400), 1},
    };
    for (const Edit& edit : edits) {
        const std::vector<const CSerialObject*> changed = edit.apply(items);
        owner.SaveCheckpointOf(changed);
        states.push_back(owner.Bytes());
        ASSERT_EQ(owner.Head(), states.back()) << edit.name;
        EXPECT_LE(owner.HeadNewPages(), 2 + edit.made) << edit.name << " of " << owner.HeadPages();
    }
    // Pages made again keep about their size (blocks made again while the notes were numbered
    // anew may be twice the size of one).
    EXPECT_GE(owner.HeadPages(), items.size() / (2 * pageRecords));
    EXPECT_LE(owner.HeadPages(), 2 * items.size() / pageRecords + 2);
    owner.ExpectUndoAndRedoThrough(states);
}

// Every change of the list's order, made after checkpoints that took the list's runs over without
// comparing them, reaches the next checkpoint: it holds the state exactly, and an undo brings back
// the state before the change byte for byte (a redo the one after it). The changes are in the
// second page of records, behind its first record, where a run taken unseen would keep the old
// order. New records are named, as owners must name them (one may be made where one just removed
// was).
TEST(SnapshotUndo, EveryChangeOfAListsOrderReachesTheNextCheckpoint)
{
    struct Case {
        const char* name;
        // Changes the list; returns the records it made.
        std::function<std::vector<const CSerialObject*>(COwnedList<CUndoTestItem>& items)> change;
    };
    const auto Made = [](auto&... made) { return std::vector<const CSerialObject*>{made.get()...}; };
    const auto AllOf = [](const COwnedList<CUndoTestItem>& items) {
        std::vector<const CSerialObject*> all;
        for (const auto& item : items)
            all.push_back(item.get());
        return all;
    };
    const auto at = [](COwnedList<CUndoTestItem>& items, size_t index) {
        return items.begin() + static_cast<std::ptrdiff_t>(index);
    };
    const Case cases[] = {
        {"two exchanged", [&at, &Made](auto& items) {
             items.Exchange(at(items, 1500), at(items, 1501));
             return Made();
         }},
        {"one replaced", [&at, &Made](auto& items) {
             items.Replace(at(items, 1500), MakeRecord(7000, false));
             return Made(items[1500]);
         }},
        {"one released and put at the end", [&at, &Made](auto& items) {
             items.push_back(items.Release(at(items, 1500)));
             return Made();
         }},
        {"one erased, one inserted in its place", [&at, &Made](auto& items) {
             items.erase(at(items, 1500));
             return Made(*items.insert(at(items, 1500), MakeRecord(7000, false)));
         }},
        {"a range erased, as many added", [&at](auto& items) {
             items.erase(at(items, 1500), at(items, 1503));
             std::vector<const CSerialObject*> made;
             for (int i = 0; i < 3; ++i) {
                 items.push_back(MakeRecord(7000 + i, false));
                 made.push_back(items.back().get());
             }
             return made;
         }},
        {"the last taken off, one inserted", [&at, &Made](auto& items) {
             items.pop_back();
             return Made(*items.insert(at(items, 1500), MakeRecord(7000, false)));
         }},
        {"emptied into another list and filled again in another order", [&Made](auto& items) {
             COwnedList<CUndoTestItem> kept;
             while (!items.empty())
                 kept.push_back(items.Release(items.begin()));
             kept.Exchange(kept.begin() + 1500, kept.begin() + 1501);
             while (!kept.empty())
                 items.push_back(kept.Release(kept.begin()));
             return Made();
         }},
        {"cleared and filled with new records", [&AllOf](auto& items) {
             const size_t count = items.size();
             items.clear();
             for (size_t i = 0; i < count; ++i)
                 items.push_back(MakeRecord(static_cast<int>(8000 + i), false));
             return AllOf(items);
         }},
        {"swapped with another list", [&AllOf](auto& items) {
             COwnedList<CUndoTestItem> other;
             for (size_t i = 0; i < items.size(); ++i)
                 other.push_back(MakeRecord(static_cast<int>(8000 + i), false));
             items.swap(other);
             return AllOf(items);
         }},
        {"another list moved into it", [&AllOf](auto& items) {
             COwnedList<CUndoTestItem> other;
             for (size_t i = 0; i < items.size(); ++i)
                 other.push_back(MakeRecord(static_cast<int>(8000 + i), false));
             items = std::move(other);
             return AllOf(items);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COwnedList<CUndoTestItem> items;
        for (int i = 0; i < 3000; ++i)
            items.push_back(MakeRecord(i, false));
        CRecordOwner owner(items);
        owner.SaveCheckpoint();
        // Named checkpoints with nothing moved: the list's runs are taken unseen from here on.
        for (const size_t renamed : {size_t{200}, size_t{2600}}) {
            items[renamed]->m_text += "'";
            owner.SaveCheckpointOf({items[renamed].get()});
        }
        const std::string before = owner.Bytes();
        owner.SaveCheckpointOf(c.change(items));
        const std::string after = owner.Bytes();
        EXPECT_EQ(owner.Head(), after);
        ASSERT_TRUE(owner.Undo());
        EXPECT_EQ(owner.Bytes(), before);
        ASSERT_TRUE(owner.Redo());
        EXPECT_EQ(owner.Bytes(), after);
    }
}
