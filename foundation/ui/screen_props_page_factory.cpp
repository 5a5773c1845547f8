/*
 * Keeps one process-wide table of page makers keyed by page and screen type. Has and Make both go
 * through Find, so they agree on which maker serves a screen.
 */
#include "foundation/ui/screen_props_page_factory.h"

CScreenPropsPageFactory::Makers& CScreenPropsPageFactory::Entries()
{
    // Built on the first call, so a registration made during static initialisation already finds
    // the table.
    static Makers makers;
    return makers;
}

void CScreenPropsPageFactory::Register(EScreenPropsPage page, int32_t nType, Maker maker)
{
    Entries().Register({page, nType}, std::move(maker));
}

void CScreenPropsPageFactory::Clear()
{
    Entries().Clear();
}

const CScreenPropsPageFactory::Maker* CScreenPropsPageFactory::Find(EScreenPropsPage page, int32_t nType)
{
    if (const Maker* maker = Entries().Find({page, nType}))
        return maker;
    // Reached only when the exact type has no maker of its own.
    return Entries().Find({page, kEveryKind});
}

bool CScreenPropsPageFactory::Has(EScreenPropsPage page, int32_t nType)
{
    return Find(page, nType) != nullptr;
}

CScreenPropsPageFactory::SPage CScreenPropsPageFactory::Make(EScreenPropsPage page, int32_t nType, wxWindow* book,
                                                             const SContext& context)
{
    const Maker* maker = Find(page, nType);
    return maker ? (*maker)(book, context) : SPage{};
}
