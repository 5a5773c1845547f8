#pragma once
// The records of an owner's last undo snapshot, held in blocks of records (each record with the
// chunk that holds its bytes) and the blocks in pages, so that the next snapshot takes over what
// did not change instead of writing it again: a page or a block whose records all stay, in the
// same order, is taken whole by reference, and a page or block that changed is made again from
// its blocks or its records' chunks, with only the changed records written. A checkpoint after a
// change to one record of many writes that record and makes one block and one page; of the other
// pages it compares the records' addresses with the list's, and reads no record nor block; where
// the list's stamp (see COwnedList) shows it holds the same records as at the last snapshot, it
// does not compare those either. The blocks of the changed page that hold a changed record are
// found in the page's run of records, without reading the page's other blocks.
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
    // Blocks per page: a changed page costs about this many blocks taken over one by one, and a
    // snapshot holds one reference per page.
    static constexpr size_t kPageBlocks = 16;

    // A snapshot is being written into writer, which must outlive the writing, after head (the
    // owner's newest snapshot, or null). Without bReuse every record is written again (and kept
    // for the next snapshot); with it the records named in changed are, and only when head is
    // the snapshot the cache was filled from.
    void Begin(CUndoSnapshotWriter& writer, const CUndoSnapshot* head, bool bReuse,
               const std::vector<const CSerialObject*>& changed);
    // The snapshot is written; classes is the archive's class table at its end. The cache then
    // refers to snapshot's parts: the owner keeps it as its newest snapshot or clears the cache.
    // A write that failed or stopped before its end is not followed by End: Clear instead.
    void End(const ClassTable& classes, const CUndoSnapshot& snapshot);
    // Forgets every record (their objects were replaced or are gone).
    void Clear();
    bool IsEmpty() const { return !m_pLast; }

    bool Reuse(const CSerialObject& record, const ClassTable& classes, uint32_t& objects) override;
    void Written(const CSerialObject& record, std::string_view bytes, size_t classesBefore,
                 uint32_t objects) override;
    void BeginList(uint64_t stamp, size_t count) override;
    void EndList() override;
    const std::vector<const CSerialObject*>* OfferRun(const CSerialObject& first, size_t index,
                                                      const ClassTable& classes, bool& bKnown) override;
    uint32_t TakeRun() override;

private:
    static constexpr size_t kNoPage = static_cast<size_t>(-1);

    // A record's place in the last snapshot: its page, the part of its block and where in the
    // block.
    struct SPlace {
        size_t page = 0;
        size_t part = 0;
        size_t offset = 0;
    };
    // A list written whole as records, one unbroken run of them: its stamp, which of the
    // snapshot's records its first is, and how many it holds.
    struct SListRun {
        uint64_t stamp = 0;
        size_t ordinal = 0;
        size_t count = 0;
    };

    bool FindLast(const CSerialObject& record, SPlace& place);
    bool FindAhead(const CSerialObject& record, SPlace& place) const;
    bool Advance(SPlace& place) const;
    void SkipLooseParts(SPlace& place) const;
    bool SameClassesAsBefore(const ClassTable& classes);
    bool CanTakeBlock(const SPlace& place, const ClassTable& classes);
    bool CanTakePage(size_t page, const CSerialObject& first, const ClassTable& classes);
    const std::vector<bool>& ChangedParts(size_t page);
    bool IsChanged(const CSerialObject* record) const;
    void MarkChangedParts(const SUndoPage& page, const std::vector<size_t>& found);
    void FetchPages();
    bool AtEnd(const SPlace& place) const;
    bool IsRunOfList(const std::vector<const CSerialObject*>& run, size_t index) const;
    const CUndoSnapshot::SPart& PartAt(const SPlace& place) const;
    void CloseBlockWhenFull();
    void ClosePageWhenFull();

    // The snapshot of the last write, whose blocks are taken over.
    const CUndoSnapshot* m_pLast = nullptr;
    // Where in m_pLast the next record is expected: records mostly come in the same order again.
    SPlace m_cursor;
    // The place of every record of m_pLast, built only when a record is neither where the cursor
    // expects it nor a few records on (records removed or moved).
    std::unordered_map<const CSerialObject*, SPlace> m_index;
    // The run last offered: a page, or a block's part when m_bOfferedPage is false.
    SPlace m_offered;
    bool m_bOfferedPage = false;
    std::vector<const CSerialObject*> m_changed; // sorted
    // Which parts of page m_nChangedPartsPage of m_pLast hold a record named as changed.
    std::vector<bool> m_changedParts;
    size_t m_nChangedPartsPage = kNoPage;
    // The class table at the end of the last write, and how much of it the table of the write
    // under way is known to repeat.
    ClassTable m_classes;
    size_t m_nSameClasses = 0;
    bool m_bReuse = false;
    CUndoSnapshotWriter* m_pWriter = nullptr;
    // The records written or taken so far by the write under way.
    size_t m_nRecords = 0;
    // The lists of m_pLast, and those of the write under way so far.
    std::vector<SListRun> m_lists;
    std::vector<SListRun> m_newLists;
    // The list being written (m_bInList), and whether m_pLast holds it written whole with the
    // same records (m_bListKnown).
    SListRun m_list;
    bool m_bInList = false;
    bool m_bListKnown = false;
};
