#include "scripting/ui/scripting_pages.h"

#include "foundation/ui/screen_props_page_factory.h"
#include "screens/screen_props_page.h"
#include "screens/vyx_screen_base.h"
#include "scripting/ui/script_multi_tabs_page.h"

#include <memory>

namespace {

// The controls the panels' action wizards offer: the screen's control constants.
std::shared_ptr<CScriptControlList> ControlsOf(const CVYXScreenBase& screen)
{
    auto controls = std::make_shared<CScriptControlList>();
    if (const std::vector<CControlConstant>* constants = screen.GetControlConstants()) {
        for (const CControlConstant& constant : *constants)
            controls->push_back({constant.m_strKindName, constant.m_strConstantName});
    }
    return controls;
}

// The page asks its own questions: it hooks the sheet's OK, Cancel and page changes itself.
CScreenPropsPageFactory::SPage MakeActionsPage(wxWindow* book, const CScreenPropsPageFactory::SContext& context)
{
    auto* page = new CScriptMultiTabsPage(book, context.m_doc, context.m_Help, context.m_Commands,
                                         context.m_screen.m_aEvents);
    const std::shared_ptr<CScriptControlList> controls = ControlsOf(context.m_screen);
    page->SetControlList(controls.get());
    page->SetTabIndex(context.m_screen.m_nPropertySheetValue);
    page->SetHelpTopic(context.m_strActionsHelpKey);

    CScreenPropsPageFactory::SPage made;
    made.m_pWindow = page;
    made.m_strTitle = CScriptMultiTabsPage::kCaption;
    made.m_strHelpTopic = context.m_strActionsHelpKey;
    made.m_Store = [page] { return page->TransferDataFromWindow(); };
    // The list lives as long as the sheet keeps the page.
    made.m_GetTabIndex = [page, controls] { return page->GetTabIndex(); };
    return made;
}

} // namespace

void RegisterScriptingPages()
{
    CScreenPropsPageFactory::Register(EScreenPropsPage::kActions, CScreenPropsPageFactory::kEveryKind, &MakeActionsPage);
}
