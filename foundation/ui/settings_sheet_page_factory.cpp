/*
 * Holds two process-wide tables, one of page makers keyed by sheet and place, one of setups keyed
 * by sheet. AddPages walks the first to fill a sheet's book, then runs the sheet's setup, which
 * can therefore count on the pages being there.
 */
#include "foundation/ui/settings_sheet_page_factory.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/qm_resize_prop_sheet.h"

#include <algorithm>
#include <wx/bookctrl.h>

CSettingsSheetPageFactory::Pages& CSettingsSheetPageFactory::PageEntries()
{
    static Pages pages;
    return pages;
}

CSettingsSheetPageFactory::Setups& CSettingsSheetPageFactory::SetupEntries()
{
    static Setups setups;
    return setups;
}

void CSettingsSheetPageFactory::Register(ESettingsSheet sheet, int order, std::string title, Maker maker)
{
    PageEntries().Register({sheet, order}, {std::move(title), std::move(maker)});
}

void CSettingsSheetPageFactory::RegisterSheetSetup(ESettingsSheet sheet, SheetSetup setup)
{
    SetupEntries().Register(sheet, std::move(setup));
}

void CSettingsSheetPageFactory::Clear()
{
    PageEntries().Clear();
    SetupEntries().Clear();
}

bool CSettingsSheetPageFactory::HasPages(ESettingsSheet sheet)
{
    const auto& entries = PageEntries().Entries();
    // Looks at registrations only: a maker counted here may still return no window when AddPages
    // runs it.
    return std::any_of(entries.begin(), entries.end(), [sheet](const auto& entry) { return entry.first.first == sheet; });
}

bool CSettingsSheetPageFactory::HasPage(ESettingsSheet sheet, int order)
{
    return PageEntries().Find({sheet, order}) != nullptr;
}

std::vector<CSettingsSheetPageFactory::SAdded> CSettingsSheetPageFactory::AddPages(ESettingsSheet sheet,
                                                                                   CQMResizePropSheet& target,
                                                                                   CDesignDoc& doc,
                                                                                   IFrameCommands& commands)
{
    std::vector<SAdded> added;
    wxBookCtrlBase* book = target.GetBookCtrl();
    // Nothing is sorted here, so the tabs follow the order in which the registry yields its keys.
    for (const auto& [key, entry] : PageEntries().Entries()) {
        if (key.first != sheet)
            continue;
        SPage page = entry.m_Make(book, doc, commands);
        // A maker can decline by returning no window. If places 1, 2 and 3 are registered and 2
        // declines, an empty book gets tabs 0 and 1, whose recorded places are 1 and 3.
        if (!page.m_pWindow)
            continue;
        book->AddPage(page.m_pWindow, AnsiToWx(entry.m_strTitle));
        target.SetPageHelpTopic(page.m_pWindow, page.m_strHelpTopic);
        // The callback may be empty, so it has to be tested before it is called.
        added.push_back({key.second, std::move(page.m_OnOK)});
    }
    if (const SheetSetup* setup = SetupEntries().Find(sheet))
        (*setup)(target);
    return added;
}
