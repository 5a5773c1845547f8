#pragma once
// Undo and redo by whole-state snapshots: before or after each change the owner's entire state is
// written through its own binary form; undoing reloads an earlier snapshot. A snapshot shares with
// the one before it every chunk of bytes the change left alone (see CUndoSnapshotWriter), so a list
// of snapshots of a large state edited in one place costs about one copy of it.
// Owners derive from this class, supply Serialize and ResetBeforeLoad, call SaveCheckpoint once
// their data is loaded (the base state) and again after each change.
//
// A large owner that has just loaded may defer its base instead (DeferCheckpoint): the snapshot is
// then written when it is first needed, by the owner before its first change
// (TakeDeferredCheckpoint) or by the first call that moves or restores snapshots; the counts and
// every undo and redo are as if it had been written at once. Once the program has shown itself,
// the owner may have it written on a worker thread (StartDeferredCheckpoint): every member of
// every owner waits for such writes to end before it acts, and so must every change to what an
// owner writes (see WaitForDeferredWrites), as owners share records. The windows that go on
// meanwhile rely on the rule written in background_job.h: a change begun while such a write runs
// is reported to the CShowOnlyHandlerScope it began in.
//
// A checkpoint after a change the owner can name record by record (SaveCheckpointOf) writes only
// those records again: the others, written through CArchive::WriteRecord, are taken over from the
// last checkpoint, whole blocks of them by reference (see CUndoRecordCache). That holds only while
// nothing else changed them: every other checkpoint, undo, redo or restore of any owner, in any
// thread, and every checkpoint skipped while suspended, makes the next one of every other owner
// write all again.
//
// Exceptions from the owner's Serialize (out of memory) are not caught here, but in undo and redo:
// those read the owner back as it was (see Undo). A snapshot is only
// read by the owner that wrote it, so a read failure is the owner's fault; it is reported by a
// false return and the archive's error text rather than ignored.
#include "foundation/archive.h"
#include "foundation/archive_object_source.h"
#include "foundation/background_job.h"
#include "foundation/undo_record_cache.h"
#include "foundation/undo_snapshot.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class CSerialObject;

class CSnapshotUndo {
public:
    CSnapshotUndo() = default;
    CSnapshotUndo(const CSnapshotUndo&) = delete;
    CSnapshotUndo& operator=(const CSnapshotUndo&) = delete;
    // Owners that start deferred writes wait for them in their own destructor (the write calls
    // their Serialize); this one waits only as a last resort.
    virtual ~CSnapshotUndo();

    // The owner writes (storing) or reads (loading) its whole state.
    virtual void Serialize(CArchive& ar) = 0;
    // The owner empties its state so that loading starts clean.
    virtual void ResetBeforeLoad() = 0;

    // Unless suspended: a snapshot of the current state becomes the undo head, the oldest is
    // dropped beyond m_nMaxLevels + 1 snapshots, and the redo history ends.
    void SaveCheckpoint();
    // As SaveCheckpoint, after a change in which changed are the only records written through
    // CArchive::WriteRecord that changed in place since this owner's last checkpoint, or that
    // were made in place of one deleted since then. Records added or removed need no naming.
    void SaveCheckpointOf(const std::vector<const CSerialObject*>& changed);
    // Unless suspended: the current state is the next checkpoint, written only when first needed
    // (see above). An earlier deferred checkpoint is written first.
    void DeferCheckpoint();
    // Writes a deferred checkpoint now; nothing when none is pending. Owners call it before they
    // change a state whose checkpoint they deferred.
    void TakeDeferredCheckpoint();
    // A deferred checkpoint is written on a worker thread from now on; nothing when none is
    // pending. Until it ends, the state must not change other than after WaitForDeferredWrites
    // (each member of this class calls it first).
    void StartDeferredCheckpoint();
    // Waits until every deferred checkpoint started on a worker, of any owner, has been written.
    // Called on the owners' thread only (it joins their workers).
    static void WaitForDeferredWrites();
    // Some deferred checkpoint was started and not yet waited for.
    static bool IsAnyDeferredWriteStarted();
    // With at least two snapshots: the head moves to the redo list and the owner is reloaded
    // from the new head. Nothing happens (true) with fewer; false when the reload failed. One that
    // runs out of memory changes nothing: the owner is read back as it was, the lists stay, and
    // false comes with "Out of memory while undoing; nothing was changed.".
    bool Undo(std::string* error = nullptr);
    // The mirror of Undo: the newest redo snapshot becomes the undo head and the owner is
    // reloaded from it. Nothing (true) without a redo snapshot. Out of memory as in Undo.
    bool Redo(std::string* error = nullptr);
    // Empties the owner and reloads it from a snapshot's bytes; false (and *error) when they
    // cannot be read back. Objects kept holds are taken in place of reading their bytes, and
    // texts those of texts (see CUndoSnapshot::Join).
    bool RestoreSnapshot(std::string_view bytes, std::string* error = nullptr, IArchiveObjectSource* kept = nullptr,
                         const CArchive::SharedTexts* texts = nullptr);
    void ClearRedo();
    // Deletes every undo snapshot (a fresh base follows with SaveCheckpoint).
    void ClearUndo();

    // A new number of undo levels; when it is lower, the oldest snapshots beyond what the new
    // number holds (the current state and that many earlier ones) are dropped, the newest kept.
    void SetMaxLevels(size_t levels);
    size_t GetMaxLevels() const { return m_nMaxLevels; }

    size_t GetUndoCount() const;
    size_t GetRedoCount() const;

protected:
    // Newest at the front; the lists own their snapshots.
    std::deque<std::unique_ptr<CUndoSnapshot>> m_undoList;
    std::deque<std::unique_ptr<CUndoSnapshot>> m_redoList;
    size_t m_nMaxLevels = 25;
    // Checkpoints are skipped while this is above 0.
    int m_nSuspend = 0;

    // Owners call it after a change to records that no checkpoint follows (a field kept without
    // an undo step): the next checkpoint of every owner writes every record again.
    void ForgetRecords();
    // Undo and redo reload the owner from the snapshot to; from is the snapshot of the state it
    // leaves (the undo head before), or null. By default the owner is read back whole; an owner
    // that can keep what the two snapshots share overrides it.
    virtual bool RestoreChanged(const CUndoSnapshot* from, const CUndoSnapshot& to, std::string* error);
    // No checkpoint, undo, restore or forgetting of records of any owner since this owner's last
    // checkpoint, undo or redo: its state is still its undo head, as far as the class can tell.
    bool IsStateAsHead() const;
    // Owners call it after a change to their state that no checkpoint follows and that their
    // records do not hold (a field written between records): the state is no longer the head's.
    void NoteStateChanged() { m_nHeadChange = static_cast<uint64_t>(-1); }

private:
    bool m_bCheckpointDeferred = false;
    CUndoRecordCache m_records;
    // The change count (see snapshot_undo.cpp) this owner's records were written at.
    uint64_t m_nRecordsChange = 0;
    // The change count at which the state was last the undo head.
    uint64_t m_nHeadChange = static_cast<uint64_t>(-1);

    enum class ERestored { kDone, kFailed, kGivenUp };

    void WriteCheckpoint(const std::vector<const CSerialObject*>* changed = nullptr);
    // SaveCheckpoint's and SaveCheckpointOf's steps; changed as WriteCheckpoint takes it.
    void SaveCheckpointFor(const std::vector<const CSerialObject*>* changed);
    ERestored RestoreWhole(const CUndoSnapshot* from, const CUndoSnapshot& to, const char* doing,
                           std::string* error);
    void PushUndo(std::unique_ptr<CUndoSnapshot> snapshot);
    bool Restore(const CUndoSnapshot& snapshot, std::string* error);
    void NoteRestored(bool bRestored);
    void DropOldestBeyondLimit();
    void DropRecords();
    void WaitForOwnWrite();
    void WriteDeferredOnWorker();

    // The worker writing the deferred checkpoint (StartDeferredCheckpoint).
    CBackgroundJob m_DeferredWrite;
    // Threads that wait for the write at once (the window's, and a document job's that changes
    // the document) take turns: the worker is joined once.
    std::mutex m_waitLock;
};
