#include "foundation/undo_snapshot.h"

#include "foundation/archive_records.h"

void CUndoSnapshot::Append(Chunk chunk)
{
    SPart part;
    part.length = chunk->bytes.size();
    part.chunk = std::move(chunk);
    AppendPart(std::move(part));
}

void CUndoSnapshot::Append(Block block)
{
    SPart part;
    part.first = block->records.front();
    part.classesBefore = block->madeClass ? IArchiveRecords::kMadeClass : block->classesBefore.front();
    part.objects = block->totalObjects;
    part.length = block->length;
    part.block = std::move(block);
    AppendPart(std::move(part));
}

void CUndoSnapshot::AppendPart(SPart part)
{
    m_nLength += part.length;
    m_aParts.push_back(std::move(part));
}

std::string CUndoSnapshot::Join() const
{
    std::string bytes;
    bytes.reserve(m_nLength);
    ForEachChunk([&bytes](const Chunk& chunk) { bytes += chunk->bytes; });
    return bytes;
}
