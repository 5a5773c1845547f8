#include "foundation/undo_record_cache.h"

#include "foundation/fetch_line.h"
#include "foundation/undo_snapshot_writer.h"

#include <algorithm>

namespace {

// How many records past the expected one a record is looked for before every record's place is
// put in a table: a record or a few removed cost no table.
constexpr size_t kLookAhead = 4;
// Up to this many records named as changed, a page's records are searched for each in turn;
// beyond, each record is looked up among them.
constexpr size_t kFewChanged = 8;

} // namespace

void CUndoRecordCache::Begin(CUndoSnapshotWriter& writer, const CUndoSnapshot* head, bool bReuse,
                             const std::vector<const CSerialObject*>& changed)
{
    m_pWriter = &writer;
    m_bReuse = bReuse && head && head == m_pLast;
    m_nSameClasses = 0;
    m_cursor = SPlace();
    m_index.clear();
    m_changed = changed;
    std::sort(m_changed.begin(), m_changed.end());
    m_nChangedPartsPage = kNoPage;
    m_nRecords = 0;
    m_newLists.clear();
    m_bInList = false;
    m_bListKnown = false;
    if (!m_bReuse)
        return;
    SkipLooseParts(m_cursor);
    FetchPages();
}

// Every page is read as the list's records go by, one after another: its head, the start of its
// records and the words of its filter for the changed records. They are fetched together first,
// so that their misses overlap.
void CUndoRecordCache::FetchPages()
{
    const std::vector<CUndoSnapshot::Page>& pages = m_pLast->GetPages();
    for (const CUndoSnapshot::Page& page : pages)
        FetchLine(page.get());
    for (const CUndoSnapshot::Page& page : pages) {
        FetchLine(page->records.data());
        if (m_changed.size() > kFewChanged)
            continue;
        for (const CSerialObject* changed : m_changed)
            FetchLine(page->RecordBitsWord(changed));
    }
}

void CUndoRecordCache::End(const ClassTable& classes, const CUndoSnapshot& snapshot)
{
    m_classes = classes;
    m_pLast = &snapshot;
    m_index.clear();
    m_nChangedPartsPage = kNoPage;
    m_lists = std::move(m_newLists);
    m_newLists.clear();
    m_pWriter = nullptr;
}

void CUndoRecordCache::Clear()
{
    m_pLast = nullptr;
    m_index.clear();
    m_nChangedPartsPage = kNoPage;
    m_classes.clear();
    m_lists.clear();
    m_newLists.clear();
    m_pWriter = nullptr;
}

bool CUndoRecordCache::AtEnd(const SPlace& place) const
{
    return place.page >= m_pLast->GetPages().size();
}

const CUndoSnapshot::SPart& CUndoRecordCache::PartAt(const SPlace& place) const
{
    return m_pLast->GetPages()[place.page]->parts[place.part];
}

// A place stays on a block's part, or past the last page.
void CUndoRecordCache::SkipLooseParts(SPlace& place) const
{
    const std::vector<CUndoSnapshot::Page>& pages = m_pLast->GetPages();
    for (; place.page < pages.size(); ++place.page, place.part = 0) {
        const std::vector<CUndoSnapshot::SPart>& parts = pages[place.page]->parts;
        while (place.part < parts.size() && !parts[place.part].block)
            ++place.part;
        if (place.part < parts.size())
            return;
    }
}

// Moves place to the next record; false past the last.
bool CUndoRecordCache::Advance(SPlace& place) const
{
    if (++place.offset >= PartAt(place).block->Size()) {
        ++place.part;
        place.offset = 0;
        SkipLooseParts(place);
    }
    return !AtEnd(place);
}

bool CUndoRecordCache::FindAhead(const CSerialObject& record, SPlace& place) const
{
    place = m_cursor;
    for (size_t step = 0; step <= kLookAhead && !AtEnd(place); ++step) {
        if (PartAt(place).block->records[place.offset] == &record)
            return true;
        if (!Advance(place))
            return false;
    }
    return false;
}

bool CUndoRecordCache::FindLast(const CSerialObject& record, SPlace& place)
{
    if (AtEnd(m_cursor))
        return false; // past the end nothing is left to find the records after this one by
    if (!FindAhead(record, place)) {
        if (m_index.empty()) {
            SPlace at;
            SkipLooseParts(at);
            for (bool more = !AtEnd(at); more; more = Advance(at))
                m_index.emplace(PartAt(at).block->records[at.offset], at);
        }
        const auto found = m_index.find(&record);
        // A record not written last time leaves the cursor where it is: the records after an
        // insertion are found there.
        if (found == m_index.end())
            return false;
        place = found->second;
    }
    m_cursor = place;
    Advance(m_cursor);
    return true;
}

bool CUndoRecordCache::Reuse(const CSerialObject& record, const ClassTable& classes, uint32_t& objects)
{
    if (!m_bReuse)
        return false;
    SPlace place;
    if (!FindLast(record, place))
        return false;
    const SUndoBlock& block = *PartAt(place).block;
    if (block.classesBefore[place.offset] != classes.size() || !SameClassesAsBefore(classes) ||
        std::binary_search(m_changed.begin(), m_changed.end(), &record))
        return false;
    m_pWriter->TakeRecord(block, place.offset);
    ++m_nRecords;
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
    ++m_nRecords;
    CloseBlockWhenFull();
}

// A block made again while records are taken over ends where the next earlier block begins, so
// that the blocks after it are taken whole; records added to it may make it up to twice the size
// of one.
void CUndoRecordCache::CloseBlockWhenFull()
{
    if (m_pWriter->GetOpenRecords() < (m_bReuse ? 2 * kBlockRecords : kBlockRecords))
        return;
    m_pWriter->CloseBlock();
    ClosePageWhenFull();
}

// Pages hold up to kPageBlocks parts also when made again: blocks made again while records are
// renumbered may be twice the size of one, and pages that grew too would make every later
// checkpoint copy more parts.
void CUndoRecordCache::ClosePageWhenFull()
{
    if (m_pWriter->GetOpenParts() >= kPageBlocks)
        m_pWriter->ClosePage();
}

void CUndoRecordCache::BeginList(uint64_t stamp, size_t count)
{
    m_bInList = true;
    m_list = {stamp, m_nRecords, count};
    m_bListKnown = false;
    if (!m_bReuse)
        return;
    const auto found = std::find_if(m_lists.begin(), m_lists.end(), [stamp, count](const SListRun& list) {
        return list.stamp == stamp && list.count == count;
    });
    m_bListKnown = found != m_lists.end();
}

// A list is known at the next write only when every element went in as one record (a null one
// goes in as loose bytes).
void CUndoRecordCache::EndList()
{
    if (m_bInList && m_nRecords - m_list.ordinal == m_list.count)
        m_newLists.push_back(m_list);
    m_bInList = false;
    m_bListKnown = false;
}

// The run begins with the list's record at index (the caller checked). The list, unchanged since
// m_pLast, was written there as one unbroken run of its records, and a snapshot holds each record
// once: so the run's records are the list's from index on, as far as the list goes.
bool CUndoRecordCache::IsRunOfList(const std::vector<const CSerialObject*>& run, size_t index) const
{
    return m_bListKnown && index <= m_list.count && run.size() <= m_list.count - index;
}

// A page is offered where it begins, a block where it begins when its page cannot be taken.
const std::vector<const CSerialObject*>* CUndoRecordCache::OfferRun(const CSerialObject& first, size_t index,
                                                                    const ClassTable& classes, bool& bKnown)
{
    bKnown = false;
    if (!m_bReuse || m_cursor.offset != 0 || AtEnd(m_cursor))
        return nullptr;
    const SUndoPage& page = *m_pLast->GetPages()[m_cursor.page];
    m_offered = m_cursor;
    m_bOfferedPage = m_cursor.part == 0 && CanTakePage(m_cursor.page, first, classes);
    if (m_bOfferedPage) {
        bKnown = IsRunOfList(page.records, index);
        return &page.records;
    }
    const CUndoSnapshot::SPart& part = PartAt(m_cursor);
    if (part.first != &first || !CanTakeBlock(m_cursor, classes))
        return nullptr;
    bKnown = IsRunOfList(part.block->records, index);
    return &part.block->records;
}

// No record of the block made a class known (their class table then did not grow inside the
// block, so every one was written after the table its first was), and none was named as changed.
bool CUndoRecordCache::CanTakeBlock(const SPlace& place, const ClassTable& classes)
{
    return PartAt(place).classesBefore == classes.size() && SameClassesAsBefore(classes) &&
           !ChangedParts(place.page)[place.part];
}

// The same for every block of a page of blocks only.
bool CUndoRecordCache::CanTakePage(size_t page, const CSerialObject& first, const ClassTable& classes)
{
    const SUndoPage& at = *m_pLast->GetPages()[page];
    if (!at.whole || at.records.front() != &first || at.classesBefore != classes.size() ||
        !SameClassesAsBefore(classes))
        return false;
    const std::vector<bool>& changed = ChangedParts(page);
    return std::find(changed.begin(), changed.end(), true) == changed.end();
}

bool CUndoRecordCache::IsChanged(const CSerialObject* record) const
{
    return std::binary_search(m_changed.begin(), m_changed.end(), record);
}

// The page's filter rules out most pages for a few changed records; the others are searched once
// through the page's run of records, and each record found marks the part it lies in (by the
// parts' record counts, without reading the blocks).
const std::vector<bool>& CUndoRecordCache::ChangedParts(size_t page)
{
    if (m_nChangedPartsPage == page)
        return m_changedParts;
    const SUndoPage& at = *m_pLast->GetPages()[page];
    m_nChangedPartsPage = page;
    m_changedParts.assign(at.parts.size(), false);
    const bool may = std::any_of(m_changed.begin(), m_changed.end(),
                                 [&at](const CSerialObject* changed) { return at.MayHold(changed); });
    if (!may)
        return m_changedParts;
    std::vector<size_t> found;
    if (m_changed.size() > kFewChanged) {
        for (size_t i = 0; i < at.records.size(); ++i) {
            if (IsChanged(at.records[i]))
                found.push_back(i);
        }
    } else {
        for (const CSerialObject* changed : m_changed) {
            const auto it = std::find(at.records.begin(), at.records.end(), changed);
            if (it != at.records.end())
                found.push_back(static_cast<size_t>(it - at.records.begin()));
        }
        std::sort(found.begin(), found.end());
    }
    if (!found.empty())
        MarkChangedParts(at, found);
    return m_changedParts;
}

// Marks the parts that hold the page's records at found (ascending), by the parts' record counts.
// The page is then made again: each taking of one of its blocks or of a changed block's records
// is a count on a line of its own, which the next waits for, and the new page reads every
// block's records; so those lines are fetched together first, and their misses overlap.
void CUndoRecordCache::MarkChangedParts(const SUndoPage& page, const std::vector<size_t>& found)
{
    size_t next = 0;
    size_t end = 0;
    for (const size_t i : found) {
        while (end <= i)
            end += page.parts[next++].records;
        m_changedParts[next - 1] = true;
    }
    for (const CUndoSnapshot::SPart& part : page.parts) {
        if (part.block)
            FetchLine(part.block.get());
    }
    for (size_t i = 0; i < page.parts.size(); ++i) {
        const SUndoBlock* block = page.parts[i].block.get();
        if (!block)
            continue;
        for (size_t r = 0; r < block->Size(); r += 64 / sizeof(const CSerialObject*))
            FetchLine(block->records.data() + r);
        if (!m_changedParts[i])
            continue;
        for (const CUndoSnapshot::Chunk& chunk : block->chunks)
            CUndoSnapshot::FetchChunk(chunk);
    }
}

uint32_t CUndoRecordCache::TakeRun()
{
    const CUndoSnapshot::Page& page = m_pLast->GetPages()[m_offered.page];
    m_cursor = m_offered;
    if (m_bOfferedPage) {
        m_pWriter->TakePage(page);
        m_nRecords += page->records.size();
        ++m_cursor.page;
        m_cursor.part = 0;
        SkipLooseParts(m_cursor);
        return page->objects;
    }
    const CUndoSnapshot::SPart& part = page->parts[m_offered.part];
    m_pWriter->TakeBlock(part);
    m_nRecords += part.block->Size();
    ClosePageWhenFull();
    ++m_cursor.part;
    SkipLooseParts(m_cursor);
    return part.objects;
}
