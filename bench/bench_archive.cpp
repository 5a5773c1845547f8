#include "foundation/archive.h"
#include "foundation/mem_file.h"
#include "foundation/snapshot_undo.h"
#include "paired_ratio.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

class CBenchRecord : public CSerialObject {
    RV_DECLARE_SERIAL(CBenchRecord)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << uint32_t{1} << m_name << m_value << m_flag;
        else
            ar >> m_version >> m_name >> m_value >> m_flag;
    }
    uint32_t m_version = 0;
    std::string m_name = "IDS_CTRL_BUTTON_01";
    int32_t m_value = 42;
    bool m_flag = true;
};
RV_IMPLEMENT_SERIAL(CBenchRecord)

std::vector<std::unique_ptr<CBenchRecord>> MakeList(int64_t count)
{
    std::vector<std::unique_ptr<CBenchRecord>> list;
    for (int64_t i = 0; i < count; ++i)
        list.push_back(std::make_unique<CBenchRecord>());
    return list;
}

} // namespace

// One undo snapshot of a list: a fresh memory file growing by 32768 bytes.
static void BM_StoreObjectList(benchmark::State& state)
{
    auto list = MakeList(state.range(0));
    for (auto _ : state) {
        CMemFile file(32768);
        CArchive ar(file, CArchive::store);
        ar.WriteObjectList(list);
        benchmark::DoNotOptimize(file.GetLength());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreObjectList)->Range(1 << 6, 1 << 16);

static void BM_LoadObjectList(benchmark::State& state)
{
    auto list = MakeList(state.range(0));
    std::string bytes;
    CArchive store(bytes);
    store.WriteObjectList(list);
    for (auto _ : state) {
        CArchive ar{std::string_view(bytes)};
        std::vector<std::unique_ptr<CBenchRecord>> back;
        ar.ReadObjectList(back);
        benchmark::DoNotOptimize(back.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadObjectList)->Range(1 << 6, 1 << 16);

namespace {

// An owner of a list whose every change is an undo checkpoint, as the project's lists are.
class CListOwner : public CSnapshotUndo {
public:
    explicit CListOwner(int64_t count) : m_list(MakeList(count)) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar.WriteObjectList(m_list);
        else
            ar.ReadObjectList(m_list);
    }
    void ResetBeforeLoad() override { m_list.clear(); }
    size_t Size() const { return m_list.size(); }

private:
    std::vector<std::unique_ptr<CBenchRecord>> m_list;
};

constexpr int64_t kFewItems = 1 << 6;
constexpr int64_t kManyItems = 1 << 16;
constexpr int kFullUndoList = 26; // the current state and 25 earlier ones

// The cost per item of a checkpoint of 65,536 items against that of 64 (run as many times as
// make the same number of items). The goal of 0.7 for items a second is at most 1/0.7 per item.
// Both owners have a full undo list first, as after the first edits of a session.
void BM_UndoSnapshotGrowth(benchmark::State& state)
{
    CListOwner many(kManyItems);
    CListOwner few(kFewItems);
    for (int i = 0; i < kFullUndoList; ++i) {
        many.SaveCheckpoint();
        few.SaveCheckpoint();
    }
    paired::CompareGrowth(state, "growth: undo snapshot, per item, 65,536", "64 items", 1 / 0.7,
                          [&] { many.SaveCheckpoint(); }, [&] { few.SaveCheckpoint(); },
                          static_cast<int>(kManyItems / kFewItems));
}
BENCHMARK(BM_UndoSnapshotGrowth)->Apply(paired::Setup);

// A checkpoint and an undo bring back the list whole.
bool SnapshotsReadBack()
{
    CListOwner owner(kManyItems);
    owner.SaveCheckpoint();
    owner.SaveCheckpoint();
    return owner.Undo() && owner.Size() == static_cast<size_t>(kManyItems);
}

} // namespace

int main(int argc, char** argv)
{
    return paired::RunPairedBenchmarks(argc, argv, SnapshotsReadBack);
}
