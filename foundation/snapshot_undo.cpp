#include "foundation/snapshot_undo.h"

#include "foundation/archive.h"
#include "foundation/show_only_handler_scope.h"
#include "foundation/undo_snapshot_writer.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <vector>

namespace {

// Counts the changes no single owner can account for record by record: owners share records (the
// document and its panes hold the same screens), so an owner's records stay valid only while no
// other checkpoint, undo or restore happened since it wrote them.
std::atomic<uint64_t> g_nChanges{0};

uint64_t NoteChange()
{
    return g_nChanges.fetch_add(1) + 1;
}

// The owners whose deferred checkpoint was started on a worker and not yet waited for. The count
// lets a caller that runs often (an event filter) see that none is without taking the lock.
std::mutex g_startedLock;
std::vector<CSnapshotUndo*> g_started;
std::atomic<size_t> g_nStarted{0};

CSnapshotUndo* AnyStarted()
{
    std::lock_guard<std::mutex> lock(g_startedLock);
    return g_started.empty() ? nullptr : g_started.back();
}

void ForgetStarted(CSnapshotUndo* owner)
{
    std::lock_guard<std::mutex> lock(g_startedLock);
    g_started.erase(std::remove(g_started.begin(), g_started.end(), owner), g_started.end());
    g_nStarted.store(g_started.size());
}

void NoteStarted(CSnapshotUndo* owner)
{
    std::lock_guard<std::mutex> lock(g_startedLock);
    g_started.push_back(owner);
    g_nStarted.store(g_started.size());
}

// A change begun while a deferred write reads the owners: inside a handler that only shows, it
// breaks that handler's rule (see CShowOnlyHandlerScope).
void NoteChangeBegun()
{
    if (CSnapshotUndo::IsAnyDeferredWriteStarted())
        CShowOnlyHandlerScope::NoteChangeWhileWriting();
}

} // namespace

CSnapshotUndo::~CSnapshotUndo()
{
    WaitForOwnWrite();
}

bool CSnapshotUndo::IsAnyDeferredWriteStarted()
{
    return g_nStarted.load() > 0;
}

void CSnapshotUndo::WaitForDeferredWrites()
{
    if (!IsAnyDeferredWriteStarted())
        return;
    while (CSnapshotUndo* owner = AnyStarted())
        owner->WaitForOwnWrite();
}

// The owner's thread and a worker that works on the document (a document job) may wait at once:
// one joins the writing thread while the other waits for that, never both joining it.
void CSnapshotUndo::WaitForOwnWrite()
{
    const std::lock_guard<std::mutex> lock(m_waitLock);
    if (!m_DeferredWrite.IsStarted())
        return;
    m_DeferredWrite.Wait();
    ForgetStarted(this);
}

// Other owners' writes may go on beside this one: they only read what this one reads.
void CSnapshotUndo::StartDeferredCheckpoint()
{
    if (m_DeferredWrite.IsStarted() || !m_bCheckpointDeferred)
        return;
    m_bCheckpointDeferred = false;
    NoteStarted(this);
    m_DeferredWrite.Start([this](const CancelFlag&, const CBackgroundJob::LogSink&) {
        WriteDeferredOnWorker();
        return 0;
    });
}

// A write that fails here (out of memory) is left to be written when first needed, on the
// owner's thread, where its error reaches the caller as it would have without the worker.
void CSnapshotUndo::WriteDeferredOnWorker()
{
    try {
        WriteCheckpoint();
    } catch (...) {
        m_bCheckpointDeferred = true;
    }
}

void CSnapshotUndo::ClearRedo()
{
    WaitForDeferredWrites();
    m_redoList.clear();
}

void CSnapshotUndo::ClearUndo()
{
    WaitForDeferredWrites();
    m_undoList.clear();
    m_records.Clear();
    m_bCheckpointDeferred = false;
}

size_t CSnapshotUndo::GetUndoCount() const
{
    WaitForDeferredWrites();
    return m_undoList.size() + (m_bCheckpointDeferred ? 1 : 0);
}

size_t CSnapshotUndo::GetRedoCount() const
{
    WaitForDeferredWrites();
    return m_redoList.size();
}

void CSnapshotUndo::SaveCheckpoint()
{
    SaveCheckpointFor(nullptr);
}

void CSnapshotUndo::SaveCheckpointOf(const std::vector<const CSerialObject*>& changed)
{
    SaveCheckpointFor(&changed);
}

void CSnapshotUndo::SaveCheckpointFor(const std::vector<const CSerialObject*>* changed)
{
    NoteChangeBegun();
    WaitForDeferredWrites();
    if (m_nSuspend > 0) {
        NoteChange();
        return;
    }
    TakeDeferredCheckpoint();
    WriteCheckpoint(changed);
}

void CSnapshotUndo::DeferCheckpoint()
{
    NoteChangeBegun();
    WaitForDeferredWrites();
    if (m_nSuspend > 0)
        return;
    TakeDeferredCheckpoint();
    // The state was replaced (a load): the records are new objects.
    ForgetRecords();
    m_bCheckpointDeferred = true;
    ClearRedo();
}

void CSnapshotUndo::ForgetRecords()
{
    NoteChangeBegun();
    WaitForDeferredWrites();
    DropRecords();
}

// Without waiting: a deferred write calls it on its worker.
void CSnapshotUndo::DropRecords()
{
    m_records.Clear();
    NoteChange();
}

// Owners share records, so a change to one owner's state waits for every other owner's write too.
void CSnapshotUndo::TakeDeferredCheckpoint()
{
    WaitForDeferredWrites();
    if (!m_bCheckpointDeferred)
        return;
    m_bCheckpointDeferred = false;
    try {
        WriteCheckpoint();
    } catch (...) {
        // Out of memory: still owed, or the change about to be made could never be undone.
        m_bCheckpointDeferred = true;
        throw;
    }
}

void CSnapshotUndo::WriteCheckpoint(const std::vector<const CSerialObject*>* changed)
{
    // The records of the last checkpoint are taken over when the caller named what changed, the
    // records were written by this owner's last checkpoint and nothing changed them since.
    const CUndoSnapshot* head = m_undoList.empty() ? nullptr : m_undoList.front().get();
    const bool bReuse = changed && head && !m_records.IsEmpty() && m_nRecordsChange == g_nChanges.load();
    // The state is handed over piece by piece as it is written and cut into chunks on the way, so
    // that no copy of the whole state is held besides the chunks the change made new. The undo
    // head is the state before this change (also after an undo), the one to share with.
    CUndoSnapshotWriter writer(head, !bReuse);
    m_records.Begin(writer, head, bReuse, changed ? *changed : std::vector<const CSerialObject*>());
    IArchiveRecords::ClassTable classes;
    bool bWritten = false;
    try {
        CArchive ar([&writer](std::string_view piece) { writer.Write(piece); });
        // A long text the owner shares (a large script) is held by the snapshot, not copied.
        ar.SetSharedTextSink([&writer](std::shared_ptr<const std::string> text) { writer.WriteShared(std::move(text)); });
        // Owners own each record once (a snapshot with a reference to an object written before
        // could not be read back), so no table of the objects written: for a long list that table
        // cost more per item than writing the items.
        ar.SetEachObjectWrittenOnce();
        ar.SetRecords(&m_records);
        Serialize(ar);
        bWritten = ar.Flush();
        classes = ar.GetStoredClasses();
    } catch (...) {
        DropRecords();
        throw;
    }
    std::unique_ptr<CUndoSnapshot> snapshot = writer.Finish();
    if (bWritten) {
        snapshot->SetClasses(classes);
        m_records.End(classes, *snapshot);
    }
    else
        m_records.Clear();
    // Other owners holding these records cannot tell what changed in them.
    m_nRecordsChange = NoteChange();
    m_nHeadChange = m_nRecordsChange;
    PushUndo(std::move(snapshot));
    m_redoList.clear();
}

bool CSnapshotUndo::Undo(std::string* error)
{
    NoteChangeBegun();
    TakeDeferredCheckpoint();
    if (m_undoList.size() < 2)
        return true;
    // Restored before the lists move, so that a restore given up leaves them as they were.
    const ERestored restored = RestoreWhole(m_undoList.front().get(), *m_undoList[1], "undoing", error);
    if (restored == ERestored::kGivenUp)
        return false;
    m_redoList.push_front(std::move(m_undoList.front()));
    m_undoList.pop_front();
    NoteRestored(restored == ERestored::kDone);
    return restored == ERestored::kDone;
}

bool CSnapshotUndo::Redo(std::string* error)
{
    NoteChangeBegun();
    TakeDeferredCheckpoint();
    if (m_redoList.empty())
        return true;
    const CUndoSnapshot* head = m_undoList.empty() ? nullptr : m_undoList.front().get();
    const ERestored restored = RestoreWhole(head, *m_redoList.front(), "redoing", error);
    if (restored == ERestored::kGivenUp)
        return false;
    std::unique_ptr<CUndoSnapshot> snapshot = std::move(m_redoList.front());
    m_redoList.pop_front();
    // Restored before it is pushed: with no undo levels the push drops the head it leaves.
    PushUndo(std::move(snapshot));
    NoteRestored(restored == ERestored::kDone);
    return restored == ERestored::kDone;
}

// A restore that runs out of memory part way is given up: the owner is read back from the
// snapshot of the state it left (from), whose memory the failed read has given back by then.
// Without that snapshot, or when memory runs out again, the exception goes on.
CSnapshotUndo::ERestored CSnapshotUndo::RestoreWhole(const CUndoSnapshot* from, const CUndoSnapshot& to,
                                                     const char* doing, std::string* error)
{
    try {
        return RestoreChanged(from, to, error) ? ERestored::kDone : ERestored::kFailed;
    } catch (const std::bad_alloc&) {
        if (!from)
            throw;
    }
    // What the failed read made is freed before the snapshot is joined.
    ResetBeforeLoad();
    if (!Restore(*from, error))
        return ERestored::kFailed;
    NoteRestored(true);
    if (error)
        *error = std::string("Out of memory while ") + doing + "; nothing was changed.";
    return ERestored::kGivenUp;
}

void CSnapshotUndo::PushUndo(std::unique_ptr<CUndoSnapshot> snapshot)
{
    DropOldestBeyondLimit();
    m_undoList.push_front(std::move(snapshot));
}

// The owner takes its long texts back from the snapshot as they are held there, not copied.
bool CSnapshotUndo::Restore(const CUndoSnapshot& snapshot, std::string* error)
{
    CArchive::SharedTexts texts;
    const std::string bytes = snapshot.Join(&texts);
    return RestoreSnapshot(bytes, error, nullptr, &texts);
}

bool CSnapshotUndo::IsStateAsHead() const
{
    return m_nHeadChange == g_nChanges.load();
}

void CSnapshotUndo::NoteRestored(bool bRestored)
{
    m_nHeadChange = bRestored ? g_nChanges.load() : static_cast<uint64_t>(-1);
}

bool CSnapshotUndo::RestoreChanged(const CUndoSnapshot*, const CUndoSnapshot& to, std::string* error)
{
    return Restore(to, error);
}

bool CSnapshotUndo::RestoreSnapshot(std::string_view bytes, std::string* error, IArchiveObjectSource* kept,
                                    const CArchive::SharedTexts* texts)
{
    NoteChangeBegun();
    TakeDeferredCheckpoint();
    ForgetRecords();
    ResetBeforeLoad();
    CArchive ar(bytes);
    ar.SetObjectSource(kept);
    ar.SetSharedTexts(texts);
    Serialize(ar);
    if (ar.IsOk())
        return true;
    if (error)
        *error = ar.GetError();
    return false;
}

void CSnapshotUndo::SetMaxLevels(size_t levels)
{
    TakeDeferredCheckpoint();
    m_nMaxLevels = levels;
    while (m_undoList.size() > m_nMaxLevels + 1)
        m_undoList.pop_back();
}

// The list keeps at most m_nMaxLevels + 1 snapshots: the current state and the earlier ones.
void CSnapshotUndo::DropOldestBeyondLimit()
{
    while (m_undoList.size() > m_nMaxLevels) {
        m_undoList.back()->FetchForRelease();
        m_undoList.pop_back();
    }
}
