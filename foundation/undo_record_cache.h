#pragma once
// The records of an owner's last undo snapshot, held in blocks of records (each record with the
// chunk that holds its bytes), so that the next snapshot takes over what did not change instead
// of writing it again: a block whose records all stay, in the same order, is taken whole by
// reference, and a block that changed is made again from its records' chunks, with only the
// changed records written. A checkpoint after a change to one record of many writes that record
// and makes one block, and never visits the records of the other blocks.
//
// A record or a block is taken over only when the owner said none of its records changed (not
// named as changed, see CSnapshotUndo::SaveCheckpointOf), its records were written at the last
// snapshot (an address not seen then may be a new record), and the classes known before it are
// the same as then, so that its bytes come out the same.
#include "foundation/archive_records.h"
#include "foundation/undo_snapshot.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CUndoSnapshotWriter;

class CUndoRecordCache : public IArchiveRecords {
public:
    // Records per block: a changed block costs about this many records' chunks taken over one
    // by one, and a snapshot holds one reference per block.
    static constexpr size_t kBlockRecords = 64;

    // A snapshot is being written into writer, which must outlive the writing. Without bReuse
    // every record is written again (and kept for the next snapshot); with it the records named
    // in changed are.
    void Begin(CUndoSnapshotWriter& writer, bool bReuse, const std::vector<const CSerialObject*>& changed);
    // The snapshot is written; classes is the archive's class table at its end, made the blocks
    // the writer made for it. A write that failed or stopped before its end is not followed by
    // End: Clear instead.
    void End(const ClassTable& classes, const CUndoSnapshot& snapshot,
             const std::vector<CUndoSnapshot::Block>& made);
    // Forgets every record (their objects were replaced or are gone).
    void Clear();
    bool IsEmpty() const { return m_last.empty(); }

    bool Reuse(const CSerialObject& record, const ClassTable& classes, uint32_t& objects) override;
    void Written(const CSerialObject& record, std::string_view bytes, size_t classesBefore,
                 uint32_t objects) override;
    const std::vector<const CSerialObject*>* OfferRun(const CSerialObject& first,
                                                      const ClassTable& classes) override;
    uint32_t TakeRun() override;

private:
    struct SPlace {
        size_t block = 0;
        size_t offset = 0;
    };

    bool FindLast(const CSerialObject& record, SPlace& place);
    void MoveCursorPast(SPlace place);
    bool SameClassesAsBefore(const ClassTable& classes);
    bool CanTakeBlock(const SUndoBlock& block, const ClassTable& classes);
    void CloseBlockWhenFull();
    void UpdateBlockOf(const std::vector<CUndoSnapshot::Block>& made);

    // The blocks of the last write, in order, and which of them the write under way took whole.
    std::vector<CUndoSnapshot::Block> m_last;
    std::vector<char> m_taken;
    // The block of m_last each of its records is in; the position of a block in m_last, built
    // only when a record is not where the cursor expects it (records added, removed or moved).
    std::unordered_map<const CSerialObject*, const SUndoBlock*> m_blockOf;
    std::unordered_map<const SUndoBlock*, size_t> m_blockIndex;
    // Where in m_last the next record is expected: records mostly come in the same order again.
    SPlace m_cursor;
    // The block last offered, an index in m_last.
    size_t m_nOffered = 0;
    std::vector<const CSerialObject*> m_changed; // sorted
    std::vector<const SUndoBlock*> m_dirty;       // sorted: the blocks of the changed records
    // The class table at the end of the last write, and how much of it the table of the write
    // under way is known to repeat.
    ClassTable m_classes;
    size_t m_nSameClasses = 0;
    bool m_bReuse = false;
    CUndoSnapshotWriter* m_pWriter = nullptr;
};
