#pragma once
// One undo snapshot: an owner's whole binary form, held as a run of chunks. A chunk is shared by
// every snapshot that holds the same bytes at a chunk boundary (see CUndoSnapshotWriter), so a
// snapshot taken after a change to one record costs the chunks around that record, not a copy of
// the whole state; read back, it is the same bytes as the state written at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SUndoChunk {
    // What the writer looks a chunk up by, a hash of its bytes; equal keys still need equal bytes.
    uint64_t key = 0;
    std::string bytes;
};

class CUndoSnapshot {
public:
    using Chunk = std::shared_ptr<const SUndoChunk>;

    // bRecord: the chunk is one record's bytes whole (see CUndoRecordCache), found again by the
    // record rather than by its bytes.
    void Append(Chunk chunk, bool bRecord = false);
    const std::vector<Chunk>& GetChunks() const { return m_aChunks; }
    void Reserve(size_t chunks) { m_aChunks.reserve(chunks); }
    // The positions of the chunks not appended as records.
    const std::vector<size_t>& GetLoosePositions() const { return m_aLoose; }
    size_t GetLength() const { return m_nLength; }
    // The snapshot's bytes in one piece.
    std::string Join() const;

private:
    std::vector<Chunk> m_aChunks;
    std::vector<size_t> m_aLoose;
    size_t m_nLength = 0;
};
