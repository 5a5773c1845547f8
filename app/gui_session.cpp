// The design environment with its windows: the screen kinds and the settings sheets' pages
// registered, the script view as the frame's centre, the script dialogs, the version-1.0 importer
// with its frame services, the new-project wizard, the publish wizard and the text measurer of the
// windows installed for as long as the windows run. This is the module's side; the program
// reaches it through gui_session_loader.cpp.
#include "app/gui_module_entry.h"

#include "app/main_frame_legacy_import_frame.h"
#include "app/project_wizard_window_services.h"
#include "app/screen_preview_window_services.h"
#include "app/screen_props_pages.h"
#include "app/settings_sheet_pages.h"
#include "builder/ui/publish_wizard.h"
#include "designer/ui/screen_manager_wnd.h"
#include "designer/ui/screen_preview_wnd.h"
#include "designer/ui/wx_screen_designer_hooks.h"
#include "foundation/termination_signals.h"
#include "import_v1/ui/wx_legacy_project_importer.h"
#include "screens/screen_model_kinds.h"
#include "screens/text_measurer.h"
#include "screens/ui/wx_text_measurer.h"
#include "scripting/ui/design_view.h"
#include "scripting/ui/wx_script_dialogs.h"
#include "settings/new_project_wizard.h"
#include "settings/ui/wx_project_wizard_sheet_view.h"
#include "shell/ui/design_app.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/main_frame_pane_factory.h"

extern "C" int RavolinRunGuiSession(const CAppCommandLine* commandLine, int argc, char** argv)
{
    RegisterScreenModelKinds();
    RegisterSettingsSheetPages();
    RegisterScreenPropsPages();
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
    // The screen previews run screens on the screen windows' canvas and paint their pictures.
    const SScreenPreviewServices previewServices = ScreenPreviewWindowServices();
    const ScopedService<const SScreenPreviewServices> previewScope(previewServices);
    CScreenPreviewWnd::RegisterPane();
    // The screens panes, which the document reloads through the designer's hooks.
    CWxScreenDesignerHooks screenDesigner;
    const ScopedService<IScreenDesignerHooks> screenDesignerScope(screenDesigner);
    CScreenManagerWnd::RegisterPanes();
    // The frame's centre is the script view; its Edit menu goes to the focused screens pane first.
    CMainFramePaneFactory::Register(0, [](wxWindow* parent) -> wxWindow* {
        auto* frame = static_cast<CMainFrame*>(parent);
        auto* view = new CDesignView(parent, frame->GetDocument(), &frame->GetCommands());
        view->SetFocusedPanelQuery([]() -> IEditTarget* { return CScreenManagerWnd::FindFocused(); });
        return view;
    });
    // The Script menu's New, Rename and Organize ask through their dialogs.
    CWxScriptDialogs scriptDialogs([] { return g_pMainFrame ? &g_pMainFrame->GetDocument() : nullptr; },
                                   [] { return static_cast<wxWindow*>(g_pMainFrame); });
    const ScopedService<IScriptDialogs> scriptDialogsScope(scriptDialogs);
    // File > New runs the new-project wizard in its window, over the main window.
    CWxProjectWizardSheetView wizardView([] { return static_cast<wxWindow*>(g_pMainFrame); },
                                         ProjectWizardWindowServices());
    CNewProjectWizard newProjectWizard(&wizardView);
    const ScopedService<INewProjectWizard> wizardScope(newProjectWizard);
    return RunDesignEnvironment(*commandLine, argc, argv, [](CMainFrame& frame) {
        // Publish > Build runs the publish wizard when the preferences ask for it.
        frame.SetPublishWizard([&frame](CRVBuildData& workingCopy) {
            return CPublishWizard::RunPublishWizard(&frame, frame.GetDocument(), &workingCopy);
        });
    });
}
