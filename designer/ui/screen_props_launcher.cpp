/*
 * Runs the Screen Properties sheet over a live screen and settles the outcome. Run first takes the
 * deferred undo bases and a backup of the screen, then RunSheet builds the pages for the screen's
 * type, shows the sheet and carries its answers out in an SSheetResult. The pages write straight
 * into the screen, so an answer other than OK has to put the backup back. The order of undo bases,
 * backup, sheet and restore is what keeps the earlier state recoverable.
 */
#include "designer/ui/screen_props_launcher.h"

#include "designer/screen_props_backup.h"
#include "designer/screen_props_page_table.h"
#include "designer/ui/screen_manager_wnd.h"
#include "designer/ui/screen_props_attributes_page.h"
#include "designer/ui/screen_props_property_sheet.h"
#include "foundation/notifier.h"
#include "project/design_doc.h"
#include "screens/vyx_screen_base.h"

#include <algorithm>
#include <wx/bookctrl.h>

namespace {

// Borrowed, not owned: whoever installs a runner must keep it alive until another one or null is
// installed.
const CScreenPropsLauncher::ModalRunner* g_pModalRunner = nullptr;

using SPage = CScreenPropsPageFactory::SPage;
using SContext = CScreenPropsPageFactory::SContext;

SPage WrapAttributesPage(CScreenPropsAttributesPage* page)
{
    SPage made;
    made.m_pWindow = page;
    made.m_strTitle = "Attributes";
    made.m_strHelpTopic = page->GetHelpTopic();
    // The callbacks hold the bare page pointer, so they may run only while the book that parents
    // the page exists.
    made.m_OnSetActive = [page] { page->OnSetActive(); };
    made.m_OnKillActive = [page] { return page->OnKillActive(); };
    made.m_Store = [page] { return page->StoreControls(); };
    return made;
}

// A registered page, else the sheet's own Attributes pages.
SPage MakePage(EScreenPropsPage page, wxWindow* book, const SContext& context)
{
    const int32_t nType = context.m_screen.m_nType;
    // A registered maker wins over the built-in pages below.
    if (CScreenPropsPageFactory::Has(page, nType))
        return CScreenPropsPageFactory::Make(page, nType, book, context);
    switch (page) {
    case EScreenPropsPage::kAttributesNavBtns:
        return WrapAttributesPage(
            new CScreenPropsAttributesNavBtns(book, context.m_doc, context.m_screen, context.m_pScreenNames));
    case EScreenPropsPage::kAttributesProgress:
        return WrapAttributesPage(
            new CScreenPropsAttributesProgress(book, context.m_doc, context.m_screen, context.m_pScreenNames));
    default: return {};
    }
}

struct SSheetResult {
    int m_nCode = wxID_CANCEL;
    int m_nLastPage = 0;
    int m_nActionsTab = -1;
};

// The sheet lives only inside: its pages write into the screen as they close (the Actions page
// its scripts), so they must be gone before the screen may be read back.
SSheetResult RunSheet(const CScreenPropsPageFactory::SContext& context, wxWindow* parent)
{
    CDesignDoc& doc = context.m_doc;
    CVYXScreenBase& screen = context.m_screen;
    CScreenPropsPropertySheet sheet(parent, "Screen Properties", screen.m_nLastPropertyPage);
    sheet.m_strPlacementKey = "ScreenProperties";
    for (EScreenPropsPage page : CScreenPropsPageTable::PagesFor(screen.m_nType))
        sheet.AddScreenPage(MakePage(page, sheet.GetBookCtrl(), context));
    sheet.SetPreviewScreen(&doc, &screen);
    sheet.FinishPages();
    SSheetResult result;
    // A null pointer and an installed but empty function both fall back to ShowModal.
    result.m_nCode = g_pModalRunner && *g_pModalRunner ? (*g_pModalRunner)(sheet) : sheet.ShowModal();
    // Read while the sheet still exists; -1, for no page on top, becomes 0.
    result.m_nLastPage = std::max(0, sheet.GetActivePage());
    result.m_nActionsTab = sheet.GetActionsTabIndex();
    return result;
}

} // namespace

const CScreenPropsLauncher::ModalRunner* CScreenPropsLauncher::InstalledModalRunner() { return g_pModalRunner; }

void CScreenPropsLauncher::InstallModalRunner(const ModalRunner* runner) { g_pModalRunner = runner; }

int CScreenPropsLauncher::Run(CVYXScreenBase* screen, wxWindow* parent)
{
    if (!screen)
        return kResultCancel;
    // The pages edit the screen in place: an undo base left for later must show it as it was.
    m_Doc.TakeDeferredCheckpoint();
    CScreenManagerWnd::TakeDeferredUndoBases();
    CScreenPropsBackup backup(*screen);
    screen->BuildControlConstants();
    const SContext context{m_Doc, *screen, m_Help, m_Commands, &m_aScreenNames,
                           CScreenPropsPageTable::ActionsHelpKey(screen->m_nType)};
    const SSheetResult result = RunSheet(context, parent);
    // Any code but wxID_OK counts as Cancel and brings the backup back.
    const bool ok = result.m_nCode == wxID_OK;
    if (!ok && !backup.Restore())
        NotifyError("The screen could not be restored as it was before the Screen Properties.");
    if (ok)
        m_Doc.Environment().Themes().ApplyProjectTheme(m_Doc, "");
    // Written after Restore, so putting the copy back cannot undo it.
    screen->m_nLastPropertyPage = result.m_nLastPage;
    // -1 means the sheet had no Actions page, so the tab remembered earlier stays.
    if (result.m_nActionsTab >= 0)
        screen->m_nPropertySheetValue = result.m_nActionsTab;
    return ok ? kResultOK : kResultCancel;
}
