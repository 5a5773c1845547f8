#include "foundation/archive.h"
#include "foundation/mem_file.h"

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
