// The design environment with its windows: the screen kinds registered, the version-1.0 importer
// with its frame services and the text measurer of the windows installed for as long as the
// windows run. This is the module's side; the program reaches it through gui_session_loader.cpp.
#include "app/gui_module_entry.h"

#include "app/main_frame_legacy_import_frame.h"
#include "foundation/termination_signals.h"
#include "import_v1/ui/wx_legacy_project_importer.h"
#include "screens/screen_model_kinds.h"
#include "screens/text_measurer.h"
#include "screens/ui/wx_text_measurer.h"
#include "scripting/ui/design_view.h"
#include "shell/ui/design_app.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/main_frame_pane_factory.h"

extern "C" int RavolinRunGuiSession(const CAppCommandLine* commandLine, int argc, char** argv)
{
    RegisterScreenModelKinds();
    // The main frame acts on these: a modified project is kept, then the program ends.
    CTerminationSignals::Install();
    // File > Open hands version-1.0 files to this importer for as long as the windows run.
    CWxLegacyProjectImporter importer;
    const ScopedService<ILegacyProjectImporter> importerScope(importer);
    CMainFrameLegacyImportFrame importFrame;
    const ScopedService<ILegacyImportFrame> importFrameScope(importFrame);
    // Screens are laid out with the text widths the windows draw them with.
    CWxTextMeasurer measurer;
    const ScopedService<ITextMeasurer> measurerScope(measurer);
    // The frame's centre is the script view.
    CMainFramePaneFactory::Register(0, [](wxWindow* parent) -> wxWindow* {
        auto* frame = static_cast<CMainFrame*>(parent);
        return new CDesignView(parent, frame->GetDocument(), &frame->GetCommands());
    });
    return RunDesignEnvironment(*commandLine, argc, argv);
}
