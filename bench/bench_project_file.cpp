// Opening and saving a realistic generated project of 2,000 screens through the project document,
// each run against pugixml parsing and writing the same file in turn; and how the cost per screen
// grows from 200 to 20,000 screens. The XML document alone is compared too, loading the projects of
// 200, 2,000 and 20,000 screens, walking that of 2,000, and both with a real-world file (the
// system's MIME database, where installed).
#include "foundation/app_context.h"
#include "foundation/xml_document.h"
#include "foundation/notifier.h"
#include "project/design_doc.h"
#include "tests/project/test_design_doc.h"
#include "project/screen_list_data.h"
#include "screens/screen_model_kinds.h"
#include "screens/vyx_screen_base.h"
#include "tests/support/last_message_notifier.h"
#include "paired_ratio.h"
#include "realistic_project.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kScreens = 2000;
constexpr int kFewScreens = 200;
// A smoke run makes the large project no larger than the usual one: its making is most of the run.
const int kManyScreens = BenchSmokeRun() ? kScreens : 20000;

// A sandbox with its own HOME and XDG folders, and per size a realistic project saved once and a
// document that opened it.
class CProjectSandbox {
public:
    CProjectSandbox()
    {
        m_root = fs::temp_directory_path() / ("rv_bench_project_" + std::to_string(::getpid()));
        fs::create_directories(m_root);
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            fs::create_directories(m_root / name);
            ::setenv(name, (m_root / name).c_str(), 1);
        }
        m_context = std::make_unique<CAppContext>();
        SetAppContext(m_context.get());
        RegisterScreenModelKinds();
    }
    ~CProjectSandbox()
    {
        m_docs.clear();
        SetAppContext(nullptr);
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    std::string Path(int screens, const std::string& name) const
    {
        return (m_root / std::to_string(screens) / name).string();
    }
    // The document of the project of that many screens, generated and opened at first use.
    CDesignDoc& Doc(int screens)
    {
        std::unique_ptr<CDesignDoc>& doc = m_docs[screens];
        if (doc)
            return *doc;
        doc = std::make_unique<CTestDesignDoc>();
        if (!realistic_project::Generate(screens, Path(screens, "project.rv2")) ||
            !doc->OnOpenDocument(Path(screens, "project.rv2"))) {
            std::fprintf(stderr, "The project of %d screens could not be made.\n", screens);
            std::exit(1);
        }
        return *doc;
    }

private:
    fs::path m_root;
    std::unique_ptr<CAppContext> m_context;
    CLastMessageNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
    std::map<int, std::unique_ptr<CDesignDoc>> m_docs;
};

CProjectSandbox& Sandbox()
{
    static CProjectSandbox sandbox;
    return sandbox;
}

// Elements in a file as pugixml reads it: what both sides must agree on.
size_t PugiElements(const std::string& path)
{
    struct Counter : pugi::xml_tree_walker {
        size_t n = 0;
        bool for_each(pugi::xml_node& node) override
        {
            n += node.type() == pugi::node_element;
            return true;
        }
    } counter;
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str()))
        return 0;
    doc.traverse(counter);
    return counter.n;
}

size_t ScreenCount(CDesignDoc& doc)
{
    return doc.ClientData().m_aScreenLists.front()->m_aScreens.size();
}

void BM_OpenProject(benchmark::State& state)
{
    CProjectSandbox& sandbox = Sandbox();
    CDesignDoc& doc = sandbox.Doc(kScreens);
    std::string path = sandbox.Path(kScreens, "project.rv2");
    pugi::xml_document reference;
    paired::Compare(
        state, "project open, 2,000 screens", "pugixml parse", 2.0,
        [&] { benchmark::DoNotOptimize(doc.OnOpenDocument(path)); },
        [&] { benchmark::DoNotOptimize(reference.load_file(path.c_str())); });
    state.counters["screens"] = static_cast<double>(ScreenCount(doc));
}

void BM_SaveProject(benchmark::State& state)
{
    CProjectSandbox& sandbox = Sandbox();
    CDesignDoc& doc = sandbox.Doc(kScreens);
    std::string ourPath = sandbox.Path(kScreens, "saved.rv2");
    std::string pugiPath = sandbox.Path(kScreens, "pugixml.rv2");
    pugi::xml_document reference;
    reference.load_file(sandbox.Path(kScreens, "project.rv2").c_str());
    paired::Compare(
        state, "project save, 2,000 screens", "pugixml write", 1.5,
        [&] { benchmark::DoNotOptimize(doc.OnSaveDocument(ourPath)); },
        [&] { benchmark::DoNotOptimize(reference.save_file(pugiPath.c_str(), "", pugi::format_raw)); });
    state.counters["bytes"] = static_cast<double>(fs::file_size(ourPath));
}

// The cost per screen at 20,000 screens against that at 200: the large project's job against the
// small one's run as many times as make the same number of screens.
void BM_OpenGrowth(benchmark::State& state)
{
    CProjectSandbox& sandbox = Sandbox();
    CDesignDoc& many = sandbox.Doc(kManyScreens);
    CDesignDoc& few = sandbox.Doc(kFewScreens);
    const std::string manyPath = sandbox.Path(kManyScreens, "project.rv2");
    const std::string fewPath = sandbox.Path(kFewScreens, "project.rv2");
    paired::CompareGrowth(
        state, "growth: open, per screen, 20,000", "200 screens", 1.2,
        [&] { benchmark::DoNotOptimize(many.OnOpenDocument(manyPath)); },
        [&] { benchmark::DoNotOptimize(few.OnOpenDocument(fewPath)); }, kManyScreens / kFewScreens);
}

void BM_SaveGrowth(benchmark::State& state)
{
    CProjectSandbox& sandbox = Sandbox();
    CDesignDoc& many = sandbox.Doc(kManyScreens);
    CDesignDoc& few = sandbox.Doc(kFewScreens);
    const std::string manyPath = sandbox.Path(kManyScreens, "saved.rv2");
    const std::string fewPath = sandbox.Path(kFewScreens, "saved.rv2");
    paired::CompareGrowth(
        state, "growth: save, per screen, 20,000", "200 screens", 1.2,
        [&] { benchmark::DoNotOptimize(many.OnSaveDocument(manyPath)); },
        [&] { benchmark::DoNotOptimize(few.OnSaveDocument(fewPath)); }, kManyScreens / kFewScreens);
}

// Reads every element's name and text through the cursor, depth first; the elements visited.
size_t WalkElements(CXmlDocument& doc, size_t& bytes, std::string& scratch)
{
    size_t elements = 0;
    while (doc.FindChildElement()) {
        ++elements;
        bytes += doc.GetChildElementNameView().size() + doc.GetChildTextView(scratch).size();
        doc.IntoElement();
        elements += WalkElements(doc, bytes, scratch);
        doc.OutOfElement();
    }
    return elements;
}

size_t OurWalk(CXmlDocument& doc)
{
    size_t bytes = 0;
    std::string scratch;
    doc.SetPosition(0, 0, 0);
    if (!doc.FindElement())
        return 0;
    bytes += doc.GetNodeName().size();
    const size_t elements = 1 + WalkElements(doc, bytes, scratch);
    benchmark::DoNotOptimize(bytes);
    return elements;
}

size_t PugiWalk(pugi::xml_node node)
{
    size_t elements = 0;
    size_t bytes = 0;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        bytes += std::strlen(child.name()) + std::strlen(child.child_value());
        elements += 1 + PugiWalk(child);
    }
    benchmark::DoNotOptimize(bytes);
    return elements;
}

const char* const kRealWorldXml = "/usr/share/mime/packages/freedesktop.org.xml";

// The file a row of the XML document's comparisons reads: the realistic project of that many
// screens, or with none the real-world file (empty when it is not installed).
std::string XmlFile(int screens)
{
    if (screens > 0) {
        Sandbox().Doc(screens); // generates the project at first use
        return Sandbox().Path(screens, "project.rv2");
    }
    return fs::exists(kRealWorldXml) ? kRealWorldXml : "";
}

std::string XmlRowName(const char* what, int screens)
{
    if (screens == 0)
        return std::string(what) + ", real-world file";
    const std::string count =
        screens >= 1000 ? std::to_string(screens / 1000) + ",000" : std::to_string(screens);
    return std::string(what) + ", project, " + count + " screens";
}

void BM_XmlLoad(benchmark::State& state)
{
    const int screens = static_cast<int>(state.range(0));
    const std::string path = XmlFile(screens);
    if (path.empty()) {
        state.SkipWithError("no real-world XML file installed");
        return;
    }
    // Each side loads into the document it loaded before, as the project open does.
    CXmlDocument doc;
    pugi::xml_document reference;
    paired::Compare(
        state, XmlRowName("XML load", screens), "pugixml parse", 0.8,
        [&] { benchmark::DoNotOptimize(doc.LoadFile(path)); },
        [&] { benchmark::DoNotOptimize(reference.load_file(path.c_str())); });
}

void BM_XmlWalk(benchmark::State& state)
{
    const int screens = static_cast<int>(state.range(0));
    const std::string path = XmlFile(screens);
    if (path.empty()) {
        state.SkipWithError("no real-world XML file installed");
        return;
    }
    CXmlDocument doc;
    pugi::xml_document reference;
    if (!doc.LoadFile(path) || !reference.load_file(path.c_str()) ||
        OurWalk(doc) != PugiWalk(reference)) {
        state.SkipWithError("the walks disagree");
        return;
    }
    paired::Compare(
        state, XmlRowName("XML walk", screens), "pugixml walk", 1.0,
        [&] { benchmark::DoNotOptimize(OurWalk(doc)); },
        [&] { benchmark::DoNotOptimize(PugiWalk(reference)); });
}

// The project opens with every screen, and a save of it holds what pugixml writes of the same
// file, element for element.
bool ReferencesAgree()
{
    CProjectSandbox& sandbox = Sandbox();
    CDesignDoc& doc = sandbox.Doc(kScreens);
    std::string path = sandbox.Path(kScreens, "project.rv2");
    std::string ourPath = sandbox.Path(kScreens, "saved.rv2");
    std::string pugiPath = sandbox.Path(kScreens, "pugixml.rv2");
    if (ScreenCount(doc) != kScreens || !doc.OnOpenDocument(path) || ScreenCount(doc) != kScreens ||
        !doc.OnSaveDocument(ourPath)) {
        std::fprintf(stderr, "The project of %d screens opened with %zu.\n", kScreens, ScreenCount(doc));
        return false;
    }
    pugi::xml_document reference;
    if (!reference.load_file(path.c_str()) ||
        !reference.save_file(pugiPath.c_str(), "", pugi::format_raw))
        return false;
    const size_t elements = PugiElements(path);
    std::printf("Realistic project: %d screens, %.1f MB, %.1f KB a screen, %zu elements\n", kScreens,
                static_cast<double>(fs::file_size(path)) / 1048576,
                static_cast<double>(fs::file_size(path)) / 1024 / kScreens, elements);
    return elements > kScreens && PugiElements(ourPath) == elements &&
           PugiElements(pugiPath) == elements;
}

} // namespace

BENCHMARK(BM_XmlLoad)
    ->Arg(kFewScreens)->Arg(kScreens)->Arg(kManyScreens)->Arg(0)
    ->Apply(paired::Setup);
BENCHMARK(BM_XmlWalk)->Arg(kScreens)->Arg(0)->Apply(paired::Setup);
BENCHMARK(BM_OpenProject)->Apply(paired::Setup);
BENCHMARK(BM_SaveProject)->Apply(paired::Setup);
BENCHMARK(BM_OpenGrowth)->Apply(paired::Setup);
BENCHMARK(BM_SaveGrowth)->Apply(paired::Setup);

int main(int argc, char** argv)
{
    paired::FixAllocatorThresholds();
    return paired::RunPairedBenchmarks(argc, argv, ReferencesAgree);
}
