#pragma once
// The screens of a pane held aside while the pane is read back from an undo snapshot: each screen
// whose bytes in the snapshot read are those it had in the snapshot left is taken back as it is,
// so an undo of a change to one screen of thousands makes that screen anew and no other. The bytes
// read leave out those of the screens taken back: no copy of the whole snapshot is made.
#include "foundation/archive_object_source.h"
#include "foundation/undo_snapshot.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CScreenListData;
class CVYXScreenBase;

class CKeptScreens : public IArchiveObjectSource {
public:
    // Takes every screen out of lists, paired in order with the records of from, the snapshot of
    // those screens as they are; false, with nothing taken, when from does not hold them all.
    bool Keep(const std::vector<std::unique_ptr<CScreenListData>>& lists, const CUndoSnapshot& from);
    // The bytes of the snapshot to read, but for those of the screens it takes back, which take
    // their places in the reading (TakeAt).
    std::string Plan(const CUndoSnapshot& to);

    std::unique_ptr<CSerialObject> TakeAt(size_t offset, size_t& length, uint32_t& objects) override;

private:
    // A screen taken back, where the bytes read would have held it.
    struct STaken {
        size_t offset = 0;
        uint32_t objects = 0;
        std::unique_ptr<CVYXScreenBase> screen;
    };

    // The bytes of each record of snapshot, in order.
    static std::vector<const SUndoChunk*> RecordsOf(const CUndoSnapshot& snapshot);
    // A held screen of the bytes of chunk, the ordinal-th record of the snapshot read.
    std::unique_ptr<CVYXScreenBase> Find(const SUndoChunk& chunk, size_t ordinal);

    // The screens held with their bytes, and by the key of those (SUndoChunk::key, indexed when
    // first needed) which of them.
    std::vector<std::unique_ptr<CVYXScreenBase>> m_aScreens;
    std::vector<const SUndoChunk*> m_aChunks;
    std::unordered_map<uint64_t, std::vector<size_t>> m_byKey;
    // The screens taken back, in the order read, and the next one.
    std::vector<STaken> m_aTaken;
    size_t m_nNext = 0;
};
