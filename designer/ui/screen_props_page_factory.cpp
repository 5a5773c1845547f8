/*
 * Maps a page and a screen type to the function that builds the page. Register fills one
 * process-wide list, Find searches it, and Make calls the maker found or falls back to the two
 * Attributes pages built here. Each page comes back as an SPage: a window plus the callbacks
 * through which its sheet drives it.
 */
#include "designer/ui/screen_props_page_factory.h"

#include "designer/ui/screen_props_attributes_page.h"
#include "screens/vyx_screen_base.h"

namespace {

using SPage = CScreenPropsPageFactory::SPage;
using SContext = CScreenPropsPageFactory::SContext;

SPage WrapAttributesPage(CScreenPropsAttributesPage* page)
{
    SPage made;
    made.m_pWindow = page;
    made.m_strTitle = "Attributes";
    made.m_strHelpTopic = page->GetHelpTopic();
    made.m_OnSetActive = [page] { page->OnSetActive(); };
    made.m_OnKillActive = [page] { return page->OnKillActive(); };
    made.m_Store = [page] { return page->StoreControls(); };
    return made;
}

SPage MakeAttributesNavBtns(wxWindow* book, const SContext& context)
{
    return WrapAttributesPage(
        new CScreenPropsAttributesNavBtns(book, context.m_doc, context.m_screen, context.m_pScreenNames));
}

SPage MakeAttributesProgress(wxWindow* book, const SContext& context)
{
    return WrapAttributesPage(
        new CScreenPropsAttributesProgress(book, context.m_doc, context.m_screen, context.m_pScreenNames));
}

} // namespace

std::vector<CScreenPropsPageFactory::SEntry>& CScreenPropsPageFactory::Entries()
{
    // Built on first use, so Register may run from another file's static initialiser.
    static std::vector<SEntry> entries;
    return entries;
}

void CScreenPropsPageFactory::Register(EScreenPropsPage page, int32_t nType, Maker maker)
{
    std::vector<SEntry>& entries = Entries();
    // Registering the same page and type again replaces the earlier maker, so Find meets at most
    // one exact match.
    std::erase_if(entries, [page, nType](const SEntry& e) { return e.m_ePage == page && e.m_nType == nType; });
    entries.push_back({page, nType, std::move(maker)});
}

void CScreenPropsPageFactory::Clear()
{
    Entries().clear();
}

const CScreenPropsPageFactory::Maker* CScreenPropsPageFactory::Find(EScreenPropsPage page, int32_t nType)
{
    // An entry for the exact type wins wherever it stands: with entries for kEveryKind and type 3,
    // type 3 gets its own maker and type 5 the general one. The pointer goes into the list, so
    // Register or Clear may invalidate it.
    const Maker* every = nullptr;
    for (const SEntry& entry : Entries()) {
        if (entry.m_ePage != page)
            continue;
        if (entry.m_nType == nType)
            return &entry.m_Make;
        if (entry.m_nType == kEveryKind)
            every = &entry.m_Make;
    }
    return every;
}

CScreenPropsPageFactory::SPage CScreenPropsPageFactory::Make(EScreenPropsPage page, wxWindow* book,
                                                             const SContext& context)
{
    if (const Maker* maker = Find(page, context.m_screen.m_nType))
        return (*maker)(book, context);
    switch (page) {
    case EScreenPropsPage::kAttributesNavBtns: return MakeAttributesNavBtns(book, context);
    case EScreenPropsPage::kAttributesProgress: return MakeAttributesProgress(book, context);
    // No window, so AddScreenPage leaves it out.
    default: return {};
    }
}
