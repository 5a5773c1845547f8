#include "designer/kept_screens.h"

#include "foundation/archive_records.h"
#include "project/screen_list_data.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>

std::vector<const SUndoChunk*> CKeptScreens::RecordsOf(const CUndoSnapshot& snapshot)
{
    std::vector<const SUndoChunk*> records;
    snapshot.ForEachPart([&records](const CUndoSnapshot::SPart& part) {
        if (!part.block)
            return;
        for (const CUndoSnapshot::Chunk& chunk : part.block->chunks)
            records.push_back(chunk.get());
    });
    return records;
}

bool CKeptScreens::Keep(const std::vector<std::unique_ptr<CScreenListData>>& lists, const CUndoSnapshot& from)
{
    std::vector<const SUndoChunk*> records = RecordsOf(from);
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
    m_aChunks = std::move(records);
    return true;
}

std::string CKeptScreens::Plan(const CUndoSnapshot& to)
{
    std::string bytes;
    m_aTaken.clear();
    m_nNext = 0;
    size_t ordinal = 0;
    to.ForEachPart([this, &bytes, &ordinal](const CUndoSnapshot::SPart& part) {
        if (part.chunk) {
            part.chunk->AppendTo(bytes);
            return;
        }
        const SUndoBlock& block = *part.block;
        for (size_t i = 0; i < block.Size(); ++i, ++ordinal) {
            const SUndoChunk& chunk = *block.chunks[i];
            // Bytes that made a class known hold for their place only: they are read.
            std::unique_ptr<CVYXScreenBase> screen =
                block.classesBefore[i] == IArchiveRecords::kMadeClass ? nullptr : Find(chunk, ordinal);
            if (screen)
                m_aTaken.push_back({bytes.size(), block.objects[i], std::move(screen)});
            else
                chunk.AppendTo(bytes);
        }
    });
    return bytes;
}

std::unique_ptr<CVYXScreenBase> CKeptScreens::Find(const SUndoChunk& chunk, size_t ordinal)
{
    // Mostly the screen in the same place holds the same bytes, shared by the two snapshots.
    if (ordinal < m_aChunks.size() && m_aChunks[ordinal] == &chunk && m_aScreens[ordinal])
        return std::move(m_aScreens[ordinal]);
    if (m_byKey.empty()) {
        for (size_t i = 0; i < m_aChunks.size(); ++i)
            m_byKey[m_aChunks[i]->key].push_back(i);
    }
    const auto found = m_byKey.find(chunk.key);
    if (found == m_byKey.end())
        return nullptr;
    for (size_t index : found->second) {
        const SUndoChunk& held = *m_aChunks[index];
        if (m_aScreens[index] && (&held == &chunk || held.SameBytes(chunk)))
            return std::move(m_aScreens[index]);
    }
    return nullptr;
}

std::unique_ptr<CSerialObject> CKeptScreens::TakeAt(size_t offset, size_t& length, uint32_t& objects)
{
    // Objects are read in order; those read anew (screens, and the objects inside them) are asked
    // about too. Screens taken back one after another share an offset and go in turn.
    while (m_nNext < m_aTaken.size() && m_aTaken[m_nNext].offset < offset)
        ++m_nNext;
    if (m_nNext == m_aTaken.size() || m_aTaken[m_nNext].offset != offset)
        return nullptr;
    STaken& taken = m_aTaken[m_nNext++];
    length = 0;
    objects = taken.objects;
    return std::move(taken.screen);
}
