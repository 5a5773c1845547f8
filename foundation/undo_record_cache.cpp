#include "foundation/undo_record_cache.h"

#include "foundation/undo_snapshot_writer.h"

#include <algorithm>

namespace {

// How far ahead of the record being written the chunks of those to come are fetched, so that
// taking them over does not wait on memory record by record.
constexpr size_t kFetchAhead = 8;

} // namespace

void CUndoRecordCache::Begin(CUndoSnapshotWriter& writer, bool bReuse,
                             const std::vector<const CSerialObject*>& changed)
{
    m_pWriter = &writer;
    m_bReuse = bReuse;
    m_nSameClasses = 0;
    m_nCursor = 0;
    m_index.clear();
    m_next.clear();
    m_next.reserve(m_last.size());
    m_changed = changed;
    std::sort(m_changed.begin(), m_changed.end());
}

void CUndoRecordCache::End(const ClassTable& classes)
{
    m_classes = classes;
    m_last.swap(m_next);
    m_next.clear();
    m_index.clear();
    m_pWriter = nullptr;
}

void CUndoRecordCache::Clear()
{
    m_last.clear();
    m_next.clear();
    m_index.clear();
    m_classes.clear();
    m_pWriter = nullptr;
}

const CUndoRecordCache::SEntry* CUndoRecordCache::FindLast(const CSerialObject& record)
{
    if (m_nCursor < m_last.size() && m_last[m_nCursor].record == &record) {
        if (m_nCursor + kFetchAhead < m_last.size())
            __builtin_prefetch(m_last[m_nCursor + kFetchAhead].chunk.get());
        return &m_last[m_nCursor++];
    }
    if (m_index.empty()) {
        m_index.reserve(m_last.size());
        for (size_t i = 0; i < m_last.size(); ++i)
            m_index.emplace(m_last[i].record, i);
    }
    const auto found = m_index.find(&record);
    if (found == m_index.end())
        return nullptr;
    m_nCursor = found->second + 1;
    return &m_last[found->second];
}

bool CUndoRecordCache::Reuse(const CSerialObject& record, const ClassTable& classes, uint32_t& objects)
{
    if (!m_bReuse)
        return false;
    const SEntry* entry = FindLast(record);
    if (!entry || entry->classesBefore != classes.size() || !SameClassesAsBefore(classes) ||
        std::binary_search(m_changed.begin(), m_changed.end(), &record))
        return false;
    m_pWriter->WriteChunk(entry->chunk);
    m_next.push_back(*entry);
    objects = entry->objects;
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
    m_next.push_back(SEntry{&record, m_pWriter->WriteRecord(bytes), classesBefore, objects});
}
