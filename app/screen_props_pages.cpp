#include "app/screen_props_pages.h"

#include "designer/item_list_kind.h"
#include "designer/ui/screen_props_item_list_page.h"
#include "designer/screen_props_custom_model.h"
#include "designer/ui/screen_props_custom.h"
#include "designer/ui/screen_props_page_factory.h"
#include "designer/ui/screen_props_settings_page.h"
#include "designer/ui/screen_props_style.h"
#include "screens/vyx_screen_base.h"
#include "screens/vyx_screen_custom.h"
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
    auto* page = new CScriptMultiTabsPage(book, context.m_doc, context.m_screen.m_aEvents);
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

// The Style page edits the screen's own style; the sheet's Cancel restores the screen.
CScreenPropsPageFactory::SPage MakeStylePage(wxWindow* book, const CScreenPropsPageFactory::SContext& context)
{
    auto* page = new CScreenPropsStyle(book, context.m_screen);
    CScreenPropsPageFactory::SPage made;
    made.m_pWindow = page;
    made.m_strTitle = "Style";
    made.m_strHelpTopic = page->GetHelpTopic();
    made.m_OnSetActive = [page] { page->OnSetActive(); };
    made.m_Store = [page] {
        page->StoreControls();
        return true;
    };
    return made;
}

// The settings page of an item-list kind (Buttons, Check Boxes, Combo Boxes, Edit Fields,
// Radio Buttons).
CScreenPropsPageFactory::SPage MakeItemListPage(wxWindow* book, const CScreenPropsPageFactory::SContext& context)
{
    CScreenPropsPageFactory::SPage made;
    const CItemListKind* kind = CItemListKind::ForType(context.m_screen.m_nType);
    if (!kind)
        return made;
    auto* page = new CScreenPropsItemListPage(book, context.m_doc, context.m_screen, *kind);
    made.m_pWindow = page;
    made.m_strTitle = "Settings";
    made.m_strHelpTopic = kind->Info().m_pszHelpTopic;
    made.m_OnSetActive = [page] { page->OnSetActive(); };
    made.m_OnKillActive = [page] { return page->OnKillActive(); };
    made.m_Store = [page] { return page->StoreControls(); };
    return made;
}

// The layout editor of a Custom screen; left out when its editor cannot be made.
CScreenPropsPageFactory::SPage MakeCustomSettingsPage(wxWindow* book, const CScreenPropsPageFactory::SContext& context)
{
    auto* screen = dynamic_cast<CVYXScreenCustom*>(&context.m_screen);
    if (!screen)
        return {};
    auto* page = new CScreenPropsCustom(book, context.m_doc, *screen);
    if (!page->IsUsable()) {
        page->Destroy();
        return {};
    }
    CScreenPropsPageFactory::SPage made;
    made.m_pWindow = page;
    made.m_strTitle = CScreenPropsCustom::kCaption;
    made.m_strHelpTopic = CScreenPropsCustomModel::kHelpTopic;
    made.m_OnSetActive = [page] { page->OnSetActive(); };
    made.m_OnKillActive = [page] { return page->OnKillActive(); };
    return made;
}

} // namespace

void RegisterScreenPropsPages()
{
    CScreenPropsPageFactory::Register(EScreenPropsPage::kStyle, CScreenPropsPageFactory::kEveryKind, &MakeStylePage);
    CScreenPropsPageFactory::Register(EScreenPropsPage::kSettings, kScreenButtons, &MakeItemListPage);
    CScreenPropsPageFactory::Register(EScreenPropsPage::kSettings, kScreenCheckBoxes, &MakeItemListPage);
    CScreenPropsPageFactory::Register(EScreenPropsPage::kSettings, kScreenComboBoxes, &MakeItemListPage);
    CScreenPropsPageFactory::Register(EScreenPropsPage::kSettings, kScreenEditFields, &MakeItemListPage);
    CScreenPropsPageFactory::Register(EScreenPropsPage::kSettings, kScreenRadioButtons, &MakeItemListPage);
    CScreenPropsPageFactory::Register(EScreenPropsPage::kSettings, kScreenCustom, &MakeCustomSettingsPage);
    CScreenPropsPageFactory::Register(EScreenPropsPage::kActions, CScreenPropsPageFactory::kEveryKind,
                                      &MakeActionsPage);
    for (const int32_t type : {kScreenStaticText, kScreenScrollingText, kScreenInstallFolder, kScreenSelectShortcutFolder,
                               kScreenLicenseAgreement, kScreenProgressBars, kScreenScrollingTextProgress, kScreenListBox})
        CScreenPropsPageFactory::Register(EScreenPropsPage::kSettings, type, &CScreenPropsSettingsPage::Make);
}
