/*
 * Times building, saving, loading and walking a generated record list with CXmlDocument, and
 * loading and walking the same text with pugixml. BuildDocument makes the list and DocumentText
 * keeps its text per record count, so the load and walk benchmarks of both libraries read
 * identical bytes. The plain benchmarks fit a growth curve over the record count; the two
 * comparing ones hand both sides to paired::Compare. Before any timing, main has ReferencesAgree
 * confirm that both parsers read the same records.
 */
#include "foundation/xml_document.h"
#include "foundation/xml_values.h"
#include "paired_ratio.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// A record list as the project file holds them: one "Item" per record with a few fields.
CXmlDocument BuildDocument(int records)
{
    CXmlDocument doc;
    doc.AddElement("DocumentData");
    for (int i = 0; i < records; ++i) {
        doc.AddElement("Item", nullptr, false, true);
        // The fields go inside the new Item; OutOfElement then steps back so that the next Item
        // becomes its sibling, not its child.
        doc.IntoElement();
        XMLWriteInt(doc, "Id", i);
        // The angle brackets are markup characters, so the names also exercise escaping on writing
        // and its reversal on reading.
        XMLWriteString(doc, "Name", "record <" + std::to_string(i) + ">");
        doc.OutOfElement();
    }
    return doc;
}

// Builds the text on the first request for a size and keeps it until exit. The returned reference
// stays valid when other sizes are added, since std::map does not move its elements.
const std::string& DocumentText(int records)
{
    static std::map<int, std::string> texts;
    auto& text = texts[records];
    if (text.empty())
        text = BuildDocument(records).GetDocumentText();
    return text;
}

void BM_AddElements(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildDocument(static_cast<int>(state.range(0))));
    state.SetComplexityN(state.range(0));
}

void BM_Save(benchmark::State& state)
{
    CXmlDocument doc = BuildDocument(static_cast<int>(state.range(0)));
    // The process id keeps two runs at the same time from writing to one file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("rv_bench_xml_" + std::to_string(::getpid()) + ".xml")).string();
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.SaveFile(path));
    std::remove(path.c_str());
    state.SetComplexityN(state.range(0));
}

void BM_Load(benchmark::State& state)
{
    // Fetched before the loop, so a first request's building is not timed.
    const std::string& text = DocumentText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A new document per iteration puts construction and destruction into the time, as in
        // BM_PugiLoad.
        CXmlDocument doc;
        benchmark::DoNotOptimize(doc.SetDocumentText(text));
    }
    state.SetComplexityN(state.range(0));
}

void BM_PugiLoad(benchmark::State& state)
{
    const std::string& text = DocumentText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
    }
    state.SetComplexityN(state.range(0));
}

// Reads every record's fields the way record loaders do.
long Walk(CXmlDocument& doc)
{
    long sum = 0;
    // Walk runs many times on one document, and FindChildElement continues from the current
    // position, so each walk must start over.
    doc.SetPosition(0, 0, 0);
    while (doc.FindChildElement("Item")) {
        doc.IntoElement();
        int id = 0;
        std::string name;
        XMLReadInt(doc, "Id", id);
        XMLReadString(doc, "Name", name);
        // Both fields enter the sum, so PugiWalk's result can be compared with it: record 7 has
        // the name "record <7>" and adds 7 + 10 = 17. The ids of 100000 records alone add up to
        // 4,999,950,000, more than 32 bits hold.
        sum += id + static_cast<long>(name.size());
        doc.OutOfElement();
    }
    return sum;
}

long PugiWalk(const pugi::xml_document& doc)
{
    long sum = 0;
    for (pugi::xml_node item : doc.child("DocumentData").children("Item")) {
        int id = item.child("Id").text().as_int();
        // Copied into a string because Walk also fills one; both sides then pay for the copy.
        std::string name = item.child("Name").text().get();
        sum += id + static_cast<long>(name.size());
    }
    return sum;
}

// Elements the pugixml tree holds, to check that both parsers saw the same document.
int PugiItems(const pugi::xml_document& doc)
{
    int count = 0;
    // In pugixml, empty() on a node means that no such child exists, so this counts the items that
    // have a Name, whatever its text.
    for (pugi::xml_node item : doc.child("DocumentData").children("Item"))
        count += static_cast<int>(!item.child("Name").empty());
    return count;
}

void BM_Walk(benchmark::State& state)
{
    CXmlDocument doc;
    doc.SetDocumentText(DocumentText(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(Walk(doc));
    state.SetComplexityN(state.range(0));
}

void BM_PugiWalk(benchmark::State& state)
{
    const std::string& text = DocumentText(static_cast<int>(state.range(0)));
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(PugiWalk(doc));
    state.SetComplexityN(state.range(0));
}

// Ours against pugixml, the two in turn within each iteration.
void BM_CompareLoad(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const std::string& text = DocumentText(records);
    // The goal 0.8 is an upper limit on ours / pugixml: 8 ms against 10 ms just meets it.
    paired::Compare(
        state, "XML load, " + std::to_string(records) + " records", "pugixml", 0.8,
        [&text] {
            CXmlDocument doc;
            benchmark::DoNotOptimize(doc.SetDocumentText(text));
        },
        [&text] {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
        });
}

void BM_CompareWalk(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const std::string& text = DocumentText(records);
    // Both documents are parsed once, outside the jobs, so that only the walks are compared.
    CXmlDocument doc;
    doc.SetDocumentText(text);
    pugi::xml_document reference;
    reference.load_buffer(text.data(), text.size());
    paired::Compare(
        state, "XML walk, " + std::to_string(records) + " records", "pugixml", 1.0,
        [&doc] { benchmark::DoNotOptimize(Walk(doc)); },
        [&reference] { benchmark::DoNotOptimize(PugiWalk(reference)); });
}

// Both parsers find every record, and the walks read the same fields.
bool ReferencesAgree()
{
    // The smallest and the largest size the benchmarks use.
    for (int records : {1 << 10, 100000}) {
        const std::string& text = DocumentText(records);
        CXmlDocument doc;
        pugi::xml_document reference;
        if (!doc.SetDocumentText(text) || !reference.load_buffer(text.data(), text.size()))
            return false;
        int items = 0;
        // Counting leaves the position behind the last Item; Walk below resets it itself.
        doc.SetPosition(0, 0, 0);
        while (doc.FindChildElement("Item"))
            ++items;
        if (items != records || PugiItems(reference) != records || Walk(doc) != PugiWalk(reference))
            return false;
    }
    return true;
}

} // namespace

// The sizes are 1024, 4096, 16384, 65536 and 100000 records; oN fits the times to a straight line.
BENCHMARK(BM_AddElements)->RangeMultiplier(4)->Range(1 << 10, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_Save)->RangeMultiplier(4)->Range(1 << 10, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_Load)->RangeMultiplier(4)->Range(1 << 10, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_PugiLoad)->RangeMultiplier(4)->Range(1 << 10, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_Walk)->RangeMultiplier(4)->Range(1 << 10, 100000)->Complexity(benchmark::oN);
BENCHMARK(BM_PugiWalk)->RangeMultiplier(4)->Range(1 << 10, 100000)->Complexity(benchmark::oN);

// Setup is required here: paired::Compare reports its times by SetIterationTime, which counts only
// with manual timing.
BENCHMARK(BM_CompareLoad)->RangeMultiplier(4)->Range(1 << 10, 100000)->Apply(paired::Setup);
BENCHMARK(BM_CompareWalk)->RangeMultiplier(4)->Range(1 << 10, 100000)->Apply(paired::Setup);

int main(int argc, char** argv)
{
    // Comes first so that the parsing done by ReferencesAgree already runs under the fixed
    // thresholds.
    paired::FixAllocatorThresholds();
    return paired::RunPairedBenchmarks(argc, argv, ReferencesAgree);
}
