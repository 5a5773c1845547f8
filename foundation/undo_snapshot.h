#pragma once
// One undo snapshot: an owner's whole binary form, held as a run of pages of parts, each part a
// chunk of bytes or a block of records. A chunk is shared by every snapshot that holds the same
// bytes at a chunk boundary (see CUndoSnapshotWriter), a block by every snapshot whose records in
// it did not change, and a page by every snapshot whose records in all its blocks did not change
// (see CUndoRecordCache), so a snapshot taken after a change to one record costs that record's
// block and page, not a copy of the whole state nor a reference per block; read back, it is the
// same bytes as the state written at once.
#include "foundation/archive.h"
#include "foundation/archive_records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CSerialObject;

struct SUndoChunk {
    // What the writer looks a chunk up by, a hash of its bytes; equal keys still need equal bytes.
    uint64_t key = 0;
    std::string bytes;
    // Or, in place of bytes, a long text the owner holds too (CArchive::WriteSharedText): never
    // looked up by key, shared only with the owner's text and the snapshots that took it over.
    std::shared_ptr<const std::string> shared;
    // Above 0: bytes holds that many bytes deflated (see OfRecord).
    size_t packedFrom = 0;

    // A record's bytes, deflated where that makes them smaller: the undo list's copy of a large
    // state is mostly records that are never read again. The same bytes always deflate alike.
    static SUndoChunk OfRecord(uint64_t key, std::string_view written);
    // The length of the bytes as written.
    size_t Size() const;
    // Appends the bytes as written.
    void AppendTo(std::string& out) const;
    // The bytes as written: where they are kept, or inflated into scratch.
    std::string_view View(std::string& scratch) const;
    bool Holds(std::string_view written) const;
    bool SameBytes(const SUndoChunk& other) const;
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

// A chunk or a block, never both. A block's part also holds what a later snapshot needs to know
// to take it over, so that it need not read the block.
struct SUndoPart {
    std::shared_ptr<const SUndoChunk> chunk;
    std::shared_ptr<const SUndoBlock> block;
    const CSerialObject* first = nullptr;
    // The classes known before the first record, or IArchiveRecords::kMadeClass when a record
    // of the block made a class known.
    size_t classesBefore = 0;
    uint32_t objects = 0;
    // How many records the block holds: where a record of the page's run lies, without reading
    // the blocks.
    uint32_t records = 0;
    size_t length = 0;
};

// A run of parts. Never changed once in a snapshot.
struct SUndoPage {
    std::vector<SUndoPart> parts;
    // Every record of the page's blocks in order, so that the page is offered as one run.
    std::vector<const CSerialObject*> records;
    uint32_t objects = 0;
    size_t length = 0;
    // The page is all blocks, none of which made a class known: it may be taken over whole, and
    // classesBefore is the classes known before its first record.
    bool whole = true;
    size_t classesBefore = 0;
    // One bit per hash of a record's address, set for every record of the page: a record whose
    // bit is clear is not in the page, so a page is known to hold none of a few changed records
    // without reading its records.
    static constexpr size_t kRecordBitWords = 128;
    std::array<uint64_t, kRecordBitWords> recordBits{};

    void Append(SUndoPart part);
    // False only when the record is not one of the page's.
    bool MayHold(const CSerialObject* record) const;
    // The word of recordBits that MayHold reads for record.
    const uint64_t* RecordBitsWord(const CSerialObject* record) const;
};

class CUndoSnapshot {
public:
    using Chunk = std::shared_ptr<const SUndoChunk>;
    using Block = std::shared_ptr<const SUndoBlock>;
    using Page = std::shared_ptr<const SUndoPage>;
    using SPart = SUndoPart;

    void Append(Page page);
    const std::vector<Page>& GetPages() const { return m_aPages; }
    // Every part in order, through the pages.
    template <class F> void ForEachPart(F f) const
    {
        for (const Page& page : m_aPages) {
            for (const SPart& part : page->parts)
                f(part);
        }
    }
    // Every chunk in order, those of the blocks included.
    template <class F> void ForEachChunk(F f) const
    {
        ForEachPart([&f](const SPart& part) {
            if (part.chunk) {
                f(part.chunk);
                return;
            }
            for (const Chunk& chunk : part.block->chunks)
                f(chunk);
        });
    }
    size_t GetLength() const { return m_nLength; }
    // The classes the bytes make known, in order with their indices: two snapshots with the same
    // table read equal bytes of a record that makes no class known as equal objects.
    void SetClasses(IArchiveRecords::ClassTable classes) { m_aClasses = std::move(classes); }
    const IArchiveRecords::ClassTable& GetClasses() const { return m_aClasses; }
    // Before the snapshot is destroyed: fetches together the lines its destruction touches one
    // after another (the counts of the pages, blocks and chunks that only it holds), so that their
    // misses overlap.
    void FetchForRelease() const;
    // The snapshot's bytes in one piece; with texts, the shared texts' bytes are left out and
    // noted there by the offset where they would start, for an archive to take them over.
    std::string Join(CArchive::SharedTexts* texts = nullptr) const;

    // Fetches the lines of a chunk and its count (see FetchLine), which taking or dropping the
    // chunk touches.
    static void FetchChunk(const Chunk& chunk);
    // The part of a chunk and of a block.
    static SPart PartOf(Chunk chunk);
    static SPart PartOf(Block block);

private:
    std::vector<Page> m_aPages;
    size_t m_nLength = 0;
    IArchiveRecords::ClassTable m_aClasses;
};
