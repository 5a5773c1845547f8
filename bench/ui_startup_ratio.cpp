// Start-up of the design environment against a minimal wx program, in one run: the time from
// nothing to a main frame shown and painted with the sample project open, next to the time a
// bare wxFrame takes to get there; prints both and their ratio (the goal is at most 1.5). Needs
// a display: `xvfb-run -a out/release/bench/bench_ui_startup`.
#include "foundation/app_context.h"
#include "project/design_doc.h"
#include "screens/screen_model_kinds.h"
#include "shell/main_frame_command_table.h"
#include "shell/ui/main_frame.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace {

using Clock = std::chrono::steady_clock;

// Shows the frame and waits until the screen has it and its first paint is done.
double TimeToFirstPaint(const std::function<wxFrame*()>& make)
{
    const Clock::time_point start = Clock::now();
    wxFrame* frame = make();
    frame->Show();
    while (!frame->IsShownOnScreen())
        wxTheApp->Yield(true);
    frame->Update();
    wxTheApp->Yield(true);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    frame->Destroy();
    wxTheApp->ProcessIdle();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("bench_ui_startup: needs a display (run it under xvfb-run -a); skipped\n");
        return 0;
    }
    char home[] = "/tmp/rv-bench-ui-XXXXXX";
    if (!mkdtemp(home))
        return 1;
    setenv("XDG_CONFIG_HOME", home, 1);
    AppContext().SetSettingsFolder(CAppContext::DefaultSettingsFolder());
    AppContext().SetInstallFolder(RV_SOURCE_DIR "/data");
    const std::filesystem::path sample = std::filesystem::path(home) / "sample";
    std::filesystem::copy(RV_SOURCE_DIR "/data/Samples/Sample Product", sample,
                          std::filesystem::copy_options::recursive);
    RegisterScreenModelKinds();

    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 1;
    wxTheApp->SetExitOnFrameDelete(false);

    const double bare = TimeToFirstPaint([] { return new wxFrame(nullptr, wxID_ANY, "Bare", wxDefaultPosition, wxSize(800, 600)); });
    CMainFrameCommandTable commands;
    std::unique_ptr<CDesignDoc> doc;
    const double ravolin = TimeToFirstPaint([&] {
        doc = std::make_unique<CDesignDoc>();
        doc->OnOpenDocument((sample / "Sample Product.rv2").string());
        auto* frame = new CMainFrame(*doc, commands);
        frame->RestoreWindowPlacement();
        return frame;
    });
    std::printf("first painted frame: minimal wx %.1f ms, Ravolin with the sample %.1f ms, ratio %.2f (goal <= 1.5)\n",
                bare, ravolin, ravolin / bare);
    doc.reset();
    wxEntryCleanup();
    std::filesystem::remove_all(home);
    return 0;
}
