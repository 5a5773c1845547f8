#include "foundation/undo_snapshot.h"

void CUndoSnapshot::Append(Chunk chunk, bool bRecord)
{
    if (!bRecord)
        m_aLoose.push_back(m_aChunks.size());
    m_nLength += chunk->bytes.size();
    m_aChunks.push_back(std::move(chunk));
}

std::string CUndoSnapshot::Join() const
{
    std::string bytes;
    bytes.reserve(m_nLength);
    for (const Chunk& chunk : m_aChunks)
        bytes += chunk->bytes;
    return bytes;
}
