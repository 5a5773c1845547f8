/*
 * Tells two page factories how to make the designer's pages. Registering stores a maker function;
 * a window comes into being when the maker is called with a book. Each maker returns a record of
 * the page, its help topic and callbacks through which the sheet later activates, leaves or stores
 * it. The callbacks hold plain pointers to pages that are children of the book, so they may run
 * only while those windows exist.
 */
#include "designer/ui/designer_pages.h"

#include "designer/item_list_kind.h"
#include "designer/screen_props_custom_model.h"
#include "designer/ui/rv_appearance_theme_page.h"
#include "designer/ui/screen_props_custom.h"
#include "designer/ui/screen_props_item_list_page.h"
#include "designer/ui/screen_props_settings_page.h"
#include "designer/ui/screen_props_style.h"
#include "foundation/ui/screen_props_page_factory.h"
#include "foundation/ui/settings_sheet_page_factory.h"
#include "project/design_doc.h"
#include "project/screen_designer_hooks.h"
#include "screens/screen_props_page.h"
#include "screens/vyx_screen_base.h"
#include "screens/vyx_screen_custom.h"
#include "project/settings_sheet_transaction.h"

namespace {

// Theme: a copy of the project's theme name. A theme edited or removed under the same name is
// applied anew here; a new name is applied by the sheet's commit.
CSettingsSheetPageFactory::SPage MakeThemePage(wxWindow* book, CDesignDoc& doc, IFrameCommands&)
{
    // The lambda below is the page's write-back. It captures doc by reference, so the document
    // must outlive the record.
    auto* page = new CRVAppearanceThemePage(book, doc, doc.GetProjectThemeName());
    return {page, CRVAppearanceThemePage::kHelpTopic, [page, &doc] {
                // Compared before the name is set, since afterwards the two would be equal in
                // every case. With the project on "Blue", a page still on "Blue" with edited
                // themes goes on to the apply step; a page on "Red" only sets the name.
                const bool bSameName = doc.GetProjectThemeName() == page->GetThemeName();
                doc.SetProjectThemeName(page->GetThemeName());
                if (!bSameName || !page->HasChangedThemes())
                    return;
                doc.Environment().Themes().ApplyProjectTheme(doc, "");
                // Called after the theme has been applied, so whoever listens finds the document
                // already updated.
                ScreenDesignerHooks().OnProjectThemeChanged();
            }};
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
    // This page has no way to refuse: whatever StoreControls does, the sheet is told true.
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
    // A type without an item-list kind gets the record back with no window created, so there is
    // nothing to clean up.
    if (!kind)
        return made;
    auto* page = new CScreenPropsItemListPage(book, context.m_doc, context.m_screen, *kind);
    made.m_pWindow = page;
    made.m_strTitle = "Settings";
    made.m_strHelpTopic = kind->Info().m_pszHelpTopic;
    made.m_OnSetActive = [page] { page->OnSetActive(); };
    // The page's own answer is passed on for leaving and for storing, so unlike the Style page it
    // can refuse either.
    made.m_OnKillActive = [page] { return page->OnKillActive(); };
    made.m_Store = [page] { return page->StoreControls(); };
    return made;
}

// The layout editor of a Custom screen; left out when its editor cannot be made.
CScreenPropsPageFactory::SPage MakeCustomSettingsPage(wxWindow* book, const CScreenPropsPageFactory::SContext& context)
{
    // The cast tests the real class of the screen, not its type number; a screen of another class
    // gets an empty record.
    auto* screen = dynamic_cast<CVYXScreenCustom*>(&context.m_screen);
    if (!screen)
        return {};
    auto* page = new CScreenPropsCustom(book, context.m_doc, *screen);
    if (!page->IsUsable()) {
        // The page is already a child of the book by now, so it must be destroyed here or it would
        // remain there as a stray window. Destroy is the wxWidgets way to delete a window.
        page->Destroy();
        return {};
    }
    CScreenPropsPageFactory::SPage made;
    made.m_pWindow = page;
    made.m_strTitle = CScreenPropsCustom::kCaption;
    made.m_strHelpTopic = CScreenPropsCustomModel::kHelpTopic;
    // No m_Store is set for this page, so the answer of OnKillActive is its one chance to refuse.
    made.m_OnSetActive = [page] { page->OnSetActive(); };
    made.m_OnKillActive = [page] { return page->OnKillActive(); };
    return made;
}

} // namespace

void RegisterDesignerSheetPages()
{
    CSettingsSheetPageFactory::Register(ESettingsSheet::kProjectSettings, 2, "Theme", MakeThemePage);
}

void RegisterDesignerScreenPropsPages()
{
    using Factory = CScreenPropsPageFactory;
    // One registration covers every screen kind, while the settings pages below are registered
    // type by type.
    Factory::Register(EScreenPropsPage::kStyle, Factory::kEveryKind, &MakeStylePage);
    // These five types share one maker, which finds the kind again from the screen's m_nType. A
    // type added here also has to be known to CItemListKind::ForType, or its page comes back
    // empty.
    Factory::Register(EScreenPropsPage::kSettings, kScreenButtons, &MakeItemListPage);
    Factory::Register(EScreenPropsPage::kSettings, kScreenCheckBoxes, &MakeItemListPage);
    Factory::Register(EScreenPropsPage::kSettings, kScreenComboBoxes, &MakeItemListPage);
    Factory::Register(EScreenPropsPage::kSettings, kScreenEditFields, &MakeItemListPage);
    Factory::Register(EScreenPropsPage::kSettings, kScreenRadioButtons, &MakeItemListPage);
    Factory::Register(EScreenPropsPage::kSettings, kScreenCustom, &MakeCustomSettingsPage);
    // The remaining types share the general settings page, whose static Make serves as the maker.
    for (const int32_t type : {kScreenStaticText, kScreenScrollingText, kScreenInstallFolder, kScreenSelectShortcutFolder,
                               kScreenLicenseAgreement, kScreenProgressBars, kScreenScrollingTextProgress, kScreenListBox})
        Factory::Register(EScreenPropsPage::kSettings, type, &CScreenPropsSettingsPage::Make);
}
