#include "foundation/undo_snapshot_writer.h"

#include "foundation/archive_records.h"

#include <algorithm>
#include <array>
#include <functional>

namespace {

// A cut falls where the top bits of the rolling hash are all zero: about every 8 KB past the
// shortest chunk. Each step shifts the hash one bit up, so its top bits depend on the last 64
// bytes only, and the cuts on the content alone.
constexpr uint64_t kCutMask = ~uint64_t{0} << (64 - 13);
constexpr size_t kWindow = 64;

constexpr std::array<uint64_t, 256> MakeGear()
{
    std::array<uint64_t, 256> gear{};
    uint64_t state = 0x9E3779B97F4A7C15u;
    for (uint64_t& value : gear) {
        state += 0x9E3779B97F4A7C15u;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        value = z ^ (z >> 31);
    }
    return gear;
}

constexpr std::array<uint64_t, 256> kGear = MakeGear();

} // namespace

CUndoSnapshotWriter::CUndoSnapshotWriter(const CUndoSnapshot* earlier, bool bShareRecords)
{
    if (!earlier)
        return;
    for (const CUndoSnapshot::Page& page : earlier->GetPages()) {
        // A whole page holds blocks only.
        if (page->whole && !bShareRecords)
            continue;
        for (const CUndoSnapshot::SPart& part : page->parts)
            IndexPart(part, bShareRecords);
    }
}

void CUndoSnapshotWriter::IndexPart(const CUndoSnapshot::SPart& part, bool bShareRecords)
{
    if (part.chunk) {
        if (!part.chunk->shared)
            m_earlier.emplace(part.chunk->key, part.chunk);
        return;
    }
    if (!bShareRecords)
        return;
    for (const CUndoSnapshot::Chunk& chunk : part.block->chunks)
        m_earlier.emplace(chunk->key, chunk);
}

void CUndoSnapshotWriter::Write(std::string_view bytes)
{
    if (bytes.empty())
        return;
    CloseBlock();
    m_pending.append(bytes);
    while (FindCut()) {
    }
    // What is cut is dropped from the front once per piece written, not at every cut.
    m_pending.erase(0, m_nStart);
    m_nScanned -= m_nStart;
    m_nStart = 0;
}

void CUndoSnapshotWriter::WriteShared(std::shared_ptr<const std::string> text)
{
    CloseBlock();
    CutPending();
    auto chunk = std::make_shared<SUndoChunk>();
    chunk->shared = std::move(text);
    AddPart(CUndoSnapshot::PartOf(CUndoSnapshot::Chunk(std::move(chunk))));
}

// Scans on from where the last call stopped; true when it made a cut.
bool CUndoSnapshotWriter::FindCut()
{
    const size_t end = std::min(m_pending.size(), m_nStart + kMaxChunk);
    // The bytes before the last kWindow ones of the shortest chunk cannot decide a cut.
    if (m_nScanned < m_nStart + kMinChunk - kWindow) {
        m_nScanned = m_nStart + kMinChunk - kWindow;
        m_nHash = 0;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_pending.data());
    uint64_t hash = m_nHash;
    for (size_t i = m_nScanned; i < end; ++i) {
        hash = (hash << 1) + kGear[bytes[i]];
        if ((hash & kCutMask) == 0 && i + 1 >= m_nStart + kMinChunk) {
            Cut(i + 1);
            return true;
        }
    }
    m_nScanned = std::max(m_nScanned, end);
    m_nHash = hash;
    if (end - m_nStart < kMaxChunk)
        return false;
    Cut(end);
    return true;
}

void CUndoSnapshotWriter::Cut(size_t end)
{
    AddPart(CUndoSnapshot::PartOf(ChunkOf(std::string_view(m_pending).substr(m_nStart, end - m_nStart), false)));
    m_nStart = end;
    m_nScanned = end;
    m_nHash = 0;
}

CUndoSnapshot::Chunk CUndoSnapshotWriter::ChunkOf(std::string_view bytes, bool bRecord) const
{
    // A hash of every byte: chunks of a state repeated with small differences (screens made
    // from one another) often agree in length, start and end.
    const uint64_t key = std::hash<std::string_view>()(bytes);
    SUndoChunk chunk;
    if (bRecord) {
        chunk = SUndoChunk::OfRecord(key, bytes);
    } else {
        chunk.key = key;
        chunk.bytes = std::string(bytes);
    }
    // Compared as kept: an earlier record's bytes are not inflated to be compared.
    const auto found = m_earlier.find(key);
    if (found != m_earlier.end() && found->second->SameBytes(chunk))
        return found->second;
    return std::make_shared<const SUndoChunk>(std::move(chunk));
}

void CUndoSnapshotWriter::WriteRecord(const CSerialObject& record, std::string_view bytes,
                                      size_t classesBefore, uint32_t objects)
{
    AddToOpen(record, ChunkOf(bytes, true), classesBefore, objects);
}

void CUndoSnapshotWriter::TakeRecord(const SUndoBlock& block, size_t i)
{
    AddToOpen(*block.records[i], block.chunks[i], block.classesBefore[i], block.objects[i]);
}

void CUndoSnapshotWriter::AddToOpen(const CSerialObject& record, CUndoSnapshot::Chunk chunk,
                                    size_t classesBefore, uint32_t objects)
{
    CutPending();
    if (!m_open)
        m_open = std::make_unique<SUndoBlock>();
    m_open->records.push_back(&record);
    m_open->length += chunk->Size();
    m_open->chunks.push_back(std::move(chunk));
    m_open->classesBefore.push_back(classesBefore);
    m_open->objects.push_back(objects);
    m_open->totalObjects += objects;
    m_open->madeClass = m_open->madeClass || classesBefore == IArchiveRecords::kMadeClass;
}

void CUndoSnapshotWriter::TakeBlock(const CUndoSnapshot::SPart& part)
{
    CutPending();
    CloseBlock();
    AddPart(part);
}

void CUndoSnapshotWriter::TakePage(const CUndoSnapshot::Page& page)
{
    CutPending();
    CloseBlock();
    ClosePage();
    m_snapshot->Append(page);
}

// A page holds chunks only or blocks only, so that the bytes around a list of records do not
// keep the pages of its blocks from being taken whole.
void CUndoSnapshotWriter::AddPart(CUndoSnapshot::SPart part)
{
    if (m_openPage && !m_openPage->parts.back().block != !part.block)
        ClosePage();
    if (!m_openPage)
        m_openPage = std::make_unique<SUndoPage>();
    m_openPage->Append(std::move(part));
}

void CUndoSnapshotWriter::ClosePage()
{
    if (!m_openPage)
        return;
    CUndoSnapshot::Page page = std::make_shared<const SUndoPage>(std::move(*m_openPage));
    m_openPage.reset();
    m_snapshot->Append(std::move(page));
}

void CUndoSnapshotWriter::CloseBlock()
{
    if (!m_open)
        return;
    // One allocation for the block and its count, which a later snapshot taking the block over
    // touches together.
    CUndoSnapshot::Block block = std::make_shared<const SUndoBlock>(std::move(*m_open));
    m_open.reset();
    AddPart(CUndoSnapshot::PartOf(std::move(block)));
}

void CUndoSnapshotWriter::CutPending()
{
    if (m_nStart < m_pending.size())
        Cut(m_pending.size());
    m_pending.clear();
    m_nStart = 0;
    m_nScanned = 0;
    m_nHash = 0;
}

std::unique_ptr<CUndoSnapshot> CUndoSnapshotWriter::Finish()
{
    CloseBlock();
    CutPending();
    ClosePage();
    return std::move(m_snapshot);
}
