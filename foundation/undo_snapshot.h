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

    void Append(Chunk chunk);
    const std::vector<Chunk>& GetChunks() const { return m_aChunks; }
    size_t GetLength() const { return m_nLength; }
    // The snapshot's bytes in one piece.
    std::string Join() const;

private:
    std::vector<Chunk> m_aChunks;
    size_t m_nLength = 0;
};
