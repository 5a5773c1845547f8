/*
 * Runs a settings sheet from opening to commit or rollback. The transaction is made before the
 * dialog and its pages, so it spans all they do to the project. Pages are known by registered
 * order outside and by tab index inside the book; the vector from AddPages links the two, and
 * start page, tab pictures and last page are all translated through it.
 */
#include "shell/ui/settings_sheet_runner.h"

#include "foundation/notifier.h"
#include "project/design_doc.h"
#include "foundation/ui/qm_resize_prop_sheet.h"
#include "foundation/ui/settings_sheet_page_factory.h"

#include <wx/bookctrl.h>

namespace {

struct SSheetLook {
    const char* m_pszCaption;
    const char* m_pszPlacementKey;
    const char* m_pszTabBitmap;
    wxColour m_TabMask;
};

// Gives the fixed look of each sheet. The return after the switch covers a value that matches no
// case, with blank texts and the light mask.
SSheetLook SheetLookOf(ESettingsSheet sheet)
{
    const wxColour light(0xCC, 0xCC, 0xCC);
    const wxColour silver(0xC0, 0xC0, 0xC0);
    switch (sheet) {
    case ESettingsSheet::kProjectSettings: return {"Project Settings", "", "project_settings_tabs.png", light};
    case ESettingsSheet::kResources: return {"Resources", "", "resources_tabs.png", silver};
    case ESettingsSheet::kLanguages: return {"Languages", "Languages", "languages_tabs.png", light};
    case ESettingsSheet::kBuildSettings: return {"Build Settings", "", "build_settings_tabs.png", silver};
    }
    return {"", "", "", light};
}

const CSettingsSheetRunner::ModalRunner* g_pModalRunner = nullptr;

} // namespace

const CSettingsSheetRunner::ModalRunner* CSettingsSheetRunner::InstalledModalRunner() { return g_pModalRunner; }

// Just the pointer is stored, so the runner must stay alive until another one or null is
// installed.
void CSettingsSheetRunner::InstallModalRunner(const ModalRunner* runner) { g_pModalRunner = runner; }

bool CSettingsSheetRunner::Run(wxWindow* parent, CDesignDoc& doc, IFrameCommands& commands, ESettingsSheet sheet,
                               int startPage, int* lastPage)
{
    CSettingsSheetTransaction transaction(doc, sheet);
    const SSheetLook look = SheetLookOf(sheet);
    CQMResizePropSheet dialog(parent, look.m_pszCaption);
    dialog.m_strPlacementKey = look.m_pszPlacementKey;
    dialog.SetTabBitmap(look.m_pszTabBitmap, look.m_TabMask);
    dialog.CreateSheetButtons();
    const std::vector<CSettingsSheetPageFactory::SAdded> pages =
        CSettingsSheetPageFactory::AddPages(sheet, dialog, doc, commands);
    // startPage is an order, not an index: with pages of order 0, 2 and 3, a startPage of 2
    // selects index 1. Without a match the selection stays as it was.
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].m_nOrder == startPage)
            dialog.GetBookCtrl()->ChangeSelection(i);
    }
    dialog.LayoutDialog();
    if (!dialog.InitPlacement())
        dialog.CentreOnParent();
    // A tab's picture is that of its page's place, also while a sheet lacks some of its pages.
    wxBookCtrlBase* book = dialog.GetBookCtrl();
    // The picture goes by order: if page 1 is absent, the page of order 2 sits at index 1 but
    // still gets picture 2. An order beyond the image list gets -1, no picture.
    for (size_t i = 0; i < pages.size(); ++i)
        book->SetPageImage(i, pages[i].m_nOrder < book->GetImageCount() ? pages[i].m_nOrder : -1);
    // Both a null pointer and an empty function lead to ShowModal.
    const int result = g_pModalRunner && *g_pModalRunner ? (*g_pModalRunner)(dialog) : dialog.ShowModal();
    const bool ok = result == wxID_OK;
    if (ok) {
        // The write-backs come before the commit, so that it covers what they change; a page
        // without one is passed over.
        for (const CSettingsSheetPageFactory::SAdded& page : pages) {
            if (page.m_OnOK)
                page.m_OnOK();
        }
        transaction.Commit();
        // The tab index is turned back into an order, which the caller can hand in as startPage
        // next time. Cancel leaves *lastPage alone.
        const int shown = dialog.GetBookCtrl()->GetSelection();
        if (lastPage && shown >= 0 && static_cast<size_t>(shown) < pages.size())
            *lastPage = pages[static_cast<size_t>(shown)].m_nOrder;
    } else if (std::string error; !transaction.Rollback(&error)) {
        Notifier().Show("Error", error);
    }
    doc.SetFocusToActiveScript();
    return ok;
}
