#include "foundation/undo_snapshot.h"

#include "foundation/archive_records.h"
#include "foundation/fetch_line.h"

namespace {

// The bit of a record's address among the page's 64 * SUndoPage::kRecordBitWords: the address
// without the bits every allocation shares, spread by a multiplication.
size_t RecordBit(const CSerialObject* record)
{
    constexpr unsigned kBits = 13;
    static_assert(SUndoPage::kRecordBitWords * 64 == size_t{1} << kBits);
    const uint64_t address = reinterpret_cast<uintptr_t>(record) >> 4;
    return static_cast<size_t>((address * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
}

} // namespace

void SUndoPage::Append(SUndoPart part)
{
    if (parts.empty())
        classesBefore = part.classesBefore;
    whole = whole && part.block && part.classesBefore != IArchiveRecords::kMadeClass;
    if (part.block) {
        records.insert(records.end(), part.block->records.begin(), part.block->records.end());
        for (const CSerialObject* record : part.block->records) {
            const size_t bit = RecordBit(record);
            recordBits[bit / 64] |= uint64_t{1} << (bit % 64);
        }
    }
    objects += part.objects;
    length += part.length;
    parts.push_back(std::move(part));
}

bool SUndoPage::MayHold(const CSerialObject* record) const
{
    const size_t bit = RecordBit(record);
    return (recordBits[bit / 64] >> (bit % 64)) & 1;
}

const uint64_t* SUndoPage::RecordBitsWord(const CSerialObject* record) const
{
    return &recordBits[RecordBit(record) / 64];
}

CUndoSnapshot::SPart CUndoSnapshot::PartOf(Chunk chunk)
{
    SPart part;
    part.length = chunk->View().size();
    part.chunk = std::move(chunk);
    return part;
}

CUndoSnapshot::SPart CUndoSnapshot::PartOf(Block block)
{
    SPart part;
    part.first = block->records.front();
    part.classesBefore = block->madeClass ? IArchiveRecords::kMadeClass : block->classesBefore.front();
    part.objects = block->totalObjects;
    part.records = static_cast<uint32_t>(block->Size());
    part.length = block->length;
    part.block = std::move(block);
    return part;
}

void CUndoSnapshot::Append(Page page)
{
    m_nLength += page->length;
    m_aPages.push_back(std::move(page));
}

std::string CUndoSnapshot::Join(CArchive::SharedTexts* texts) const
{
    std::string bytes;
    size_t length = m_nLength;
    if (texts) {
        ForEachChunk([&length](const Chunk& chunk) {
            if (chunk->shared)
                length -= chunk->shared->size();
        });
    }
    bytes.reserve(length);
    ForEachChunk([&bytes, texts](const Chunk& chunk) {
        if (texts && chunk->shared)
            texts->emplace(bytes.size(), chunk->shared);
        else
            bytes += chunk->View();
    });
    return bytes;
}

// The count sits just before the chunk (one allocation), most often on the same line.
void CUndoSnapshot::FetchChunk(const Chunk& chunk)
{
    FetchLine(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(chunk.get()) - 2 * sizeof(void*)));
    FetchLine(chunk.get());
}

// A count of one is this snapshot's alone: what it holds goes with it.
void CUndoSnapshot::FetchForRelease() const
{
    for (const Page& page : m_aPages)
        FetchLine(page.get());
    for (const Page& page : m_aPages) {
        if (page.use_count() != 1)
            continue;
        for (const SPart& part : page->parts) {
            if (part.block)
                FetchLine(part.block.get());
        }
        for (const SPart& part : page->parts) {
            if (!part.block || part.block.use_count() != 1)
                continue;
            for (const Chunk& chunk : part.block->chunks)
                FetchChunk(chunk);
        }
    }
}
