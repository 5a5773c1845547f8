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
    // the chunks of earlier's blocks are not looked at: the caller takes those over by record or
    // by block, and a large state then costs no look-up table of all its chunks.
    explicit CUndoSnapshotWriter(const CUndoSnapshot* earlier, bool bShareRecords = true);

    // Appends bytes to the snapshot being written.
    void Write(std::string_view bytes);
    // Appends a long text as a chunk of its own that holds the text's handle, not a copy.
    void WriteShared(std::shared_ptr<const std::string> text);
    // Appends one record's bytes to the open block as a chunk of their own, shared with an equal
    // chunk of the earlier snapshot when there is one.
    void WriteRecord(const CSerialObject& record, std::string_view bytes, size_t classesBefore,
                     uint32_t objects);
    // Appends record i of an earlier block to the open block as it is.
    void TakeRecord(const SUndoBlock& block, size_t i);
    // Appends a block's part of an earlier snapshot as it is.
    void TakeBlock(const CUndoSnapshot::SPart& part);
    // Appends a page of an earlier snapshot as it is.
    void TakePage(const CUndoSnapshot::Page& page);
    // The open block, when it holds records, becomes a part of the open page.
    void CloseBlock();
    // The open page, when it holds parts, becomes a page of the snapshot.
    void ClosePage();
    size_t GetOpenRecords() const { return m_open ? m_open->Size() : 0; }
    size_t GetOpenParts() const { return m_openPage ? m_openPage->parts.size() : 0; }
    // The snapshot of every byte written.
    std::unique_ptr<CUndoSnapshot> Finish();

private:
    bool FindCut();
    void Cut(size_t end);
    // The bytes written and not yet in a chunk become one.
    void CutPending();
    // bRecord: one record's bytes (see SUndoChunk::OfRecord).
    CUndoSnapshot::Chunk ChunkOf(std::string_view bytes, bool bRecord) const;
    void AddToOpen(const CSerialObject& record, CUndoSnapshot::Chunk chunk, size_t classesBefore,
                   uint32_t objects);
    void AddPart(CUndoSnapshot::SPart part);
    void IndexPart(const CUndoSnapshot::SPart& part, bool bShareRecords);

    std::unordered_map<uint64_t, CUndoSnapshot::Chunk> m_earlier;
    std::unique_ptr<CUndoSnapshot> m_snapshot = std::make_unique<CUndoSnapshot>();
    // Records appended since the last part: either these or m_pending are empty.
    std::unique_ptr<SUndoBlock> m_open;
    // Parts appended since the last page.
    std::unique_ptr<SUndoPage> m_openPage;
    // Bytes not yet in a chunk start at m_nStart; the rolling hash covers up to m_nScanned.
    std::string m_pending;
    size_t m_nStart = 0;
    size_t m_nScanned = 0;
    uint64_t m_nHash = 0;
};
