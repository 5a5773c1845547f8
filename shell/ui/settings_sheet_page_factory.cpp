/*
 * Holds a process-wide registry of page makers and sheet setups, from which a settings sheet is
 * filled when it opens. Registration replaces what held the same place and keeps the entries
 * sorted, so AddPages only has to filter by sheet to add the tabs in order. The result pairs each
 * added page's order with its OK action, for the caller to run later.
 */
#include "shell/ui/settings_sheet_page_factory.h"

#include "foundation/ui/ansi_wx_text.h"
#include "foundation/ui/qm_resize_prop_sheet.h"

#include <algorithm>
#include <wx/bookctrl.h>

std::vector<CSettingsSheetPageFactory::SEntry>& CSettingsSheetPageFactory::Entries()
{
    // A local static is built on the first call, so registering works even while other files'
    // static objects are still being initialised.
    static std::vector<SEntry> entries;
    return entries;
}

std::vector<std::pair<ESettingsSheet, CSettingsSheetPageFactory::SheetSetup>>& CSettingsSheetPageFactory::Setups()
{
    static std::vector<std::pair<ESettingsSheet, SheetSetup>> setups;
    return setups;
}

void CSettingsSheetPageFactory::Register(ESettingsSheet sheet, int order, std::string title, Maker maker)
{
    // A second session in the same process registers its pages again: each place keeps one page.
    std::vector<SEntry>& entries = Entries();
    std::erase_if(entries, [sheet, order](const SEntry& e) { return e.m_eSheet == sheet && e.m_nOrder == order; });
    entries.push_back({sheet, order, std::move(title), std::move(maker)});
    // Sorting at each insertion makes the order of registration irrelevant: orders 0, 2 and then 1
    // are kept as 0, 1, 2. Entries of different sheets are mixed here and told apart by m_eSheet.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SEntry& a, const SEntry& b) { return a.m_nOrder < b.m_nOrder; });
}

void CSettingsSheetPageFactory::RegisterSheetSetup(ESettingsSheet sheet, SheetSetup setup)
{
    // A sheet has at most one setup; the last one registered wins.
    std::erase_if(Setups(), [sheet](const auto& entry) { return entry.first == sheet; });
    Setups().emplace_back(sheet, std::move(setup));
}

void CSettingsSheetPageFactory::Clear()
{
    Entries().clear();
    Setups().clear();
}

bool CSettingsSheetPageFactory::HasPages(ESettingsSheet sheet)
{
    return std::any_of(Entries().begin(), Entries().end(), [sheet](const SEntry& e) { return e.m_eSheet == sheet; });
}

bool CSettingsSheetPageFactory::HasPage(ESettingsSheet sheet, int order)
{
    return std::any_of(Entries().begin(), Entries().end(),
                       [sheet, order](const SEntry& e) { return e.m_eSheet == sheet && e.m_nOrder == order; });
}

std::vector<CSettingsSheetPageFactory::SAdded> CSettingsSheetPageFactory::AddPages(ESettingsSheet sheet,
                                                                                   CQMResizePropSheet& target,
                                                                                   CDesignDoc& doc)
{
    std::vector<SAdded> added;
    wxBookCtrlBase* book = target.GetBookCtrl();
    for (const SEntry& entry : Entries()) {
        if (entry.m_eSheet != sheet)
            continue;
        SPage page = entry.m_Make(book, doc);
        // A maker may decline by giving no window. Neither a tab nor a result entry is made then,
        // so the two stay aligned, but a page's index can differ from its order.
        if (!page.m_pWindow)
            continue;
        book->AddPage(page.m_pWindow, AnsiToWx(entry.m_strTitle));
        target.SetPageHelpTopic(page.m_pWindow, page.m_strHelpTopic);
        added.push_back({entry.m_nOrder, std::move(page.m_OnOK)});
    }
    // Setups run after the loop, so they find the sheet with its pages already in place.
    for (const auto& [setupSheet, setup] : Setups()) {
        if (setupSheet == sheet)
            setup(target);
    }
    return added;
}
