#pragma once
// What the design environment's windows need installed before its application starts: the screen
// kinds and the settings sheets' and screen properties' pages registered, the version-1.0
// importer with its frame services, the text measurer of the windows, the screen previews'
// services, the screens panes with their reload hooks, the script view as the frame's centre,
// the script dialogs, the new-project wizard, and the edit boxes' variable names and spelling;
// all put back when the object goes. They work on the document of the frame handed to the frame
// setup, while that frame lives. The start-up benchmark starts the windows through it as the
// program does.
#include "app/main_frame_legacy_import_frame.h"
#include "app/session_frame.h"
#include "designer/ui/screen_preview_services.h"
#include "designer/ui/wx_screen_designer_hooks.h"
#include "foundation/scoped_service.h"
#include "import_v1/ui/wx_legacy_project_importer.h"
#include "project/document_variable_source.h"
#include "screens/text_measurer.h"
#include "screens/ui/wx_text_measurer.h"
#include "scripting/document_spelling_source.h"
#include "scripting/ui/wx_script_dialogs.h"
#include "settings/new_project_wizard.h"
#include "settings/ui/wx_project_wizard_sheet_view.h"
#include "shell/ui/design_app.h"

class CGuiSessionServices {
public:
    CGuiSessionServices();

    // The setup of a new main frame: the services work for it from then on, and Publish > Build
    // runs the publish wizard.
    CDesignApp::FrameSetup FrameSetup();

private:
    // Registered before any service below is made.
    struct SRegistrations {
        SRegistrations();
    };

    SRegistrations m_Registrations;
    CSessionFrame m_Frame;
    std::function<CDesignDoc*()> m_Document;
    std::function<wxWindow*()> m_Window;
    CWxLegacyProjectImporter m_Importer;
    ScopedService<ILegacyProjectImporter> m_ImporterScope;
    CMainFrameLegacyImportFrame m_ImportFrame;
    ScopedService<ILegacyImportFrame> m_ImportFrameScope;
    CWxTextMeasurer m_Measurer;
    ScopedService<ITextMeasurer> m_MeasurerScope;
    SScreenPreviewServices m_PreviewServices;
    ScopedService<const SScreenPreviewServices> m_PreviewScope;
    CWxScreenDesignerHooks m_ScreenDesigner;
    ScopedService<IScreenDesignerHooks> m_ScreenDesignerScope;
    CWxScriptDialogs m_ScriptDialogs;
    ScopedService<IScriptDialogs> m_ScriptDialogsScope;
    CWxProjectWizardSheetView m_WizardView;
    CNewProjectWizard m_NewProjectWizard;
    ScopedService<INewProjectWizard> m_WizardScope;
    CDocumentVariableSource m_VariableNames;
    ScopedService<IVariableNameSource> m_VariableNamesScope;
    CDocumentSpellingSource m_Spelling;
    ScopedService<IEditSpellingSource> m_SpellingScope;
};
