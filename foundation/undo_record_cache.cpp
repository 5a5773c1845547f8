#include "foundation/undo_record_cache.h"

#include "foundation/undo_snapshot_writer.h"

#include <algorithm>

namespace {

// How many records past the expected one a record is looked for before every record's place is
// put in a table: a record or a few removed cost no table.
constexpr size_t kLookAhead = 4;
// Up to this many records named as changed, a block is searched for each of them in one pass.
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
    m_nRecords = 0;
    m_newLists.clear();
    m_bInList = false;
    m_bListKnown = false;
    if (m_bReuse)
        SkipLooseParts(m_cursor);
}

void CUndoRecordCache::End(const ClassTable& classes, const CUndoSnapshot& snapshot)
{
    m_classes = classes;
    m_pLast = &snapshot;
    m_index.clear();
    m_lists = std::move(m_newLists);
    m_newLists.clear();
    m_pWriter = nullptr;
}

void CUndoRecordCache::Clear()
{
    m_pLast = nullptr;
    m_index.clear();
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
    m_bOfferedPage = m_cursor.part == 0 && CanTakePage(page, first, classes);
    if (m_bOfferedPage) {
        bKnown = IsRunOfList(page.records, index);
        return &page.records;
    }
    const CUndoSnapshot::SPart& part = PartAt(m_cursor);
    if (part.first != &first || !CanTakeBlock(part, classes))
        return nullptr;
    bKnown = IsRunOfList(part.block->records, index);
    return &part.block->records;
}

// No record of the block made a class known (their class table then did not grow inside the
// block, so every one was written after the table its first was), and none was named as changed.
bool CUndoRecordCache::CanTakeBlock(const CUndoSnapshot::SPart& part, const ClassTable& classes)
{
    return part.classesBefore == classes.size() && SameClassesAsBefore(classes) &&
           !HoldsChanged(part.block->records);
}

// The same for every block of a page of blocks only.
bool CUndoRecordCache::CanTakePage(const SUndoPage& page, const CSerialObject& first, const ClassTable& classes)
{
    return page.whole && page.records.front() == &first && page.classesBefore == classes.size() &&
           SameClassesAsBefore(classes) && !PageHoldsChanged(page);
}

// The page's filter rules out most pages for a few changed records; the others are searched.
bool CUndoRecordCache::PageHoldsChanged(const SUndoPage& page) const
{
    const bool may = std::any_of(m_changed.begin(), m_changed.end(),
                                 [&page](const CSerialObject* changed) { return page.MayHold(changed); });
    return may && HoldsChanged(page.records);
}

// For a few changed records, one pass over the addresses without a branch per record; the
// archive's comparison reads the same addresses right after.
bool CUndoRecordCache::HoldsChanged(const std::vector<const CSerialObject*>& records) const
{
    if (m_changed.size() > kFewChanged) {
        return std::any_of(records.begin(), records.end(), [this](const CSerialObject* record) {
            return std::binary_search(m_changed.begin(), m_changed.end(), record);
        });
    }
    bool holds = false;
    for (const CSerialObject* changed : m_changed) {
        for (const CSerialObject* record : records)
            holds |= record == changed;
    }
    return holds;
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
