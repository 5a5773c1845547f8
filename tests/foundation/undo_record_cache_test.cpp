#include "foundation/undo_record_cache.h"

#include "foundation/archive.h"
#include "foundation/owned_list.h"
#include "foundation/undo_snapshot_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class CCacheTestRecord : public CSerialObject {
    RV_DECLARE_SERIAL(CCacheTestRecord)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_text;
        else
            ar >> m_text;
    }
    std::string m_text;
};
RV_IMPLEMENT_SERIAL(CCacheTestRecord)

using CRecords = COwnedList<CCacheTestRecord>;

// Hands everything to the cache, counting the runs it offers as known to be the list's (taken
// without comparing them) or not.
class CRunSpy : public IArchiveRecords {
public:
    explicit CRunSpy(CUndoRecordCache& cache) : m_cache(cache) {}
    bool Reuse(const CSerialObject& record, const ClassTable& classes, uint32_t& objects) override
    {
        return m_cache.Reuse(record, classes, objects);
    }
    void Written(const CSerialObject& record, std::string_view bytes, size_t classesBefore, uint32_t objects) override
    {
        m_cache.Written(record, bytes, classesBefore, objects);
    }
    void BeginList(uint64_t stamp, size_t count) override { m_cache.BeginList(stamp, count); }
    void EndList() override { m_cache.EndList(); }
    const std::vector<const CSerialObject*>* OfferRun(const CSerialObject& first, size_t index,
                                                      const ClassTable& classes, bool& bKnown) override
    {
        const std::vector<const CSerialObject*>* run = m_cache.OfferRun(first, index, classes, bKnown);
        if (run)
            ++(bKnown ? m_nKnown : m_nCompared);
        return run;
    }
    uint32_t TakeRun() override
    {
        ++m_nTaken;
        return m_cache.TakeRun();
    }

    int m_nKnown = 0;
    int m_nCompared = 0;
    int m_nTaken = 0;

private:
    CUndoRecordCache& m_cache;
};

void WriteList(CArchive& ar, const CRecords& list)
{
    ar << uint32_t{3};
    ar.WriteRecordList(list);
    ar << std::string("after");
}

// The list written at once: what every snapshot must hold.
std::string BytesOf(const CRecords& list)
{
    std::string bytes;
    CArchive ar(bytes);
    ar.SetEachObjectWrittenOnce();
    WriteList(ar, list);
    return bytes;
}

// Snapshots of one list, written as an undo owner writes its checkpoints.
class CListSnapshots {
public:
    // The next snapshot, after head (the last one) when bReuse; spy counts its runs.
    CRunSpy Write(const CRecords& list, bool bReuse, const std::vector<const CSerialObject*>& changed)
    {
        const CUndoSnapshot* head = m_snapshots.empty() ? nullptr : m_snapshots.back().get();
        CUndoSnapshotWriter writer(head, !bReuse);
        m_cache.Begin(writer, head, bReuse, changed);
        CRunSpy spy(m_cache);
        CArchive ar([&writer](std::string_view piece) { writer.Write(piece); });
        ar.SetEachObjectWrittenOnce();
        ar.SetRecords(&spy);
        WriteList(ar, list);
        EXPECT_TRUE(ar.Flush());
        const IArchiveRecords::ClassTable classes = ar.GetStoredClasses();
        m_snapshots.push_back(writer.Finish());
        m_cache.End(classes, *m_snapshots.back());
        return spy;
    }
    std::string Last() const { return m_snapshots.back()->Join(); }

private:
    CUndoRecordCache m_cache;
    std::vector<std::unique_ptr<CUndoSnapshot>> m_snapshots;
};

std::unique_ptr<CCacheTestRecord> Record(int i)
{
    auto record = std::make_unique<CCacheTestRecord>();
    record->m_text = "record " + std::to_string(i) + std::string(200, 'x');
    return record;
}

} // namespace

// A list whose order did not change since the last snapshot has its unchanged runs taken without
// comparing them; after a change of order they are compared (and still taken where they match),
// and the next snapshot with nothing moved skips the comparison again. Every snapshot holds the
// list exactly as written at once.
TEST(UndoRecordCache, RunsOfAListThatDidNotMoveAreTakenWithoutComparingThem)
{
    CRecords list;
    for (int i = 0; i < 5000; ++i)
        list.push_back(Record(i));
    struct Step {
        const char* name;
        // Changes the list; returns the records changed in place.
        std::function<std::vector<const CSerialObject*>(CRecords&)> change;
        bool known;
    };
    const auto rename = [](size_t at) {
        return [at](CRecords& l) -> std::vector<const CSerialObject*> {
            l[at]->m_text += "'";
            return {l[at].get()};
        };
    };
    const Step steps[] = {
        {"one renamed", rename(2500), true},
        {"the same again", rename(2500), true},
        {"two exchanged", [](CRecords& l) {
             l.Exchange(l.begin() + 1500, l.begin() + 1501);
             return std::vector<const CSerialObject*>();
         }, false},
        {"nothing moved since", rename(4000), true},
        {"one removed, one added", [](CRecords& l) {
             l.erase(l.begin() + 3000);
             l.push_back(Record(9000));
             return std::vector<const CSerialObject*>();
         }, false},
        {"one renamed after that", rename(100), true},
    };
    CListSnapshots snapshots;
    snapshots.Write(list, false, {});
    ASSERT_EQ(snapshots.Last(), BytesOf(list));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::vector<const CSerialObject*> changed = step.change(list);
        const CRunSpy spy = snapshots.Write(list, true, changed);
        EXPECT_EQ(snapshots.Last(), BytesOf(list));
        // Pages of 1,024 records: at least the three that hold no change are taken whole.
        EXPECT_GE(spy.m_nTaken, 3);
        EXPECT_EQ(spy.m_nKnown > 0, step.known);
        EXPECT_EQ(spy.m_nCompared == 0, step.known);
    }
}

// A list is known at the next snapshot only when it was written whole as records, whether or not
// that snapshot took records over: a null element (written as loose bytes) leaves every run of the
// next snapshot to be compared.
TEST(UndoRecordCache, AListIsKnownNextTimeOnlyWhenWrittenWholeAsRecords)
{
    struct Case {
        const char* name;
        bool bNull;
        bool bReuseSecond;
    };
    const Case cases[] = {
        {"a null element", true, true},
        {"after a snapshot that took nothing over", false, false},
        {"after one that took records over", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRecords list;
        for (int i = 0; i < 3000; ++i)
            list.push_back(Record(i));
        if (c.bNull)
            list.push_back(nullptr);
        CListSnapshots snapshots;
        snapshots.Write(list, false, {});
        list[10]->m_text += "'";
        snapshots.Write(list, c.bReuseSecond, {list[10].get()});
        EXPECT_EQ(snapshots.Last(), BytesOf(list));
        list[20]->m_text += "'";
        const CRunSpy third = snapshots.Write(list, true, {list[20].get()});
        EXPECT_EQ(snapshots.Last(), BytesOf(list));
        EXPECT_GE(third.m_nTaken, 1);
        EXPECT_EQ(third.m_nKnown > 0, !c.bNull);
    }
}
