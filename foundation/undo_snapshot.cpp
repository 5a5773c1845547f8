#include "foundation/undo_snapshot.h"

#include "foundation/archive_records.h"

namespace {

constexpr unsigned kRecordBitShift = 13;
static_assert(SUndoPage::kRecordBitWords * 64 == size_t{1} << kRecordBitShift);
// Bits per record: with a page's 1,024 records in 8,192 bits, four bits leave about one page in
// forty answering "maybe" for a record it does not hold (one bit, one in eight), and every such
// answer costs a search of the page's records.
constexpr size_t kBitsPerRecord = 4;

// The record's bits among the page's 64 * SUndoPage::kRecordBitWords: slices of two
// multiplications of the address without the bits every allocation shares.
std::array<size_t, kBitsPerRecord> RecordBits(const CSerialObject* record)
{
    const uint64_t address = reinterpret_cast<uintptr_t>(record) >> 4;
    const uint64_t first = address * 0x9E3779B97F4A7C15ull;
    const uint64_t second = address * 0xC2B2AE3D27D4EB4Full;
    constexpr uint64_t kMask = (uint64_t{1} << kRecordBitShift) - 1;
    return {static_cast<size_t>(first >> (64 - kRecordBitShift)),
            static_cast<size_t>((first >> (64 - 2 * kRecordBitShift)) & kMask),
            static_cast<size_t>(second >> (64 - kRecordBitShift)),
            static_cast<size_t>((second >> (64 - 2 * kRecordBitShift)) & kMask)};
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
            for (const size_t bit : RecordBits(record))
                recordBits[bit / 64] |= uint64_t{1} << (bit % 64);
        }
    }
    objects += part.objects;
    length += part.length;
    parts.push_back(std::move(part));
}

bool SUndoPage::MayHold(const CSerialObject* record) const
{
    for (const size_t bit : RecordBits(record)) {
        if (!((recordBits[bit / 64] >> (bit % 64)) & 1))
            return false;
    }
    return true;
}

CUndoSnapshot::SPart CUndoSnapshot::PartOf(Chunk chunk)
{
    SPart part;
    part.length = chunk->bytes.size();
    part.chunk = std::move(chunk);
    return part;
}

CUndoSnapshot::SPart CUndoSnapshot::PartOf(Block block)
{
    SPart part;
    part.first = block->records.front();
    part.classesBefore = block->madeClass ? IArchiveRecords::kMadeClass : block->classesBefore.front();
    part.objects = block->totalObjects;
    part.length = block->length;
    part.block = std::move(block);
    return part;
}

void CUndoSnapshot::Append(Page page)
{
    m_nLength += page->length;
    m_aPages.push_back(std::move(page));
}

std::string CUndoSnapshot::Join() const
{
    std::string bytes;
    bytes.reserve(m_nLength);
    ForEachChunk([&bytes](const Chunk& chunk) { bytes += chunk->bytes; });
    return bytes;
}
