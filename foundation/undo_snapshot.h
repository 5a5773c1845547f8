#pragma once
// One undo snapshot: an owner's whole binary form, held as a run of parts, each a chunk of bytes
// or a block of records. A chunk is shared by every snapshot that holds the same bytes at a chunk
// boundary (see CUndoSnapshotWriter), and a block by every snapshot whose records in it did not
// change (see CUndoRecordCache), so a snapshot taken after a change to one record costs that
// record's block, not a copy of the whole state; read back, it is the same bytes as the state
// written at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CSerialObject;

struct SUndoChunk {
    // What the writer looks a chunk up by, a hash of its bytes; equal keys still need equal bytes.
    uint64_t key = 0;
    std::string bytes;
};

// A run of records written one after another, each with its bytes as a chunk of its own, the
// number of classes the archive knew before it (or IArchiveRecords::kMadeClass) and the number
// of objects its bytes hold. Never changed once in a snapshot.
struct SUndoBlock {
    std::vector<const CSerialObject*> records;
    std::vector<std::shared_ptr<const SUndoChunk>> chunks;
    std::vector<size_t> classesBefore;
    std::vector<uint32_t> objects;
    uint32_t totalObjects = 0;
    size_t length = 0;
    // Some record made a class known: its bytes hold for that place only, so the block as a
    // whole is never taken over.
    bool madeClass = false;

    size_t Size() const { return records.size(); }
};

class CUndoSnapshot {
public:
    using Chunk = std::shared_ptr<const SUndoChunk>;
    using Block = std::shared_ptr<const SUndoBlock>;

    // A part is a chunk or a block, never both. A block's part also holds what a later snapshot
    // needs to know to take it over, so that it need not read the block.
    struct SPart {
        Chunk chunk;
        Block block;
        const CSerialObject* first = nullptr;
        // The classes known before the first record, or IArchiveRecords::kMadeClass when a record
        // of the block made a class known.
        size_t classesBefore = 0;
        uint32_t objects = 0;
        size_t length = 0;
    };

    void Append(Chunk chunk);
    void Append(Block block);
    // A part of an earlier snapshot, as it is.
    void AppendPart(SPart part);
    const std::vector<SPart>& GetParts() const { return m_aParts; }
    // Every chunk in order, those of the blocks included.
    template <class F> void ForEachChunk(F f) const
    {
        for (const SPart& part : m_aParts) {
            if (part.chunk) {
                f(part.chunk);
                continue;
            }
            for (const Chunk& chunk : part.block->chunks)
                f(chunk);
        }
    }
    size_t GetLength() const { return m_nLength; }
    // The snapshot's bytes in one piece.
    std::string Join() const;

private:
    std::vector<SPart> m_aParts;
    size_t m_nLength = 0;
};
