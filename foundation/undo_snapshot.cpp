#include "foundation/undo_snapshot.h"

void CUndoSnapshot::Append(Chunk chunk)
{
    m_nLength += chunk->bytes.size();
    m_aParts.push_back(SPart{std::move(chunk), nullptr});
}

void CUndoSnapshot::Append(Block block)
{
    m_nLength += block->length;
    m_aParts.push_back(SPart{nullptr, std::move(block)});
}

std::string CUndoSnapshot::Join() const
{
    std::string bytes;
    bytes.reserve(m_nLength);
    ForEachChunk([&bytes](const Chunk& chunk) { bytes += chunk->bytes; });
    return bytes;
}
