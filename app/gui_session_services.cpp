#include "app/gui_session_services.h"

#include "app/project_wizard_window_services.h"
#include "app/screen_preview_window_services.h"
#include "app/screen_props_pages.h"
#include "app/settings_sheet_pages.h"
#include "builder/ui/publish_wizard.h"
#include "designer/ui/screen_manager_wnd.h"
#include "designer/ui/screen_preview_wnd.h"
#include "screens/screen_model_kinds.h"
#include "scripting/ui/design_view.h"
#include "shell/ui/main_frame.h"
#include "foundation/ui/frame_services.h"
#include "foundation/ui/main_frame_pane_factory.h"

namespace {

// The frame's centre is the script view; its Edit menu goes to the focused screens pane first.
// The program builds the frame before it opens or makes its project, and then reports the
// document changed: the view shows the scripts from then on.
wxWindow* MakeCentreScriptView(wxWindow* parent, const CMainFramePaneFactory::SContext& context)
{
    auto* frame = static_cast<CMainFrame*>(parent);
    auto* view = new CDesignView(parent, context.m_Doc, context.m_Frame, &frame->GetCommands(),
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
    : m_Document([this] { return m_Frame.GetDocument(); }), m_Window([this] { return m_Frame.GetWindow(); }),
      m_Importer(m_Document), m_ImporterScope(m_Importer), m_ImportFrame(m_Frame), m_ImportFrameScope(m_ImportFrame),
      m_MeasurerScope(m_Measurer), m_PreviewServices(ScreenPreviewWindowServices()), m_PreviewScope(m_PreviewServices),
      m_ScreenDesigner([this]() -> IFrameServices& { return m_Frame.Services(); }),
      m_ScreenDesignerScope(m_ScreenDesigner), m_ScriptDialogs(m_Document, m_Window),
      m_ScriptDialogsScope(m_ScriptDialogs), m_WizardView(m_Window, ProjectWizardWindowServices()),
      m_NewProjectWizard(m_Document, &m_WizardView), m_WizardScope(m_NewProjectWizard),
      m_VariableNames(m_Document), m_VariableNamesScope(m_VariableNames), m_Spelling(m_Document),
      m_SpellingScope(m_Spelling)
{
    CScreenPreviewWnd::RegisterPane();
    CScreenManagerWnd::RegisterPanes();
    CMainFramePaneFactory::Register(0, MakeCentreScriptView);
}

CDesignApp::FrameSetup CGuiSessionServices::FrameSetup()
{
    return [this](CMainFrame& frame) {
        m_Frame.Attach(frame);
        // Publish > Build runs the publish wizard when the preferences ask for it.
        frame.Builds().SetPublishWizard([&frame](CRVBuildData& workingCopy) {
            return CPublishWizard::RunPublishWizard(&frame, frame.GetDocument(), &workingCopy, frame.Services(),
                                                    frame.Services());
        });
    };
}
