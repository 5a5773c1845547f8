#include "foundation/snapshot_undo.h"

#include "foundation/archive.h"
#include "foundation/undo_snapshot_writer.h"

void CSnapshotUndo::SaveCheckpoint()
{
    if (m_nSuspend > 0)
        return;
    TakeDeferredCheckpoint();
    WriteCheckpoint();
}

void CSnapshotUndo::DeferCheckpoint()
{
    if (m_nSuspend > 0)
        return;
    TakeDeferredCheckpoint();
    m_bCheckpointDeferred = true;
    ClearRedo();
}

void CSnapshotUndo::TakeDeferredCheckpoint()
{
    if (!m_bCheckpointDeferred)
        return;
    m_bCheckpointDeferred = false;
    WriteCheckpoint();
}

void CSnapshotUndo::WriteCheckpoint()
{
    // The state is handed over piece by piece as it is written and cut into chunks on the way, so
    // that no copy of the whole state is held besides the chunks the change made new. The undo
    // head is the state before this change (also after an undo), the one to share with.
    CUndoSnapshotWriter writer(m_undoList.empty() ? nullptr : m_undoList.front().get());
    {
        CArchive ar([&writer](std::string_view piece) { writer.Write(piece); });
        // Owners own each record once (a snapshot with a reference to an object written before
        // could not be read back), so no table of the objects written: for a long list that table
        // cost more per item than writing the items.
        ar.SetEachObjectWrittenOnce();
        Serialize(ar);
        ar.Flush();
    }
    PushUndo(writer.Finish());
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
