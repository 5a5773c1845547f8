#pragma once
// Cuts a stream of bytes into the chunks of an undo snapshot, taking over the chunks of an
// earlier snapshot that hold the same bytes.
//
// The cuts follow the content (a rolling hash of the last 64 bytes, between kMinChunk and
// kMaxChunk bytes apart), not the offsets: a change in one place moves only the cuts near it, and
// every chunk before and after it comes out as in the earlier snapshot, found by its key and
// shared once its bytes are seen to be equal. Sharing never changes the bytes: a chunk is only
// shared when byte for byte equal.
#include "foundation/undo_snapshot.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class CUndoSnapshotWriter {
public:
    static constexpr size_t kMinChunk = 2048;
    static constexpr size_t kMaxChunk = 65536;

    // earlier may be null (nothing to share); it must outlive the writer. Without bShareRecords
    // the chunks earlier holds as records are not looked at: the caller takes those over by
    // record (WriteChunk), and a large state then costs no look-up table of all its chunks.
    explicit CUndoSnapshotWriter(const CUndoSnapshot* earlier, bool bShareRecords = true);

    // Appends bytes to the snapshot being written.
    void Write(std::string_view bytes);
    // Appends one record's bytes as a chunk of their own, shared with an equal chunk of the
    // earlier snapshot when there is one, and returns that chunk.
    CUndoSnapshot::Chunk WriteRecord(std::string_view bytes);
    // Appends a record's chunk of an earlier snapshot as it is.
    void WriteChunk(CUndoSnapshot::Chunk chunk);
    // The snapshot of every byte written.
    std::unique_ptr<CUndoSnapshot> Finish();

private:
    bool FindCut();
    void Cut(size_t end);
    // The bytes written and not yet in a chunk become one.
    void CutPending();
    CUndoSnapshot::Chunk ChunkOf(std::string_view bytes) const;

    std::unordered_map<uint64_t, CUndoSnapshot::Chunk> m_earlier;
    std::unique_ptr<CUndoSnapshot> m_snapshot = std::make_unique<CUndoSnapshot>();
    // Bytes not yet in a chunk start at m_nStart; the rolling hash covers up to m_nScanned.
    std::string m_pending;
    size_t m_nStart = 0;
    size_t m_nScanned = 0;
    uint64_t m_nHash = 0;
};
