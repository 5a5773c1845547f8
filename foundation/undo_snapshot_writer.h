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

    // earlier may be null (nothing to share); it must outlive the writer.
    explicit CUndoSnapshotWriter(const CUndoSnapshot* earlier);

    // Appends bytes to the snapshot being written.
    void Write(std::string_view bytes);
    // The snapshot of every byte written.
    std::unique_ptr<CUndoSnapshot> Finish();

private:
    bool FindCut();
    void Cut(size_t end);
    CUndoSnapshot::Chunk ChunkOf(std::string_view bytes) const;

    std::unordered_map<uint64_t, CUndoSnapshot::Chunk> m_earlier;
    std::unique_ptr<CUndoSnapshot> m_snapshot = std::make_unique<CUndoSnapshot>();
    // Bytes not yet in a chunk start at m_nStart; the rolling hash covers up to m_nScanned.
    std::string m_pending;
    size_t m_nStart = 0;
    size_t m_nScanned = 0;
    uint64_t m_nHash = 0;
};
