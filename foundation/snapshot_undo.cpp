#include "foundation/snapshot_undo.h"

#include "foundation/archive.h"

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
    // The state is written straight into bytes with room for as much as the last snapshot held
    // and a margin, so that a large state is not copied at each growth step (the untouched rest
    // of the room costs no memory); the memory file then takes the bytes over.
    std::string bytes = TakeMemoryOfDroppedSnapshot();
    bytes.reserve(m_nLastSnapshotBytes + m_nLastSnapshotBytes / 8);
    {
        CArchive ar(bytes);
        // Owners own each record once (a snapshot with a reference to an object written before
        // could not be read back), so no table of the objects written: for a long list that table
        // cost more per item than writing the items.
        ar.SetEachObjectWrittenOnce();
        Serialize(ar);
    }
    m_nLastSnapshotBytes = bytes.size();
    auto snapshot = std::make_unique<CMemFile>(std::move(bytes), m_nGrowBytes);
    snapshot->SeekToEnd();
    DropOldestBeyondLimit();
    m_undoList.push_front(std::move(snapshot));
    ClearRedo();
}

bool CSnapshotUndo::Undo(std::string* error)
{
    TakeDeferredCheckpoint();
    if (m_undoList.size() < 2)
        return true;
    m_redoList.push_front(std::move(m_undoList.front()));
    m_undoList.pop_front();
    return RestoreSnapshot(*m_undoList.front(), error);
}

bool CSnapshotUndo::Redo(std::string* error)
{
    TakeDeferredCheckpoint();
    if (m_redoList.empty())
        return true;
    std::unique_ptr<CMemFile> snapshot = std::move(m_redoList.front());
    m_redoList.pop_front();
    CMemFile& head = *snapshot;
    PushUndo(std::move(snapshot));
    return RestoreSnapshot(head, error);
}

void CSnapshotUndo::PushUndo(std::unique_ptr<CMemFile> snapshot)
{
    TakeDeferredCheckpoint();
    DropOldestBeyondLimit();
    m_undoList.push_front(std::move(snapshot));
}

bool CSnapshotUndo::RestoreSnapshot(CMemFile& snapshot, std::string* error)
{
    TakeDeferredCheckpoint();
    ResetBeforeLoad();
    snapshot.SeekToBegin();
    CArchive ar(snapshot, CArchive::load);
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

// The snapshot this checkpoint drops, the oldest beyond the limit or else a redo snapshot, lends its
// memory to the new one, emptied: memory written before costs no page fault, so that a checkpoint
// of a large state costs what writing it costs.
std::string CSnapshotUndo::TakeMemoryOfDroppedSnapshot()
{
    std::deque<std::unique_ptr<CMemFile>>& list =
        m_undoList.size() > m_nMaxLevels ? m_undoList : m_redoList;
    if (list.empty())
        return {};
    std::string bytes = list.back()->Detach();
    list.pop_back();
    bytes.clear();
    return bytes;
}

// The list keeps at most m_nMaxLevels + 1 snapshots: the current state and the earlier ones.
void CSnapshotUndo::DropOldestBeyondLimit()
{
    while (m_undoList.size() > m_nMaxLevels)
        m_undoList.pop_back();
}
