#pragma once
// The records of an owner's last undo snapshot, each with the chunk that holds its bytes, so that
// the next snapshot takes over the chunks of the records that did not change instead of writing
// them again: a checkpoint after a change to one record of many writes that record, not all.
//
// A chunk is taken over only when the owner said the record did not change (it was not named as
// changed, see CSnapshotUndo::SaveCheckpointOf), the record was written at the last snapshot (an
// address not seen then may be a new record), and the classes known before it are the same as
// then, so that its bytes come out the same.
#include "foundation/archive_records.h"
#include "foundation/undo_snapshot.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CUndoSnapshotWriter;

class CUndoRecordCache : public IArchiveRecords {
public:
    // A snapshot is being written into writer, which must outlive the writing. Without bReuse
    // every record is written again (and kept for the next snapshot); with it the records named
    // in changed are.
    void Begin(CUndoSnapshotWriter& writer, bool bReuse, const std::vector<const CSerialObject*>& changed);
    // The snapshot is written; classes is the archive's class table at its end. A write that
    // failed or stopped before its end is not followed by End: Clear instead.
    void End(const ClassTable& classes);
    // Forgets every record (their objects were replaced or are gone).
    void Clear();
    bool IsEmpty() const { return m_last.empty(); }

    bool Reuse(const CSerialObject& record, const ClassTable& classes, uint32_t& objects) override;
    void Written(const CSerialObject& record, std::string_view bytes, size_t classesBefore,
                 uint32_t objects) override;

private:
    struct SEntry {
        const CSerialObject* record = nullptr;
        CUndoSnapshot::Chunk chunk;
        size_t classesBefore = 0;
        uint32_t objects = 0;
    };

    const SEntry* FindLast(const CSerialObject& record);
    bool SameClassesAsBefore(const ClassTable& classes);

    // The records of the last write and of the write under way, in the order written: records
    // mostly come in the same order again, so the next one is looked for where the last was
    // found before any table is built.
    std::vector<SEntry> m_last;
    std::vector<SEntry> m_next;
    size_t m_nCursor = 0;
    // Position in m_last by record, built when a record is not where expected.
    std::unordered_map<const CSerialObject*, size_t> m_index;
    std::vector<const CSerialObject*> m_changed; // sorted
    // The class table at the end of the last write, and how much of it the table of the write
    // under way is known to repeat.
    ClassTable m_classes;
    size_t m_nSameClasses = 0;
    bool m_bReuse = false;
    CUndoSnapshotWriter* m_pWriter = nullptr;
};
