#include "foundation/snapshot_undo.h"

#include "foundation/archive.h"
#include "foundation/undo_snapshot_writer.h"

#include <atomic>

namespace {

// Counts the changes no single owner can account for record by record: owners share records (the
// document and its panes hold the same screens), so an owner's records stay valid only while no
// other checkpoint, undo or restore happened since it wrote them.
std::atomic<uint64_t> g_nChanges{0};

uint64_t NoteChange()
{
    return g_nChanges.fetch_add(1) + 1;
}

} // namespace

void CSnapshotUndo::SaveCheckpoint()
{
    if (m_nSuspend > 0) {
        NoteChange();
        return;
    }
    TakeDeferredCheckpoint();
    WriteCheckpoint();
}

void CSnapshotUndo::SaveCheckpointOf(const std::vector<const CSerialObject*>& changed)
{
    if (m_nSuspend > 0) {
        NoteChange();
        return;
    }
    TakeDeferredCheckpoint();
    WriteCheckpoint(&changed);
}

void CSnapshotUndo::DeferCheckpoint()
{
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
    m_records.Clear();
    NoteChange();
}

void CSnapshotUndo::TakeDeferredCheckpoint()
{
    if (!m_bCheckpointDeferred)
        return;
    m_bCheckpointDeferred = false;
    WriteCheckpoint();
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
        // Owners own each record once (a snapshot with a reference to an object written before
        // could not be read back), so no table of the objects written: for a long list that table
        // cost more per item than writing the items.
        ar.SetEachObjectWrittenOnce();
        ar.SetRecords(&m_records);
        Serialize(ar);
        bWritten = ar.Flush();
        classes = ar.GetStoredClasses();
    } catch (...) {
        ForgetRecords();
        throw;
    }
    std::unique_ptr<CUndoSnapshot> snapshot = writer.Finish();
    if (bWritten)
        m_records.End(classes, *snapshot);
    else
        m_records.Clear();
    // Other owners holding these records cannot tell what changed in them.
    m_nRecordsChange = NoteChange();
    PushUndo(std::move(snapshot));
    ClearRedo();
}

bool CSnapshotUndo::Undo(std::string* error)
{
    TakeDeferredCheckpoint();
    if (m_undoList.size() < 2)
        return true;
    m_redoList.push_front(std::move(m_undoList.front()));
    m_undoList.pop_front();
    return Restore(*m_undoList.front(), error);
}

bool CSnapshotUndo::Redo(std::string* error)
{
    TakeDeferredCheckpoint();
    if (m_redoList.empty())
        return true;
    std::unique_ptr<CUndoSnapshot> snapshot = std::move(m_redoList.front());
    m_redoList.pop_front();
    const CUndoSnapshot& head = *snapshot;
    PushUndo(std::move(snapshot));
    return Restore(head, error);
}

void CSnapshotUndo::PushUndo(std::unique_ptr<CUndoSnapshot> snapshot)
{
    DropOldestBeyondLimit();
    m_undoList.push_front(std::move(snapshot));
}

bool CSnapshotUndo::Restore(const CUndoSnapshot& snapshot, std::string* error)
{
    return RestoreSnapshot(snapshot.Join(), error);
}

bool CSnapshotUndo::RestoreSnapshot(std::string_view bytes, std::string* error)
{
    TakeDeferredCheckpoint();
    ForgetRecords();
    ResetBeforeLoad();
    CArchive ar(bytes);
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
    while (m_undoList.size() > m_nMaxLevels)
        m_undoList.pop_back();
}
