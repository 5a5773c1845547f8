/*
 * Swaps in only the screens that differ between two undo snapshots, in three passes: find the
 * changes, read the new screens, put them in place. The lists are first touched in the last pass,
 * so a failure in an earlier one leaves them as they were. A change is known by its ordinal, the
 * screen's position counted across all lists, which links the comparison to the swap. Replaced
 * screens stay alive in m_aOld until Forget, which the next Restore calls as well.
 */
#include "designer/changed_screens.h"

#include "foundation/archive.h"
#include "foundation/undo_snapshot.h"
#include "project/screen_list_data.h"
#include "screens/vyx_screen_base.h"

namespace {

// Equal pointers, including two nulls, settle it without looking at the bytes. Where they differ,
// both must be non-null.
bool SameBytes(const std::shared_ptr<const SUndoChunk>& a, const std::shared_ptr<const SUndoChunk>& b)
{
    return a == b || a->SameBytes(*b);
}

size_t RecordsOf(const CUndoSnapshot& snapshot)
{
    size_t records = 0;
    for (const CUndoSnapshot::Page& page : snapshot.GetPages())
        records += page->records.size();
    return records;
}

} // namespace

bool CChangedScreens::Restore(const std::vector<std::unique_ptr<CScreenListData>>& lists, const CUndoSnapshot& from,
                              const CUndoSnapshot& to)
{
    // Ends the life of the screens replaced last time, so pointers taken from an earlier
    // GetReplaced must be dropped before this call.
    Forget();
    size_t screens = 0;
    for (const auto& list : lists)
        screens += list->m_aScreens.size();
    // Each record is a screen, in the lists' order.
    if (RecordsOf(from) != screens || !FindChanges(from, to))
        return false;
    std::vector<std::unique_ptr<CVYXScreenBase>> read;
    if (!ReadChanges(to, read))
        return false;
    PutInPlace(lists, read);
    return true;
}

void CChangedScreens::Forget()
{
    m_aChanges.clear();
    m_aReplaced.clear();
    m_aOld.clear();
}

bool CChangedScreens::FindChanges(const CUndoSnapshot& from, const CUndoSnapshot& to)
{
    const auto& fromPages = from.GetPages();
    const auto& toPages = to.GetPages();
    if (fromPages.size() != toPages.size())
        return false;
    // The number of records in the pages before page i. Pages skipped as shared must still be
    // added: after pages of 40 and 30 records, the third starts at 70.
    size_t ordinal = 0;
    for (size_t i = 0; i < fromPages.size(); ++i) {
        // A page both hold is the same records with the same bytes.
        if (fromPages[i] != toPages[i] && !ComparePages(*fromPages[i], *toPages[i], ordinal))
            return false;
        ordinal += toPages[i]->records.size();
    }
    return true;
}

bool CChangedScreens::ComparePages(const SUndoPage& from, const SUndoPage& to, size_t ordinal)
{
    if (from.parts.size() != to.parts.size())
        return false;
    for (size_t i = 0; i < to.parts.size(); ++i) {
        const SUndoPart& a = from.parts[i];
        const SUndoPart& b = to.parts[i];
        // The bytes between the records: the lists' own fields and counts.
        if (b.chunk) {
            // A difference here lies outside the screens, and replacing screens could not
            // reproduce it.
            if (!a.chunk || !SameBytes(a.chunk, b.chunk))
                return false;
            continue;
        }
        if (!a.block || (a.block != b.block && !CompareBlocks(*a.block, *b.block, ordinal)))
            return false;
        ordinal += b.block->Size();
    }
    return true;
}

bool CChangedScreens::CompareBlocks(const SUndoBlock& from, const SUndoBlock& to, size_t ordinal)
{
    // Unequal sizes mean the records no longer pair up by index.
    if (from.Size() != to.Size())
        return false;
    for (size_t i = 0; i < to.Size(); ++i) {
        if (SameBytes(from.chunks[i], to.chunks[i]))
            continue;
        // Bytes that make a class known hold for their place in the whole only.
        if (from.classesBefore[i] == IArchiveRecords::kMadeClass || to.classesBefore[i] == IArchiveRecords::kMadeClass)
            return false;
        // The pointer is borrowed from the snapshot, so it is good only while that snapshot holds
        // the chunk.
        m_aChanges.push_back({ordinal + i, to.chunks[i].get()});
    }
    return true;
}

bool CChangedScreens::ReadChanges(const CUndoSnapshot& to, std::vector<std::unique_ptr<CVYXScreenBase>>& screens) const
{
    for (const SChange& change : m_aChanges) {
        std::string scratch;
        CArchive ar(change.bytes->View(scratch));
        // A screen read on its own does not pass the earlier records that made its classes known,
        // so the archive is given the snapshot's classes.
        ar.SetLoadedClasses(to.GetClasses());
        std::unique_ptr<CVYXScreenBase> screen = ar.ReadObjectAs<CVYXScreenBase>();
        // Bytes left over mean the screen read does not match its record, which counts as a
        // failure too.
        if (!screen || !ar.IsOk() || ar.GetBytesLeft() != 0)
            return false;
        screens.push_back(std::move(screen));
    }
    return true;
}

void CChangedScreens::PutInPlace(const std::vector<std::unique_ptr<CScreenListData>>& lists,
                                 std::vector<std::unique_ptr<CVYXScreenBase>>& screens)
{
    // The changes come in order: one walk of the lists finds each one's list.
    size_t first = 0;
    auto list = lists.begin();
    for (size_t i = 0; i < m_aChanges.size(); ++i) {
        // With lists of 3, 2 and 4 screens, ordinal 6 passes the first two, making first 5, and
        // lands at index 1 of the third. Empty lists are stepped over. Ascending ordinals keep the
        // unsigned subtraction from wrapping.
        while (m_aChanges[i].ordinal - first >= (*list)->m_aScreens.size())
            first += (*list++)->m_aScreens.size();
        auto& places = (*list)->m_aScreens;
        // Taken before the move below empties screens[i].
        CVYXScreenBase* made = screens[i].get();
        m_aOld.push_back(places.Replace(places.begin() + static_cast<std::ptrdiff_t>(m_aChanges[i].ordinal - first),
                                        std::move(screens[i])));
        m_aReplaced.push_back({list->get(), m_aOld.back().get(), made});
    }
}
