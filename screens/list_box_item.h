#pragma once
// One item of a list-box control: its text, selection, check state and value. The list box owns
// its items; an operation that hands out an item hands out a new one that the caller owns.
#include <cstdint>
#include <string>
#include <utility>

class CListBoxItem {
public:
    CListBoxItem() = default;
    explicit CListBoxItem(std::string strText) : m_strText(std::move(strText)) {}

    std::string m_strText;
    bool m_bSelected = false;
    int32_t m_nChecked = 0; // 0 unchecked, 1 checked, 2 indeterminate
    std::string m_strData;  // the item's value; empty when it has none
};
