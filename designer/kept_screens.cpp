#include "designer/kept_screens.h"

#include "foundation/archive_records.h"
#include "project/screen_list_data.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>

std::vector<CKeptScreens::SRecord> CKeptScreens::RecordsOf(const CUndoSnapshot& snapshot)
{
    std::vector<SRecord> records;
    size_t offset = 0;
    snapshot.ForEachPart([&records, &offset](const CUndoSnapshot::SPart& part) {
        if (part.chunk) {
            offset += part.chunk->bytes.size();
            return;
        }
        const SUndoBlock& block = *part.block;
        for (size_t i = 0; i < block.Size(); ++i) {
            records.push_back({offset, block.chunks[i].get(), block.classesBefore[i], block.objects[i]});
            offset += block.chunks[i]->bytes.size();
        }
    });
    return records;
}

bool CKeptScreens::Keep(std::vector<std::unique_ptr<CScreenListData>>& lists, const CUndoSnapshot& from)
{
    const std::vector<SRecord> records = RecordsOf(from);
    size_t screens = 0;
    for (const auto& list : lists)
        screens += list->m_aScreens.size();
    if (records.size() != screens)
        return false;
    m_aScreens.reserve(screens);
    for (const auto& list : lists) {
        // From the back, each release costs nothing to move; the list's screens are put in order
        // afterwards.
        const size_t start = m_aScreens.size();
        while (!list->m_aScreens.empty())
            m_aScreens.push_back(list->m_aScreens.Release(list->m_aScreens.end() - 1));
        std::reverse(m_aScreens.begin() + static_cast<std::ptrdiff_t>(start), m_aScreens.end());
    }
    for (size_t i = 0; i < records.size(); ++i) {
        m_aChunks.push_back(records[i].chunk);
        m_byKey[records[i].chunk->key].push_back(i);
    }
    return true;
}

void CKeptScreens::Expect(const CUndoSnapshot& to)
{
    m_aExpected = RecordsOf(to);
    m_nNext = 0;
}

std::unique_ptr<CVYXScreenBase> CKeptScreens::Find(const SUndoChunk& chunk)
{
    const auto found = m_byKey.find(chunk.key);
    if (found == m_byKey.end())
        return nullptr;
    for (size_t index : found->second) {
        const SUndoChunk& held = *m_aChunks[index];
        if (m_aScreens[index] && (&held == &chunk || held.bytes == chunk.bytes))
            return std::move(m_aScreens[index]);
    }
    return nullptr;
}

std::unique_ptr<CSerialObject> CKeptScreens::TakeAt(size_t offset, size_t& length, uint32_t& objects)
{
    // Records are read in order; the objects inside a screen read anew are asked about too.
    while (m_nNext < m_aExpected.size() && m_aExpected[m_nNext].offset < offset)
        ++m_nNext;
    if (m_nNext == m_aExpected.size() || m_aExpected[m_nNext].offset != offset)
        return nullptr;
    const SRecord& record = m_aExpected[m_nNext];
    // Bytes that made a class known hold for their place only.
    if (record.classesBefore == IArchiveRecords::kMadeClass)
        return nullptr;
    std::unique_ptr<CVYXScreenBase> screen = Find(*record.chunk);
    if (!screen)
        return nullptr;
    length = record.chunk->bytes.size();
    objects = record.objects;
    return screen;
}
