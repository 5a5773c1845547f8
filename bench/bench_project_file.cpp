// Opening and saving a generated project of 2,000 screens through the project document, each run
// against pugixml parsing and writing the same file in turn.
#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "project/design_doc.h"
#include "project/screen_list_data.h"
#include "screens/qm_event.h"
#include "screens/screen_loader.h"
#include "screens/vyx_screen_base.h"
#include "paired_ratio.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kScreens = 2000;

class CQuietNotifier final : public INotifier {
public:
    void Show(const std::string&, const std::string&) override {}
    NotifyAnswer Ask(const std::string&, const std::string&, NotifyAnswer answer) override
    {
        return answer;
    }
};

// A sandbox with its own HOME and XDG folders, a document, and the generated project saved once.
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
        m_doc = std::make_unique<CDesignDoc>();
        m_doc->OnNewDocument();
        Generate();
        m_doc->OnSaveDocument(Path("project.rv2"));
    }
    ~CProjectSandbox()
    {
        m_doc.reset();
        SetAppContext(nullptr);
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    std::string Path(const std::string& name) const { return (m_root / name).string(); }
    CDesignDoc& Doc() { return *m_doc; }

private:
    void Generate()
    {
        CScreenListData& list = *m_doc->m_ClientData.m_aScreenLists.front();
        for (int i = 0; i < kScreens; ++i) {
            std::unique_ptr<CVYXScreenBase> screen = CScreenLoader::CreateScreen(kScreenCustom);
            screen->m_strName = "Screen " + std::to_string(i);
            screen->AddEvent("On Preload", "", "-- screen " + std::to_string(i) +
                                                   "\r\nif a < b and c > d then\r\n  Screen.Next();\r\nend\r\n");
            list.m_aScreens.push_back(std::move(screen));
        }
        m_doc->RefreshScreenLanguageTexts();
    }

    fs::path m_root;
    std::unique_ptr<CAppContext> m_context;
    CQuietNotifier m_notifier;
    ScopedService<INotifier> m_notifierScope{m_notifier};
    std::unique_ptr<CDesignDoc> m_doc;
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

void BM_OpenProject(benchmark::State& state)
{
    CProjectSandbox& sandbox = Sandbox();
    std::string path = sandbox.Path("project.rv2");
    pugi::xml_document reference;
    paired::Compare(
        state, "project open, 2,000 screens", "pugixml", 2.5,
        [&] { benchmark::DoNotOptimize(sandbox.Doc().OnOpenDocument(path)); },
        [&] { benchmark::DoNotOptimize(reference.load_file(path.c_str())); });
    state.counters["screens"] = static_cast<double>(sandbox.Doc().m_ClientData.m_aScreenLists.front()->m_aScreens.size());
}

void BM_SaveProject(benchmark::State& state)
{
    CProjectSandbox& sandbox = Sandbox();
    sandbox.Doc().OnOpenDocument(sandbox.Path("project.rv2"));
    std::string ourPath = sandbox.Path("saved.rv2");
    std::string pugiPath = sandbox.Path("pugixml.rv2");
    pugi::xml_document reference;
    reference.load_file(sandbox.Path("project.rv2").c_str());
    paired::Compare(
        state, "project save, 2,000 screens", "pugixml", 2.0,
        [&] { benchmark::DoNotOptimize(sandbox.Doc().OnSaveDocument(ourPath)); },
        [&] { benchmark::DoNotOptimize(reference.save_file(pugiPath.c_str(), "", pugi::format_raw)); });
    state.counters["bytes"] = static_cast<double>(fs::file_size(ourPath));
}

// The project opens with every screen, and a save of it holds what pugixml writes of the same
// file, element for element.
bool ReferencesAgree()
{
    CProjectSandbox& sandbox = Sandbox();
    std::string path = sandbox.Path("project.rv2");
    std::string ourPath = sandbox.Path("saved.rv2");
    std::string pugiPath = sandbox.Path("pugixml.rv2");
    auto screens = [&sandbox] {
        return sandbox.Doc().m_ClientData.m_aScreenLists.front()->m_aScreens.size();
    };
    const size_t generated = screens();
    if (generated < kScreens || !sandbox.Doc().OnOpenDocument(path) || screens() != generated ||
        !sandbox.Doc().OnSaveDocument(ourPath))
        return false;
    pugi::xml_document reference;
    if (!reference.load_file(path.c_str()) ||
        !reference.save_file(pugiPath.c_str(), "", pugi::format_raw))
        return false;
    const size_t elements = PugiElements(path);
    return elements > kScreens && PugiElements(ourPath) == elements &&
           PugiElements(pugiPath) == elements;
}

} // namespace

BENCHMARK(BM_OpenProject)->Apply(paired::Setup);
BENCHMARK(BM_SaveProject)->Apply(paired::Setup);

int main(int argc, char** argv)
{
    return paired::RunPairedBenchmarks(argc, argv, ReferencesAgree);
}
