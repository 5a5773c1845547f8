#include "foundation/snapshot_undo.h"

#include "foundation/archive.h"

void CSnapshotUndo::SaveCheckpoint()
{
    if (m_nSuspend > 0)
        return;
    auto snapshot = std::make_unique<CMemFile>(m_nGrowBytes);
    CArchive ar(*snapshot, CArchive::store);
    Serialize(ar);
    DropOldestBeyondLimit();
    m_undoList.push_front(std::move(snapshot));
    ClearRedo();
}

bool CSnapshotUndo::Undo(std::string* error)
{
    if (m_undoList.size() < 2)
        return true;
    m_redoList.push_front(std::move(m_undoList.front()));
    m_undoList.pop_front();
    return RestoreSnapshot(*m_undoList.front(), error);
}

bool CSnapshotUndo::Redo(std::string* error)
{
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
    DropOldestBeyondLimit();
    m_undoList.push_front(std::move(snapshot));
}

bool CSnapshotUndo::RestoreSnapshot(CMemFile& snapshot, std::string* error)
{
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

// The list keeps at most m_nMaxLevels + 1 snapshots: the current state and the earlier ones.
void CSnapshotUndo::DropOldestBeyondLimit()
{
    while (m_undoList.size() > m_nMaxLevels)
        m_undoList.pop_back();
}
