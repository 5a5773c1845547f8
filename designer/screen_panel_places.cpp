/*
 * Remembers a selection and its caret as list and screen numbers, and turns those numbers back
 * into items of a collection given later. Take matches items by pointer, so it has to run while
 * the old lists still exist. Items and Caret use only the stored numbers, so they work on lists
 * whose objects are all new.
 */
#include "designer/screen_panel_places.h"

#include "project/screen_list_data.h"
#include "screens/vyx_screen_base.h"

#include <map>
#include <optional>

void CScreenPanelPlaces::Take(const CScreenListVector& collection, const std::vector<CScreenPanelItem>& items,
                              const CScreenPanelItem& caret)
{
    // One pass over the collection names every place; a selection of thousands of screens is
    // then looked up, not searched for item by item.
    std::map<CScreenPanelItem, SPlace> placeOf;
    for (size_t list = 0; list < collection.size(); ++list) {
        CScreenListData* data = collection[list].get();
        placeOf.emplace(CScreenPanelItem{data, nullptr}, SPlace{list, kListRow});
        for (size_t screen = 0; screen < data->m_aScreens.size(); ++screen)
            placeOf.emplace(CScreenPanelItem{data, data->m_aScreens[screen].get()}, SPlace{list, screen});
    }
    const auto find = [&placeOf](const CScreenPanelItem& item) -> std::optional<SPlace> {
        const auto found = placeOf.find(item);
        return found == placeOf.end() ? std::nullopt : std::optional<SPlace>(found->second);
    };
    m_aPlaces.clear();
    // Places are stored in the order of the items, not of the tree, so the order of selection
    // survives.
    for (const CScreenPanelItem& item : items) {
        if (const auto place = find(item))
            m_aPlaces.push_back(*place);
    }
    m_aCaret.clear();
    // An empty caret has a null list and matches no key, so m_aCaret stays empty and Caret later
    // gives an empty item.
    if (const auto place = find(caret))
        m_aCaret.push_back(*place);
}

CScreenPanelItem CScreenPanelPlaces::ItemAt(const CScreenListVector& collection, const SPlace& place)
{
    // The collection may have shrunk since Take: screen 5 of a list that now has 5 screens (0 to
    // 4) gives an empty item.
    if (place.m_nList >= collection.size())
        return {};
    CScreenListData* list = collection[place.m_nList].get();
    // This test comes before the range check, because kListRow is the largest size_t and would be
    // rejected there as a missing screen.
    if (place.m_nScreen == kListRow)
        return {list, nullptr};
    if (place.m_nScreen >= list->m_aScreens.size())
        return {};
    return {list, list->m_aScreens[place.m_nScreen].get()};
}

std::vector<CScreenPanelItem> CScreenPanelPlaces::Items(const CScreenListVector& collection) const
{
    std::vector<CScreenPanelItem> items;
    for (const SPlace& place : m_aPlaces) {
        if (const CScreenPanelItem item = ItemAt(collection, place); item.IsValid())
            items.push_back(item);
    }
    return items;
}

CScreenPanelItem CScreenPanelPlaces::Caret(const CScreenListVector& collection) const
{
    return m_aCaret.empty() ? CScreenPanelItem() : ItemAt(collection, m_aCaret.front());
}
