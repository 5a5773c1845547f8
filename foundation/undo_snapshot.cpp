#include "foundation/undo_snapshot.h"

#include "foundation/archive_records.h"

void SUndoPage::Append(SUndoPart part)
{
    if (parts.empty())
        classesBefore = part.classesBefore;
    whole = whole && part.block && part.classesBefore != IArchiveRecords::kMadeClass;
    if (part.block)
        records.insert(records.end(), part.block->records.begin(), part.block->records.end());
    objects += part.objects;
    length += part.length;
    parts.push_back(std::move(part));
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
