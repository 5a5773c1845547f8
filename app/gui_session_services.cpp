#include "app/gui_session_services.h"

#include "app/project_wizard_window_services.h"
#include "app/screen_preview_window_services.h"
#include "app/screen_props_pages.h"
#include "app/settings_sheet_pages.h"
#include "builder/ui/publish_wizard.h"
#include "designer/ui/screen_manager_wnd.h"
#include "designer/ui/screen_preview_wnd.h"
#include "foundation/ui/frame_services.h"
#include "screens/screen_model_kinds.h"
#include "scripting/ui/design_view.h"
#include "shell/ui/main_frame.h"
#include "foundation/ui/main_frame_pane_factory.h"

namespace {

CDesignDoc* MainFrameDocument() { return FrameServices().GetDocument(); }

wxWindow* MainFrameWindow() { return FrameServices().GetFrameWindow(); }

// The frame's centre is the script view; its Edit menu goes to the focused screens pane first.
// The program builds the frame before it opens or makes its project, and then reports the
// document changed: the view shows the scripts from then on.
wxWindow* MakeCentreScriptView(wxWindow* parent)
{
    auto* frame = static_cast<CMainFrame*>(parent);
    auto* view = new CDesignView(parent, frame->GetDocument(), &frame->GetCommands(),
                                 CDesignView::EFirstFill::kAtDocumentUpdate);
    view->SetFocusedPanelQuery([]() -> IEditTarget* { return CScreenManagerWnd::FindFocused(); });
    return view;
}

} // namespace

CGuiSessionServices::SRegistrations::SRegistrations()
{
    RegisterScreenModelKinds();
    RegisterSettingsSheetPages();
    RegisterScreenPropsPages();
}

// File > Open hands version-1.0 files to the importer; screens are laid out with the text widths
// the windows draw them with; the previews run screens on the screen windows' canvas; the
// document reloads the screens panes through the designer's hooks; the Script menu's New, Rename
// and Organize ask through their dialogs; File > New runs the wizard over the main window; the
// edit boxes insert the open project's variables and check spelling with its preferences.
CGuiSessionServices::CGuiSessionServices()
    : m_Importer(MainFrameDocument), m_ImporterScope(m_Importer), m_ImportFrameScope(m_ImportFrame), m_MeasurerScope(m_Measurer),
      m_PreviewServices(ScreenPreviewWindowServices()), m_PreviewScope(m_PreviewServices),
      m_ScreenDesignerScope(m_ScreenDesigner), m_ScriptDialogs(MainFrameDocument, MainFrameWindow),
      m_ScriptDialogsScope(m_ScriptDialogs), m_WizardView(MainFrameWindow, ProjectWizardWindowServices()),
      m_NewProjectWizard(MainFrameDocument, &m_WizardView), m_WizardScope(m_NewProjectWizard),
      m_VariableNames(MainFrameDocument), m_VariableNamesScope(m_VariableNames), m_Spelling(MainFrameDocument),
      m_SpellingScope(m_Spelling)
{
    CScreenPreviewWnd::RegisterPane();
    CScreenManagerWnd::RegisterPanes();
    CMainFramePaneFactory::Register(0, MakeCentreScriptView);
}

CDesignApp::FrameSetup CGuiSessionServices::FrameSetup()
{
    return [](CMainFrame& frame) {
        // Publish > Build runs the publish wizard when the preferences ask for it.
        frame.Builds().SetPublishWizard([&frame](CRVBuildData& workingCopy) {
            return CPublishWizard::RunPublishWizard(&frame, frame.GetDocument(), &workingCopy);
        });
    };
}
