#include "foundation/undo_record_cache.h"

#include "foundation/undo_snapshot_writer.h"

void CUndoRecordCache::Begin(CUndoSnapshotWriter& writer, bool bReuse,
                             const std::vector<const CSerialObject*>& changed)
{
    m_pWriter = &writer;
    m_bReuse = bReuse;
    m_nSameClasses = 0;
    m_nWritten = 0;
    ++m_nPass;
    for (const CSerialObject* record : changed)
        m_entries.erase(record);
}

void CUndoRecordCache::End(const ClassTable& classes)
{
    m_classes = classes;
    m_pWriter = nullptr;
    DropRecordsNotWritten();
}

void CUndoRecordCache::Clear()
{
    m_entries.clear();
    m_classes.clear();
    m_pWriter = nullptr;
}

// Records gone since keep their chunks alive until they are dropped; a sweep costs a pass over
// the table, so it waits until they are many.
void CUndoRecordCache::DropRecordsNotWritten()
{
    if (m_entries.size() <= 2 * m_nWritten + 64)
        return;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.pass != m_nPass)
            it = m_entries.erase(it);
        else
            ++it;
    }
}

bool CUndoRecordCache::Reuse(const CSerialObject& record, const ClassTable& classes, uint32_t& objects)
{
    if (!m_bReuse)
        return false;
    const auto found = m_entries.find(&record);
    if (found == m_entries.end())
        return false;
    SEntry& entry = found->second;
    if (entry.pass + 1 != m_nPass || entry.classesBefore != classes.size() || !SameClassesAsBefore(classes))
        return false;
    m_pWriter->WriteChunk(entry.chunk);
    entry.pass = m_nPass;
    objects = entry.objects;
    ++m_nWritten;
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

void CUndoRecordCache::Written(const CSerialObject& record, std::string_view bytes, size_t classesBefore,
                               uint32_t objects)
{
    CUndoSnapshot::Chunk chunk = m_pWriter->WriteRecord(bytes);
    ++m_nWritten;
    if (classesBefore == kMadeClass) {
        m_entries.erase(&record);
        return;
    }
    m_entries[&record] = SEntry{std::move(chunk), classesBefore, objects, m_nPass};
}
