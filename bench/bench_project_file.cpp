// Opening and saving a generated project of 2,000 screens through the project document, each run
// against pugixml parsing and writing the same file: the counter "ratio" is our time divided by
// pugixml's in the same iteration.
#include "foundation/app_context.h"
#include "foundation/notifier.h"
#include "project/design_doc.h"
#include "project/screen_list_data.h"
#include "screens/qm_event.h"
#include "screens/screen_loader.h"
#include "screens/vyx_screen_base.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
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
        SetNotifier(&m_notifier);
        m_doc = std::make_unique<CDesignDoc>();
        m_doc->OnNewDocument();
        Generate();
        m_doc->OnSaveDocument(Path("project.rv2"));
    }
    ~CProjectSandbox()
    {
        m_doc.reset();
        SetNotifier(nullptr);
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
    std::unique_ptr<CDesignDoc> m_doc;
};

CProjectSandbox& Sandbox()
{
    static CProjectSandbox sandbox;
    return sandbox;
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void BM_OpenProject(benchmark::State& state)
{
    CProjectSandbox& sandbox = Sandbox();
    std::string path = sandbox.Path("project.rv2");
    double ours = 0;
    double pugi = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(sandbox.Doc().OnOpenDocument(path));
        auto middle = std::chrono::steady_clock::now();
        pugi::xml_document reference;
        benchmark::DoNotOptimize(reference.load_file(path.c_str()));
        auto end = std::chrono::steady_clock::now();
        ours += Seconds(middle - start);
        pugi += Seconds(end - middle);
        state.SetIterationTime(Seconds(middle - start));
    }
    state.counters["screens"] = static_cast<double>(sandbox.Doc().m_ClientData.m_aScreenLists.front()->m_aScreens.size());
    state.counters["pugixml_ms"] = 1000.0 * pugi / static_cast<double>(state.iterations());
    state.counters["ratio"] = ours / pugi;
}

void BM_SaveProject(benchmark::State& state)
{
    CProjectSandbox& sandbox = Sandbox();
    sandbox.Doc().OnOpenDocument(sandbox.Path("project.rv2"));
    std::string ourPath = sandbox.Path("saved.rv2");
    std::string pugiPath = sandbox.Path("pugixml.rv2");
    pugi::xml_document reference;
    reference.load_file(sandbox.Path("project.rv2").c_str());
    double ours = 0;
    double pugi = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(sandbox.Doc().OnSaveDocument(ourPath));
        auto middle = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(reference.save_file(pugiPath.c_str(), "", pugi::format_raw));
        auto end = std::chrono::steady_clock::now();
        ours += Seconds(middle - start);
        pugi += Seconds(end - middle);
        state.SetIterationTime(Seconds(middle - start));
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(ourPath));
    state.counters["pugixml_ms"] = 1000.0 * pugi / static_cast<double>(state.iterations());
    state.counters["ratio"] = ours / pugi;
}

} // namespace

BENCHMARK(BM_OpenProject)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveProject)->UseManualTime()->Unit(benchmark::kMillisecond);
