#pragma once
// Where a pane's selected items stand in its lists, by number: list n, screen m of it. An undo
// that reads the lists anew makes every list and screen a new object, so the selection is kept
// by place across it and found again among the new ones.
#include "designer/screen_panel_model.h"

#include <vector>

class CScreenPanelPlaces {
public:
    // The places of the items and of the caret in the collection (an item not in it has none).
    void Take(const CScreenListVector& collection, const std::vector<CScreenPanelItem>& items,
              const CScreenPanelItem& caret);
    // The items now at those places, leaving out places the collection no longer has.
    std::vector<CScreenPanelItem> Items(const CScreenListVector& collection) const;
    CScreenPanelItem Caret(const CScreenListVector& collection) const;

private:
    struct SPlace {
        size_t m_nList = 0;
        // kListRow for the list's own item.
        size_t m_nScreen = 0;
    };
    static constexpr size_t kListRow = static_cast<size_t>(-1);
    static CScreenPanelItem ItemAt(const CScreenListVector& collection, const SPlace& place);

    std::vector<SPlace> m_aPlaces;
    std::vector<SPlace> m_aCaret; // none or one
};
