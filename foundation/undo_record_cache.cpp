#include "foundation/undo_record_cache.h"

#include "foundation/undo_snapshot_writer.h"

#include <algorithm>

void CUndoRecordCache::Begin(CUndoSnapshotWriter& writer, bool bReuse,
                             const std::vector<const CSerialObject*>& changed)
{
    m_pWriter = &writer;
    m_bReuse = bReuse;
    m_nSameClasses = 0;
    m_cursor = SPlace();
    m_blockIndex.clear();
    m_taken.assign(m_last.size(), 0);
    m_changed = changed;
    std::sort(m_changed.begin(), m_changed.end());
    m_dirty.clear();
    for (const CSerialObject* record : m_changed) {
        const auto found = m_blockOf.find(record);
        if (found != m_blockOf.end())
            m_dirty.push_back(found->second);
    }
    std::sort(m_dirty.begin(), m_dirty.end());
}

void CUndoRecordCache::End(const ClassTable& classes, const CUndoSnapshot& snapshot,
                           const std::vector<CUndoSnapshot::Block>& made)
{
    m_classes = classes;
    UpdateBlockOf(made);
    m_last.clear();
    for (const CUndoSnapshot::SPart& part : snapshot.GetParts()) {
        if (part.block)
            m_last.push_back(part.block);
    }
    m_taken.clear();
    m_blockIndex.clear();
    m_pWriter = nullptr;
}

// Only the blocks that changed are looked at, unless every record was written again.
void CUndoRecordCache::UpdateBlockOf(const std::vector<CUndoSnapshot::Block>& made)
{
    if (!m_bReuse) {
        m_blockOf.clear();
    } else {
        for (size_t b = 0; b < m_last.size(); ++b) {
            if (m_taken[b])
                continue;
            for (const CSerialObject* record : m_last[b]->records)
                m_blockOf.erase(record);
        }
    }
    for (const CUndoSnapshot::Block& block : made) {
        for (const CSerialObject* record : block->records)
            m_blockOf[record] = block.get();
    }
}

void CUndoRecordCache::Clear()
{
    m_last.clear();
    m_taken.clear();
    m_blockOf.clear();
    m_blockIndex.clear();
    m_classes.clear();
    m_pWriter = nullptr;
}

bool CUndoRecordCache::FindLast(const CSerialObject& record, SPlace& place)
{
    if (m_cursor.block < m_last.size() && m_last[m_cursor.block]->records[m_cursor.offset] == &record) {
        place = m_cursor;
        MoveCursorPast(place);
        return true;
    }
    // A record not written last time leaves the cursor where it is: the records after an
    // insertion are found there.
    const auto found = m_blockOf.find(&record);
    if (found == m_blockOf.end())
        return false;
    if (m_blockIndex.empty()) {
        m_blockIndex.reserve(m_last.size());
        for (size_t b = 0; b < m_last.size(); ++b)
            m_blockIndex.emplace(m_last[b].get(), b);
    }
    const SUndoBlock& block = *found->second;
    place.block = m_blockIndex.at(&block);
    place.offset = static_cast<size_t>(std::find(block.records.begin(), block.records.end(), &record) -
                                       block.records.begin());
    MoveCursorPast(place);
    return true;
}

void CUndoRecordCache::MoveCursorPast(SPlace place)
{
    m_cursor = place;
    if (++m_cursor.offset < m_last[m_cursor.block]->Size())
        return;
    ++m_cursor.block;
    m_cursor.offset = 0;
}

bool CUndoRecordCache::Reuse(const CSerialObject& record, const ClassTable& classes, uint32_t& objects)
{
    if (!m_bReuse)
        return false;
    SPlace place;
    if (!FindLast(record, place))
        return false;
    const SUndoBlock& block = *m_last[place.block];
    if (block.classesBefore[place.offset] != classes.size() || !SameClassesAsBefore(classes) ||
        std::binary_search(m_changed.begin(), m_changed.end(), &record))
        return false;
    m_pWriter->TakeRecord(block, place.offset);
    objects = block.objects[place.offset];
    CloseBlockWhenFull();
    return true;
}

// The table only grows while a snapshot is written, so what was compared once stays compared.
bool CUndoRecordCache::SameClassesAsBefore(const ClassTable& classes)
{
    while (m_nSameClasses < classes.size() && m_nSameClasses < m_classes.size() &&
           classes[m_nSameClasses] == m_classes[m_nSameClasses])
        ++m_nSameClasses;
    return m_nSameClasses >= classes.size();
}

// A record that made a class known is kept too, so that the next write finds the records after
// it in order, but its bytes are never taken over.
void CUndoRecordCache::Written(const CSerialObject& record, std::string_view bytes, size_t classesBefore,
                               uint32_t objects)
{
    m_pWriter->WriteRecord(record, bytes, classesBefore, objects);
    CloseBlockWhenFull();
}

// A block made again while records are taken over ends where the next earlier block begins, so
// that the blocks after it are taken whole; records added to it may make it up to twice the size
// of one.
void CUndoRecordCache::CloseBlockWhenFull()
{
    if (m_pWriter->GetOpenRecords() >= (m_bReuse ? 2 * kBlockRecords : kBlockRecords))
        m_pWriter->CloseBlock();
}

const std::vector<const CSerialObject*>* CUndoRecordCache::OfferRun(const CSerialObject& first,
                                                                    const ClassTable& classes)
{
    if (!m_bReuse || m_cursor.offset != 0 || m_cursor.block >= m_last.size())
        return nullptr;
    const SUndoBlock& block = *m_last[m_cursor.block];
    if (block.records.front() != &first || !CanTakeBlock(block, classes))
        return nullptr;
    m_nOffered = m_cursor.block;
    return &block.records;
}

// No record of the block made a class known (their class table then did not grow inside the
// block, so every one was written after the table its first was), and none was named as changed.
bool CUndoRecordCache::CanTakeBlock(const SUndoBlock& block, const ClassTable& classes)
{
    return !block.madeClass && block.classesBefore.front() == classes.size() && SameClassesAsBefore(classes) &&
           !std::binary_search(m_dirty.begin(), m_dirty.end(), &block);
}

uint32_t CUndoRecordCache::TakeRun()
{
    const CUndoSnapshot::Block& block = m_last[m_nOffered];
    m_pWriter->TakeBlock(block);
    m_taken[m_nOffered] = 1;
    m_cursor.block = m_nOffered + 1;
    m_cursor.offset = 0;
    return block->totalObjects;
}
